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

#include "work_vector.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace strandel {

class RankedEnds {
public:
    // The ranks of count ends whose x values xOf(end) gives, or none when one of them
    // is NaN (NaN compares with nothing and has no rank). -0 and +0 compare equal and
    // share a rank.
    template <typename XOf>
    static std::optional<RankedEnds> of(size_t count, XOf xOf)
    {
        std::optional<WorkVector<uint64_t>> byX = sortedByX(count, xOf);
        if (!byX) {
            return std::nullopt;
        }
        return RankedEnds(std::move(*byX));
    }

    size_t count() const { return byX_.size(); }
    unsigned placeBits() const { return placeBits_; }

    template <typename Packed>
    bool fitsIn() const
    {
        return placeBits_ + groupBits_ <= 8 * sizeof(Packed);
    }

    // keys[1 + end] is the end's key; keys[0] is left 0. The keys are a 1-based heap's.
    template <typename Packed>
    CacheLineVector<Packed> keys() const
    {
        CacheLineVector<Packed> keys(count() + 1);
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

    explicit RankedEnds(WorkVector<uint64_t> byX) : byX_(std::move(byX))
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

    // (x bits, end) pairs sorted stably by x bits (none when an x is NaN): three radix
    // passes of 11 bits, whose counts stay in the first-level cache. The counts of all
    // three are taken in one pass over the x values, and the first pass makes the pairs
    // as it places them.
    template <typename XOf>
    static std::optional<WorkVector<uint64_t>> sortedByX(size_t count, XOf xOf)
    {
        constexpr unsigned kDigitBits = 11;
        constexpr size_t kBuckets = size_t{1} << kDigitBits;
        constexpr uint32_t kDigitMask = kBuckets - 1;
        const auto digit = [](uint32_t bits, unsigned pass) { return (bits >> (pass * kDigitBits)) & kDigitMask; };
        std::array<std::array<uint32_t, kBuckets>, 3> next{};
        for (size_t end = 0; end < count; ++end) {
            const float x = xOf(end);
            if (std::isnan(x)) {
                return std::nullopt;
            }
            const uint32_t bits = orderedBits(x);
            for (unsigned pass = 0; pass < 3; ++pass) {
                ++next[pass][digit(bits, pass)];
            }
        }
        for (auto& starts : next) {
            uint32_t start = 0;
            for (uint32_t& bucket : starts) {
                start += std::exchange(bucket, start);
            }
        }
        WorkVector<uint64_t> pairs(count);
        WorkVector<uint64_t> scratch(count);
        for (size_t end = 0; end < count; ++end) {
            const uint32_t bits = orderedBits(xOf(end));
            scratch[next[0][digit(bits, 0)]++] = (uint64_t{bits} << 32) | end;
        }
        for (const unsigned pass : {1U, 2U}) {
            for (const uint64_t pair : scratch) {
                pairs[next[pass][digit(static_cast<uint32_t>(pair >> 32), pass)]++] = pair;
            }
            pairs.swap(scratch);
        }
        return scratch;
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

    WorkVector<uint64_t> byX_;  // (x bits, end) in x order, ties by end number
    unsigned placeBits_ = 0;
    unsigned groupBits_ = 0;
};

} // namespace strandel
