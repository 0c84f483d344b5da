// Heapsort of the end records by x.
//
// Heapsort is not stable: the order it leaves ends of equal x in decides which end
// of a group becomes the knot's position (the first one in sorted order). The sort is
// therefore kept exactly as it is: a 1-based heap built by sifting down every node
// from count/2 to 1, then record 1 swapped with the heap's last record, the heap
// shrunk by one and record 1 sifted down. Sifting takes the right child only when its
// x is strictly greater, and stops when that child's x is less than the sifted key.
//
// Every decision of the heap compares two x values and nothing else, so any key that
// compares as x compares makes the same moves and leaves the ends in the same order.
// The heap works on such keys rather than on the 16-byte records (see ranked_ends.h):
// an end's x is replaced by its rank, packed with the end's place among the ends of
// equal x, in 32 bits where they fit, which halves the memory the heap's lower levels
// are read from. x values that compare unordered (NaN) have no rank; a data set with
// one is sorted on the float x itself. The sorted order goes into the in-memory copy
// of the ends that the knot search needs anyway; the end file's sorted contents would
// not be kept.
#include "joining_steps.h"
#include "messages.h"
#include "ranked_ends.h"
#include "work_vector.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace strandel {

namespace {

// A heap key and the value the heap compares it by.
struct FloatKey {
    float x;
    uint32_t record;  // 0-based
};

struct ByFloatX {
    float operator()(const FloatKey& key) const { return key.x; }
};

// Keys shifted right by the place bits compare as their x values do; so do keys with
// the place bits set, which costs an OR instead of a shift.
struct ByRank {
    uint64_t placeMask;
    template <typename Packed>
    Packed operator()(Packed key) const
    {
        return key | static_cast<Packed>(placeMask);
    }
};

// A line holds the keys of the nodes this many levels below a node, and with the heap
// starting on a line (see work_vector.h) they lie in one line: asking for that line
// while the levels above it are compared hides most of the wait for memory.
template <typename Key>
constexpr unsigned kLevelsPerCacheLine = sizeof(Key) == 4 ? 4 : 3;
static_assert(sizeof(uint32_t) << kLevelsPerCacheLine<uint32_t> == kCacheLineBytes);
static_assert(sizeof(FloatKey) << kLevelsPerCacheLine<FloatKey> == kCacheLineBytes);

// Inlined: GCC takes a function that only prefetches for one without effect and drops
// its calls.
template <typename Key>
[[gnu::always_inline]] inline void prefetchDescendants(const CacheLineVector<Key>& keys, size_t index,
                                                       size_t heapSize)
{
    __builtin_prefetch(&keys[std::min(index << kLevelsPerCacheLine<Key>, heapSize)]);
}

// The lowest levels of a large heap lie beyond the second-level cache, and a prefetch
// one line's worth of levels ahead comes too late for them: there the descendants two
// levels further down, a few lines, are asked for as well.
template <typename Key>
[[gnu::always_inline]] inline void prefetchFarDescendants(const CacheLineVector<Key>& keys, size_t index,
                                                          size_t heapSize)
{
    constexpr unsigned kFarLevels = kLevelsPerCacheLine<Key> + 2;
    constexpr size_t kFarLines = size_t{1} << 2;
    constexpr size_t kKeysPerLine = kCacheLineBytes / sizeof(Key);
    constexpr size_t kCachedKeys = (size_t{1} << 20) / sizeof(Key);  // a part of the second-level cache
    const size_t first = index << kFarLevels;
    if (first >= kCachedKeys && first < heapSize) {
        for (size_t line = 0; line < kFarLines; ++line) {
            __builtin_prefetch(&keys[std::min(first + line * kKeysPerLine, heapSize)]);
        }
    }
}

// The child the sift moves up: the right one only when it compares strictly greater.
// Which one it is is as good as random: chosen without a branch, since a mispredicted
// branch on every level costs more than the comparison.
template <typename Key, typename CompareBy>
size_t largerChild(const CacheLineVector<Key>& keys, size_t index, CompareBy compareBy)
{
    const size_t left = 2 * index;
    return left + static_cast<size_t>(compareBy(keys[left + 1]) > compareBy(keys[left]));
}

// The sift as described above, one comparison with the key on every level.
template <typename Key, typename CompareBy>
void siftDown(CacheLineVector<Key>& keys, size_t index, size_t heapSize, CompareBy compareBy)
{
    const Key key = keys[index];
    const auto keyValue = compareBy(key);
    while (2 * index < heapSize) {  // two children
        prefetchDescendants(keys, index, heapSize);
        const size_t child = largerChild(keys, index, compareBy);
        if (compareBy(keys[child]) < keyValue) {
            keys[index] = key;
            return;
        }
        keys[index] = keys[child];
        index = child;
    }
    if (2 * index == heapSize && !(compareBy(keys[heapSize]) < keyValue)) {  // a left child only
        keys[index] = keys[heapSize];
        index = heapSize;
    }
    keys[index] = key;
}

// The same moves for keys that are totally ordered (integers, unlike floats with NaN):
// the path of larger children does not depend on the key, and along it the values do
// not grow, so the sift's stop (the first child less than the key) is also where the
// key belongs when it climbs back from the path's end. Every larger child moves up
// without a comparison with the key, and the key then climbs over the few moved
// children that are less than it: in the sort, a key from the heap's end seldom climbs
// far, and each level saves a comparison and a branch.
template <typename Key, typename CompareBy>
void siftDownThroughPath(CacheLineVector<Key>& keys, size_t index, size_t heapSize, CompareBy compareBy)
{
    const Key key = keys[index];
    size_t hole = index;
    while (2 * hole < heapSize) {  // two children
        prefetchDescendants(keys, hole, heapSize);
        prefetchFarDescendants(keys, hole, heapSize);
        const size_t child = largerChild(keys, hole, compareBy);
        keys[hole] = keys[child];
        hole = child;
    }
    if (2 * hole == heapSize) {  // a left child only
        keys[hole] = keys[heapSize];
        hole = heapSize;
    }
    const auto keyValue = compareBy(key);
    for (; hole > index && compareBy(keys[hole / 2]) < keyValue; hole /= 2) {
        keys[hole] = keys[hole / 2];
    }
    keys[hole] = key;
}

// keys[0] is unused: the heap is 1-based.
template <typename Key, typename Sift>
void heapsort(CacheLineVector<Key>& keys, Sift sift)
{
    const size_t count = keys.size() - 1;
    for (size_t node = count / 2; node >= 1; --node) {
        sift(keys, node, count);
    }
    for (size_t last = count; last >= 2; --last) {
        std::swap(keys[1], keys[last]);
        sift(keys, 1, last - 1);
    }
}

float xOfEnd(const uint8_t* records, size_t end)
{
    return loadFloat(records + end * end_record::kSize + end_record::kX);
}

// Copies the ends into sorted in the order endAt(0), endAt(1), ... names them.
template <typename EndAt>
void copyInOrder(const uint8_t* records, size_t count, EndAt endAt, SortedEnds& sorted)
{
    sorted.positions.resize(count);
    sorted.extentReferences.resize(count);
    constexpr size_t kRecordsAhead = 16;  // the records lie anywhere in the end file
    for (size_t i = 0; i < count; ++i) {
        __builtin_prefetch(records + size_t{endAt(std::min(i + kRecordsAhead, count - 1))} * end_record::kSize);
        const uint8_t* end = records + size_t{endAt(i)} * end_record::kSize;
        sorted.positions[i] = {loadFloat(end + end_record::kX), loadFloat(end + end_record::kY)};
        sorted.extentReferences[i] = loadInt32(end + end_record::kExtentReference);
    }
}

// The ends in heapsort order: entry 1 + i names the i-th. The ranks are taken by value
// so that their memory is given back before the sorted copy asks for its own.
template <typename Packed>
CacheLineVector<Packed> heapsortRanked(RankedEnds ranked)
{
    CacheLineVector<Packed> keys = ranked.keys<Packed>();
    const ByRank byRank{(uint64_t{1} << ranked.placeBits()) - 1};
    heapsort(keys, [&](CacheLineVector<Packed>& heap, size_t index, size_t heapSize) {
        siftDownThroughPath(heap, index, heapSize, byRank);
    });
    for (size_t place = 1; place < keys.size(); ++place) {
        keys[place] = static_cast<Packed>(ranked.endOf(keys[place]));
    }
    return keys;
}

template <typename Packed>
void sortRanked(const uint8_t* records, RankedEnds ranked, SortedEnds& sorted)
{
    const CacheLineVector<Packed> order = heapsortRanked<Packed>(std::move(ranked));
    copyInOrder(records, order.size() - 1, [&](size_t place) { return static_cast<uint32_t>(order[place + 1]); },
                sorted);
}

void sortOnFloatX(const uint8_t* records, size_t count, SortedEnds& sorted)
{
    CacheLineVector<FloatKey> keys(count + 1);
    for (size_t end = 0; end < count; ++end) {
        keys[end + 1] = {xOfEnd(records, end), static_cast<uint32_t>(end)};
    }
    heapsort(keys, [](CacheLineVector<FloatKey>& heap, size_t index, size_t heapSize) {
        siftDown(heap, index, heapSize, ByFloatX{});
    });
    copyInOrder(records, count, [&](size_t place) { return keys[place + 1].record; }, sorted);
}

// The ends in the order the heapsort of the records leaves them.
void sortInHeapsortOrder(const uint8_t* records, size_t count, SortedEnds& sorted)
{
    std::optional<RankedEnds> ranked = RankedEnds::of(count, [&](size_t end) { return xOfEnd(records, end); });
    if (!ranked) {
        sortOnFloatX(records, count, sorted);
    } else if (ranked->fitsIn<uint32_t>()) {
        sortRanked<uint32_t>(records, std::move(*ranked), sorted);
    } else {
        sortRanked<uint64_t>(records, std::move(*ranked), sorted);
    }
}

} // namespace

bool sortEndsByX(RecordFile& ends, SortedEnds& sorted)
{
    sorted = {};
    const int64_t count = ends.recordCount();
    if (count < 1) {
        return true;
    }
    const uint8_t* records = ends.get(1, count);
    if (records == nullptr) {
        showRecordFailure(message::kFailedSortedEnds);
        return false;
    }
    sortInHeapsortOrder(records, static_cast<size_t>(count), sorted);
    return true;
}

} // namespace strandel
