// Ranks of the ends' x values: integer keys that compare exactly as the x values do
// and still name their end, for the heapsort of the ends.
//
// Each end's key is the place of its x among all x values sorted (the place of the
// first end of its group of equal x) with the end's place within that group in the low
// bits. Shifted right by placeBits, keys compare as their x values compare; the key
// itself names one end:
//
//     end:   e0  e1  e2  e3        ends by x:  e1  e0  e2  e3     (ties by end number)
//     x:      5   2   5   7        place:       0   1   2   3
//     key:  1|0 0|0 1|1 3|0        key = place of the group's first end | place in group
//
// Where every key fits 32 bits the heap reads half the memory a float and an end
// number take; a data set with a larger group of equal x or more ends takes 64 bits.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace strandel {

class RankedEnds {
public:
    // xs: the ends' x values, none NaN (NaN compares with nothing and has no rank).
    // -0 and +0 compare equal and share a rank.
    explicit RankedEnds(std::span<const float> xs) : byX_(sortedByX(xs))
    {
        uint64_t largestPlace = 0;
        uint64_t lastGroupStart = 0;
        forEachPlace([&](uint64_t groupStart, uint64_t place) {
            largestPlace = std::max(largestPlace, place - groupStart);
            lastGroupStart = groupStart;
        });
        placeBits_ = static_cast<unsigned>(std::bit_width(largestPlace));
        groupBits_ = static_cast<unsigned>(std::bit_width(lastGroupStart));
    }

    size_t count() const { return byX_.size(); }
    unsigned placeBits() const { return placeBits_; }

    template <typename Packed>
    bool fitsIn() const
    {
        return placeBits_ + groupBits_ <= 8 * sizeof(Packed);
    }

    // keys[1 + end] is the end's key; keys[0] is left 0.
    template <typename Packed>
    std::vector<Packed> keys() const
    {
        std::vector<Packed> keys(count() + 1);
        forEachPlace([&](uint64_t groupStart, uint64_t place) {
            keys[1 + endAt(place)] = static_cast<Packed>((groupStart << placeBits_) | (place - groupStart));
        });
        return keys;
    }

    uint32_t endOf(uint64_t key) const
    {
        const uint64_t place = key & ((uint64_t{1} << placeBits_) - 1);
        return endAt((key >> placeBits_) + place);
    }

private:
    // Float bits as an unsigned number that orders as the floats do (NaN aside).
    static uint32_t orderedBits(float x)
    {
        const uint32_t bits = std::bit_cast<uint32_t>(x == 0 ? 0.0F : x);
        return (bits & 0x80000000U) != 0 ? ~bits : bits | 0x80000000U;
    }

    // (x bits, end) pairs sorted stably by x bits: three radix passes of 11 bits, whose
    // counts stay in the first-level cache.
    static std::vector<uint64_t> sortedByX(std::span<const float> xs)
    {
        constexpr size_t kBuckets = size_t{1} << 11;
        std::vector<uint64_t> pairs(xs.size());
        std::vector<uint64_t> scratch(xs.size());
        for (size_t end = 0; end < xs.size(); ++end) {
            pairs[end] = (uint64_t{orderedBits(xs[end])} << 32) | end;
        }
        for (const unsigned shift : {32U, 43U, 54U}) {
            std::vector<size_t> next(kBuckets + 1);
            for (const uint64_t pair : pairs) {
                ++next[((pair >> shift) & (kBuckets - 1)) + 1];
            }
            for (size_t bucket = 1; bucket <= kBuckets; ++bucket) {
                next[bucket] += next[bucket - 1];
            }
            for (const uint64_t pair : pairs) {
                scratch[next[(pair >> shift) & (kBuckets - 1)]++] = pair;
            }
            pairs.swap(scratch);
        }
        return pairs;
    }

    uint32_t endAt(uint64_t place) const { return static_cast<uint32_t>(byX_[place]); }

    // Calls visit(place of the group's first end, place) for every place in x order.
    template <typename Visit>
    void forEachPlace(Visit visit) const
    {
        uint64_t groupStart = 0;
        for (size_t place = 0; place < byX_.size(); ++place) {
            // Chosen without a branch: where x values often tie, as in street grids,
            // whether a group starts here is as good as random.
            const bool startsGroup = place > 0 && (byX_[place] >> 32) != (byX_[place - 1] >> 32);
            groupStart = startsGroup ? place : groupStart;
            visit(groupStart, uint64_t{place});
        }
    }

    std::vector<uint64_t> byX_;  // (x bits, end) in x order, ties by end number
    unsigned placeBits_ = 0;
    unsigned groupBits_ = 0;
};

} // namespace strandel
