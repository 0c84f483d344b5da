// Vectors for the large work arrays of a joining (the heap of end keys, the ranks,
// the sorted ends, the grid of the knot search).
//
// The heap's storage starts on a cache line. A 1-based heap keeps the descendants of
// node i that lie k levels below it at i << k onwards, side by side; with the array
// starting on a line, those of a line's worth of levels share one line, which one
// prefetch then fetches whole.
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

// Storage starts on an alignment boundary: a cache line for the heap, the default
// elsewhere (glibc gives aligned blocks of this size back to the system less readily).
template <typename T, size_t Alignment>
struct WorkAllocator {
    using value_type = T;
    template <typename U>
    struct rebind {
        using other = WorkAllocator<U, Alignment>;
    };

    WorkAllocator() = default;
    template <typename U>
    explicit WorkAllocator(const WorkAllocator<U, Alignment>&)
    {
    }

    T* allocate(size_t count)
    {
        void* storage = nullptr;
        if constexpr (Alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            storage = ::operator new(count * sizeof(T), std::align_val_t{Alignment});
        } else {
            storage = ::operator new(count * sizeof(T));
        }
        prefaultWritable(storage, count * sizeof(T));
        return static_cast<T*>(storage);
    }
    void deallocate(T* storage, size_t)
    {
        if constexpr (Alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            ::operator delete(storage, std::align_val_t{Alignment});
        } else {
            ::operator delete(storage);
        }
    }

    friend bool operator==(const WorkAllocator&, const WorkAllocator&) { return true; }
};

template <typename T>
using WorkVector = std::vector<T, WorkAllocator<T, __STDCPP_DEFAULT_NEW_ALIGNMENT__>>;

// For the heap of end keys.
template <typename T>
using CacheLineVector = std::vector<T, WorkAllocator<T, kCacheLineBytes>>;

} // namespace strandel
