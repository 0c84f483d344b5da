#include "tables/table_file.h"

#include "tables/steady_file_stamps.h"
#include "tables/table_error.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verdalis {
namespace {

constexpr mode_t kNewFileMode = 0644;

[[noreturn]] void failOn(const std::filesystem::path& path, const std::string& action)
{
    throw TableError(path.string() + ": cannot " + action + " (" + std::strerror(errno) + ")");
}

// Owns a file descriptor.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now, so that a failing close is seen.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

void writeAll(int fd, std::string_view bytes, const std::filesystem::path& path)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            failOn(path, "write");
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

std::string temporaryPrefix(const std::filesystem::path& path)
{
    return "." + path.filename().string() + ".new-";
}

// A writer killed between creating its new file and the rename leaves that
// file behind; it is removed once its process is gone.
void removeStaleTemporaries(const std::filesystem::path& directory, const std::filesystem::path& path)
{
    const std::string prefix = temporaryPrefix(path);
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        const std::string digits = name.substr(prefix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) {
            continue;
        }
        const auto pid = static_cast<pid_t>(std::stol(digits));
        if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH) {
            ::unlink(it->path().c_str());
        }
    }
}

void writeAllAt(int fd, std::string_view bytes, uint64_t offset, const std::filesystem::path& path)
{
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            failOn(path, "write");
        }
        bytes.remove_prefix(static_cast<size_t>(written));
        offset += static_cast<uint64_t>(written);
    }
}

void flushDescriptor(int fd, const std::filesystem::path& path)
{
    if (::fdatasync(fd) != 0) {
        failOn(path, "flush");
    }
}

// Held by each writer: the stamps remembered for the file during a run are
// dropped once the change is over, however it ended, and the remembered
// listing of its folder is corrected, so that this process sees its own
// change at its next lookup.
class ChangingFile {
public:
    explicit ChangingFile(const std::filesystem::path& path) : path_(path) {}
    ChangingFile(const ChangingFile&) = delete;
    ChangingFile& operator=(const ChangingFile&) = delete;
    ~ChangingFile() { forgetFileStamp(path_); }

private:
    const std::filesystem::path& path_;
};

std::optional<FileStamp> statStamp(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return FileStamp{static_cast<uintmax_t>(info.st_size),
                     static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                     static_cast<uintmax_t>(info.st_ino)};
}

} // namespace

std::optional<FileStamp> fileStamp(const std::filesystem::path& path)
{
    return steadyFileStamp(path, &statStamp);
}

namespace {

Descriptor openForReading(const std::filesystem::path& path)
{
    return Descriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

// The size of a file opened for reading.
size_t openedSize(const Descriptor& file, const std::filesystem::path& path)
{
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0) {
        failOn(path, "open the table");
    }
    return static_cast<size_t>(info.st_size);
}

// Reads `size` bytes from `offset` on; answers how many there were, fewer
// when the file was cut short while it was read.
size_t readRange(int file, char* into, size_t size, size_t offset, const std::filesystem::path& path)
{
    size_t got = 0;
    while (got < size) {
        const ssize_t read = ::pread(file, into + got, size - got, static_cast<off_t>(offset + got));
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            failOn(path, "read the table");
        }
        if (read == 0) {
            break;
        }
        got += static_cast<size_t>(read);
    }
    return got;
}

// Below this size one thread reads as fast as several.
constexpr size_t kBytesPerReadingThread = size_t{4} << 20;

} // namespace

std::string readWholeFile(const std::filesystem::path& path)
{
    // One read of the size the file has, rather than a stream read that
    // grows the string as it goes.
    const Descriptor file = openForReading(path);
    std::string bytes(openedSize(file, path), '\0');
    bytes.resize(readRange(file.get(), bytes.data(), bytes.size(), 0, path));
    return bytes;
}

FileBytes readFileBytes(const std::filesystem::path& path, unsigned threads)
{
    const Descriptor file = openForReading(path);
    const size_t size = openedSize(file, path);
    FileBytes read;
    // Not cleared first: every byte is read over, and the memory's pages are
    // first touched by the reads, in each thread's range.
    read.bytes_ = std::make_unique_for_overwrite<char[]>(size);
    const size_t rangeCount = std::clamp<size_t>(size / kBytesPerReadingThread, 1, std::max(threads, 1U));
    const size_t rangeSize = size / rangeCount;
    const auto rangeLength = [&](size_t range) { return range + 1 == rangeCount ? size - range * rangeSize : rangeSize; };
    std::vector<size_t> got(rangeCount, 0);
    std::vector<std::exception_ptr> failures(rangeCount);
    const auto readOne = [&](size_t range) {
        const size_t offset = range * rangeSize;
        try {
            got[range] = readRange(file.get(), read.bytes_.get() + offset, rangeLength(range), offset, path);
        } catch (...) {
            failures[range] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (size_t range = 1; range < rangeCount; ++range) {
            helpers.emplace_back(readOne, range);
        }
        readOne(0);
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
    // A file cut short while it was read ends with the first range that
    // came back short.
    for (size_t range = 0; range < rangeCount; ++range) {
        read.size_ += got[range];
        if (got[range] < rangeLength(range)) {
            break;
        }
    }
    return read;
}

void replaceFile(const std::filesystem::path& path, std::string_view bytes)
{
    const ChangingFile changing(path);
    const std::filesystem::path directory = path.parent_path().empty() ? "." : path.parent_path();
    removeStaleTemporaries(directory, path);
    const std::filesystem::path temporary = directory / (temporaryPrefix(path) + std::to_string(::getpid()));
    mode_t mode = kNewFileMode;
    if (struct stat info {}; ::stat(path.c_str(), &info) == 0) {
        mode = info.st_mode & 07777;
    }
    try {
        Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
        if (file.get() < 0) {
            failOn(temporary, "create");
        }
        writeAll(file.get(), bytes, temporary);
        if (::fsync(file.get()) != 0) {
            failOn(temporary, "flush");
        }
        if (!file.close()) {
            failOn(temporary, "close");
        }
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            failOn(path, "replace");
        }
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
}

void patchFile(const std::filesystem::path& path, const FilePatch& patch, bool durable)
{
    const ChangingFile changing(path);
    Descriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (file.get() < 0) {
        failOn(path, "open the table for writing");
    }
    // The bytes the tail covers (the end-of-file mark) and the file's size,
    // to put back when the tail cannot be written whole (a full disk): the
    // file is then exactly as it was.
    struct stat before {};
    if (::fstat(file.get(), &before) != 0) {
        failOn(path, "read the size of");
    }
    const auto oldSize = static_cast<uint64_t>(before.st_size);
    std::string covered(oldSize > patch.tailOffset ? oldSize - patch.tailOffset : 0, '\0');
    if (!covered.empty()
        && ::pread(file.get(), covered.data(), covered.size(), static_cast<off_t>(patch.tailOffset))
               != static_cast<ssize_t>(covered.size())) {
        failOn(path, "read");
    }
    try {
        writeAllAt(file.get(), patch.tail, patch.tailOffset, path);
    } catch (const TableError&) {
        if (::ftruncate(file.get(), static_cast<off_t>(oldSize)) == 0) {
            try {
                writeAllAt(file.get(), covered, patch.tailOffset, path);
            } catch (const TableError&) {
                // The first failure is the one to report.
            }
        }
        throw;
    }
    if (durable) {
        flushDescriptor(file.get(), path);
    }
    writeAllAt(file.get(), patch.header, patch.headerOffset, path);
    if (durable) {
        flushDescriptor(file.get(), path);
    }
    if (!file.close()) {
        failOn(path, "close");
    }
}

void flushFile(const std::filesystem::path& path)
{
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (file.get() < 0) {
        failOn(path, "open the table for writing");
    }
    flushDescriptor(file.get(), path);
}

void writeWorkingFile(const std::filesystem::path& path, std::string_view bytes)
{
    const ChangingFile changing(path);
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode));
    if (file.get() < 0) {
        failOn(path, "create");
    }
    writeAll(file.get(), bytes, path);
    if (!file.close()) {
        failOn(path, "close");
    }
}

} // namespace verdalis
