// Record files on Windows: C runtime descriptors (so that the control block keeps
// its 32-bit descriptor field) over file handles, and file-mapping views.
#include "mapped_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace kelmar {

namespace {

HANDLE handle_of(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

} // namespace

int open_file(const char* name, bool writable, bool create)
{
    const int flags = (writable ? _O_RDWR : _O_RDONLY) | (create ? _O_CREAT : 0) | _O_BINARY | _O_NOINHERIT;
    const int fd = _open(name, flags, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        return kNoFile;
    }
    if (GetFileType(handle_of(fd)) != FILE_TYPE_DISK) {
        _close(fd);
        return kNoFile;
    }
    return fd;
}

int64_t file_size(int fd)
{
    LARGE_INTEGER size{};
    return GetFileSizeEx(handle_of(fd), &size) ? int64_t{size.QuadPart} : -1;
}

bool resize_file(int fd, int64_t bytes)
{
    LARGE_INTEGER position{};
    position.QuadPart = bytes;
    const HANDLE file = handle_of(fd);
    return SetFilePointerEx(file, position, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

int64_t mapping_granularity()
{
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    return system.dwAllocationGranularity;
}

unsigned char* map_window(int fd, int64_t offset, int64_t bytes, bool shared)
{
    // A private window is copy-on-write: its pages are writable, and the file
    // never sees the changes.
    const HANDLE mapping = CreateFileMappingA(handle_of(fd), nullptr, shared ? PAGE_READWRITE : PAGE_WRITECOPY, 0, 0,
                                              nullptr);
    if (mapping == nullptr) {
        return nullptr;
    }
    void* window = MapViewOfFile(mapping, shared ? FILE_MAP_WRITE : FILE_MAP_COPY, static_cast<DWORD>(offset >> 32),
                                 static_cast<DWORD>(offset & 0xffffffff), static_cast<SIZE_T>(bytes));
    // The view keeps the mapping alive.
    CloseHandle(mapping);
    return static_cast<unsigned char*>(window);
}

void unmap_window(unsigned char* window, int64_t)
{
    UnmapViewOfFile(window);
}

bool flush_window(unsigned char* window, int64_t bytes)
{
    return FlushViewOfFile(window, static_cast<SIZE_T>(bytes)) != 0;
}

bool close_file(int fd)
{
    return _close(fd) == 0;
}

} // namespace kelmar
