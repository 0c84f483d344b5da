#include "work_vector.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace strandel {

void prefaultWritable(void* storage, size_t bytes)
{
#if defined(MADV_POPULATE_WRITE)
    // Arrays below this size take few faults: not worth a system call.
    constexpr size_t kSmallestPrefaulted = size_t{1} << 20;
    if (bytes < kSmallestPrefaulted) {
        return;
    }
    static const auto pageBytes = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<uintptr_t>(storage);
    const uintptr_t begin = (first + pageBytes - 1) / pageBytes * pageBytes;
    const uintptr_t end = (first + bytes) / pageBytes * pageBytes;
    if (end > begin) {
        // A kernel without the request (before Linux 5.14) refuses it: the pages then
        // come with their first writes, as without it.
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
    }
#else
    (void)storage;
    (void)bytes;
#endif
}

} // namespace strandel
