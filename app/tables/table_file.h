// Reading a table file whole and replacing it so that a crash at any moment
// leaves either the old or the new content.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace verdalis {

// What identifies one version of a file for the table cache.
struct FileStamp {
    uintmax_t size = 0;
    int64_t modifiedNanoseconds = 0;
    // Every replacement is a new file, so this tells apart two versions
    // written within one tick of the file system's clock.
    uintmax_t inode = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> fileStamp(const std::filesystem::path& path);

// Raises TableError naming the file when it cannot be read.
std::string readWholeFile(const std::filesystem::path& path);

// A file's bytes as read.
class FileBytes {
public:
    std::string_view view() const { return {bytes_.get(), size_}; }
    size_t size() const { return size_; }

private:
    friend FileBytes readFileBytes(const std::filesystem::path& path, unsigned threads);
    std::unique_ptr<char[]> bytes_;
    size_t size_ = 0;
};

// The same for a long file: read into memory that is not cleared first,
// by up to `threads` threads that each read a range of it.
FileBytes readFileBytes(const std::filesystem::path& path, unsigned threads);

// Writes `bytes` to a new file beside `path`, flushes it to the disk, renames
// it over `path` and flushes the directory. On failure `path` is untouched,
// the new file is removed and TableError names the file. New files that
// writers killed before their rename left behind are removed first.
void replaceFile(const std::filesystem::path& path, std::string_view bytes);

// A change of a file in place: new bytes at the end, then a header change
// that makes them count.
struct FilePatch {
    uint64_t tailOffset = 0;
    std::string tail;
    uint64_t headerOffset = 0;
    std::string header;
};

// Applies `patch` to the file at `path`, the tail first. A process killed
// at any moment leaves the file as it was or as patched: the header that
// counts the tail is written after it. With `durable`, the tail reaches the
// disk before the header is written and the header before the call returns,
// so a system crash leaves the old or the new content too; without it the
// caller flushes later (flushFile). Raises TableError naming the file.
void patchFile(const std::filesystem::path& path, const FilePatch& patch, bool durable);

// Flushes the file's written content to the disk.
void flushFile(const std::filesystem::path& path);

// Writes `bytes` as the whole file without flushing it: for working files
// whose loss in a crash costs nothing. Raises TableError naming the file.
void writeWorkingFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace verdalis
