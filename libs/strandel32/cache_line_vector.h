// Vectors whose storage starts on a cache line. A 1-based heap keeps the descendants
// of node i that lie k levels below it at i << k onwards, side by side; with the array
// starting on a line, those of a line's worth of levels share one line, which one
// prefetch then fetches whole.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace strandel {

inline constexpr size_t kCacheLineBytes = 64;

template <typename T>
struct CacheLineAllocator {
    using value_type = T;

    CacheLineAllocator() = default;
    template <typename U>
    explicit CacheLineAllocator(const CacheLineAllocator<U>&)
    {
    }

    T* allocate(size_t count)
    {
        return static_cast<T*>(::operator new(count * sizeof(T), std::align_val_t{kCacheLineBytes}));
    }
    void deallocate(T* storage, size_t) { ::operator delete(storage, std::align_val_t{kCacheLineBytes}); }

    friend bool operator==(const CacheLineAllocator&, const CacheLineAllocator&) { return true; }
};

template <typename T>
using CacheLineVector = std::vector<T, CacheLineAllocator<T>>;

} // namespace strandel
