// Vectors for the large work arrays of a joining (the heap of end keys, the ranks,
// the sorted ends, the grid of the knot search).
//
// Their storage starts on a cache line. A 1-based heap keeps the descendants of node i
// that lie k levels below it at i << k onwards, side by side; with the array starting on
// a line, those of a line's worth of levels share one line, which one prefetch then
// fetches whole.
//
// A large array's pages are made present and writable in one request when it is
// allocated: each is written whole right after, and page by page each first write
// would cost a fault of its own.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace strandel {

inline constexpr size_t kCacheLineBytes = 64;

// Makes the whole pages of bytes at storage present and writable, where the system
// offers that; elsewhere, or should it fail, they come as they are first written.
void prefaultWritable(void* storage, size_t bytes);

template <typename T>
struct WorkAllocator {
    using value_type = T;

    WorkAllocator() = default;
    template <typename U>
    explicit WorkAllocator(const WorkAllocator<U>&)
    {
    }

    T* allocate(size_t count)
    {
        void* storage = ::operator new(count * sizeof(T), std::align_val_t{kCacheLineBytes});
        prefaultWritable(storage, count * sizeof(T));
        return static_cast<T*>(storage);
    }
    void deallocate(T* storage, size_t) { ::operator delete(storage, std::align_val_t{kCacheLineBytes}); }

    friend bool operator==(const WorkAllocator&, const WorkAllocator&) { return true; }
};

template <typename T>
using WorkVector = std::vector<T, WorkAllocator<T>>;

} // namespace strandel
