// The payload of a self-extracting table package: the files of a folder
// appended to the unpacking program, followed by a trailer that says where
// they start.
//
//   entry:   "VPKE", flags (1 byte: 1 = executable), name length (u32 LE),
//            data length (u64 LE), name ("/"-separated), data
//   trailer: payload offset (u64 LE), entry count (u64 LE), "VRDPKG01"
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verdalis::updates {

struct PackageEntry {
    std::string name;
    bool executable = false;
    // Where the data lies in the package file, and how long it is.
    uint64_t offset = 0;
    uint64_t size = 0;
};

// Whether a "/"-separated name stays inside the folder it is unpacked into:
// every part a plain file name.
bool isRelativeInsideName(std::string_view name);

// The entries of a package file's bytes; nothing when the bytes carry no
// payload, and also when any entry is malformed, reaches past the payload,
// or has a name that would leave the target folder.
std::optional<std::vector<PackageEntry>> readPackageEntries(std::string_view bytes);

// The payload for the files under folder (names relative to it), to be
// appended to a program of programSize bytes.
std::string makePackagePayload(const std::filesystem::path& folder, uint64_t programSize);

} // namespace verdalis::updates
