// Record files on POSIX systems: open(2) and mmap(2).
#include "mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelmar {

int open_file(const char* name, bool writable, bool create)
{
    const int flags = (writable ? O_RDWR : O_RDONLY) | (create ? O_CREAT : 0) | O_CLOEXEC;
    const int fd = open(name, flags, 0644);
    if (fd < 0) {
        return kNoFile;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return kNoFile;
    }
    return fd;
}

int64_t file_size(int fd)
{
    struct stat status {};
    return fstat(fd, &status) == 0 ? int64_t{status.st_size} : -1;
}

bool resize_file(int fd, int64_t bytes)
{
    return ftruncate(fd, bytes) == 0;
}

int64_t mapping_granularity()
{
    static const int64_t size = sysconf(_SC_PAGESIZE);
    return size;
}

unsigned char* map_window(int fd, int64_t offset, int64_t bytes, bool shared)
{
    void* window = mmap(nullptr, static_cast<size_t>(bytes), PROT_READ | PROT_WRITE, shared ? MAP_SHARED : MAP_PRIVATE,
                        fd, offset);
    return window == MAP_FAILED ? nullptr : static_cast<unsigned char*>(window);
}

void unmap_window(unsigned char* window, int64_t bytes)
{
    munmap(window, static_cast<size_t>(bytes));
}

bool flush_window(unsigned char* window, int64_t bytes)
{
    return msync(window, static_cast<size_t>(bytes), MS_ASYNC) == 0;
}

bool close_file(int fd)
{
    return close(fd) == 0;
}

} // namespace kelmar
