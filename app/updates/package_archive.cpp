/*
 * Writes and reads the package payload, a run of entries followed by a trailer. makePackagePayload
 * collects the regular files under a folder in sorted order, writes each as a header, name and
 * data, and ends with the trailer. readPackageEntries works from the end: it finds the trailer,
 * then walks the entries from the stored payload offset. Every length is bounded by the trailer
 * position and every name is checked with isRelativeInsideName. Entries record offsets into the
 * whole file rather than copies of the data.
 */
#include "updates/package_archive.h"

#include "updates/safe_names.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace verdalis::updates {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view entryMagic = "VPKE";
constexpr std::string_view trailerMagic = "VRDPKG01";
// Payload offset (8 bytes), entry count (8) and the trailer magic (8).
constexpr size_t trailerSize = 8 + 8 + 8;
// Magic (4), flags (1), name length (4) and data length (8): 17 bytes.
constexpr size_t entryHeaderSize = 4 + 1 + 4 + 8;

uint64_t readLittleEndian(std::string_view bytes, size_t offset, size_t width)
{
    uint64_t value = 0;
    for (size_t index = 0; index < width; ++index) {
        // The first byte is the least significant, so bytes 01 02 read as 0x0201.
        value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[offset + index])) << (8 * index);
    }
    return value;
}

void appendLittleEndian(std::string& out, uint64_t value, size_t width)
{
    for (size_t index = 0; index < width; ++index) {
        out.push_back(static_cast<char>((value >> (8 * index)) & 0xff));
    }
}

} // namespace

bool isRelativeInsideName(std::string_view name)
{
    if (name.empty()) {
        return false;
    }
    size_t start = 0;
    // Looping while start equals the size lets a trailing "/" yield an empty last part, which is
    // refused; "a//b" is refused the same way through its empty middle part.
    while (start <= name.size()) {
        // With no further slash, find gives npos, which is clamped to the end so the last part is
        // checked.
        const size_t slash = std::min(name.find('/', start), name.size());
        if (!isPlainFileName(name.substr(start, slash - start))) {
            return false;
        }
        start = slash + 1;
    }
    return true;
}

std::optional<std::vector<PackageEntry>> readPackageEntries(std::string_view bytes)
{
    // The size check comes first, so the magic comparison never reads before the start of the
    // bytes.
    if (bytes.size() < trailerSize || bytes.substr(bytes.size() - trailerMagic.size()) != trailerMagic) {
        return std::nullopt;
    }
    const size_t trailer = bytes.size() - trailerSize;
    const uint64_t payloadStart = readLittleEndian(bytes, trailer, 8);
    const uint64_t count = readLittleEndian(bytes, trailer + 8, 8);
    // Rejecting an offset past the trailer keeps every later trailer - position difference from
    // wrapping below zero.
    if (payloadStart > trailer) {
        return std::nullopt;
    }
    std::vector<PackageEntry> entries;
    uint64_t position = payloadStart;
    for (uint64_t index = 0; index < count; ++index) {
        // Comparing the remaining room instead of adding to position cannot overflow, whatever the
        // header claims.
        if (trailer - position < entryHeaderSize || bytes.substr(position, entryMagic.size()) != entryMagic) {
            return std::nullopt;
        }
        PackageEntry entry;
        entry.executable = (static_cast<unsigned char>(bytes[position + 4]) & 1) != 0;
        const uint64_t nameLength = readLittleEndian(bytes, position + 5, 4);
        const uint64_t dataLength = readLittleEndian(bytes, position + 9, 8);
        position += entryHeaderSize;
        // The two-step subtraction bounds name and data separately, so a huge length cannot wrap
        // around and pass.
        if (trailer - position < nameLength || trailer - position - nameLength < dataLength) {
            return std::nullopt;
        }
        entry.name = std::string(bytes.substr(position, nameLength));
        if (!isRelativeInsideName(entry.name)) {
            return std::nullopt;
        }
        // The offset is absolute within the package bytes, past the header and the name.
        entry.offset = position + nameLength;
        entry.size = dataLength;
        position = entry.offset + dataLength;
        entries.push_back(std::move(entry));
    }
    // Left-over bytes between the last entry and the trailer, or a count that stops early, make
    // the whole package invalid.
    if (position != trailer) {
        return std::nullopt;
    }
    return entries;
}

std::string makePackagePayload(const fs::path& folder, uint64_t programSize)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    // Sorting makes the entry order independent of the order the directory iterator yields.
    std::sort(files.begin(), files.end());
    std::string payload;
    for (const auto& file : files) {
        const std::string name = fs::relative(file, folder).generic_string();
        if (!isRelativeInsideName(name)) {
            throw std::runtime_error("cannot package the file name " + name);
        }
        std::ifstream in(file, std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        if (!in) {
            throw std::runtime_error("cannot read " + file.string());
        }
        // Only the owner's execute bit sets the executable flag.
        const bool executable = (fs::status(file).permissions() & fs::perms::owner_exec) != fs::perms::none;
        payload += entryMagic;
        payload.push_back(executable ? 1 : 0);
        appendLittleEndian(payload, name.size(), 4);
        appendLittleEndian(payload, data.str().size(), 8);
        payload += name;
        payload += data.str();
    }
    // The program size becomes the payload offset, because the payload is appended to the program:
    // after a 1000-byte program, the first entry starts at 1000.
    appendLittleEndian(payload, programSize, 8);
    appendLittleEndian(payload, files.size(), 8);
    payload += trailerMagic;
    return payload;
}

} // namespace verdalis::updates
