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

#include <algorithm>
#include <cmath>
#include <vector>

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

// A line holds the keys of the nodes this many levels below a node: asking for that
// line while the levels above it are compared hides most of the wait for memory.
template <typename Key>
constexpr unsigned kLevelsPerCacheLine = sizeof(Key) == 4 ? 4 : 3;

template <typename Key, typename CompareBy>
void siftDown(std::vector<Key>& keys, size_t index, size_t heapSize, CompareBy compareBy)
{
    constexpr unsigned kAhead = kLevelsPerCacheLine<Key>;
    const Key key = keys[index];
    const auto keyValue = compareBy(key);
    while (2 * index < heapSize) {  // two children
        const size_t descendants = index << kAhead;
        __builtin_prefetch(&keys[std::min(descendants, heapSize)]);
        __builtin_prefetch(&keys[std::min(descendants + (size_t{1} << kAhead) - 1, heapSize)]);
        // Which child is larger is as good as random: chosen without a branch, since a
        // mispredicted branch on every level costs more than the comparison.
        size_t child = 2 * index;
        child += static_cast<size_t>(compareBy(keys[child + 1]) > compareBy(keys[child]));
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

// keys[0] is unused: the heap is 1-based.
template <typename Key, typename CompareBy>
void heapsort(std::vector<Key>& keys, CompareBy compareBy)
{
    const size_t count = keys.size() - 1;
    for (size_t node = count / 2; node >= 1; --node) {
        siftDown(keys, node, count, compareBy);
    }
    for (size_t last = count; last >= 2; --last) {
        std::swap(keys[1], keys[last]);
        siftDown(keys, 1, last - 1, compareBy);
    }
}

float xOfEnd(const uint8_t* records, size_t end)
{
    return loadFloat(records + end * end_record::kSize + end_record::kX);
}

template <typename Packed>
std::vector<uint32_t> heapsortRanked(const RankedEnds& ranked)
{
    std::vector<Packed> keys = ranked.keys<Packed>();
    heapsort(keys, ByRank{(uint64_t{1} << ranked.placeBits()) - 1});
    std::vector<uint32_t> order(ranked.count());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = ranked.endOf(keys[i + 1]);
    }
    return order;
}

std::vector<uint32_t> heapsortOnFloatX(const uint8_t* records, size_t count)
{
    std::vector<FloatKey> keys(count + 1);
    for (size_t end = 0; end < count; ++end) {
        keys[end + 1] = {xOfEnd(records, end), static_cast<uint32_t>(end)};
    }
    heapsort(keys, ByFloatX{});
    std::vector<uint32_t> order(count);
    for (size_t i = 0; i < count; ++i) {
        order[i] = keys[i + 1].record;
    }
    return order;
}

// The 0-based end numbers in the order the heapsort of the records leaves them.
std::vector<uint32_t> heapsortOrder(const uint8_t* records, size_t count)
{
    std::vector<float> xs(count);
    for (size_t end = 0; end < count; ++end) {
        xs[end] = xOfEnd(records, end);
    }
    if (std::ranges::any_of(xs, [](float x) { return std::isnan(x); })) {
        return heapsortOnFloatX(records, count);
    }
    const RankedEnds ranked(xs);
    xs = {};
    return ranked.fitsIn<uint32_t>() ? heapsortRanked<uint32_t>(ranked) : heapsortRanked<uint64_t>(ranked);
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
    const auto size = static_cast<size_t>(count);
    const std::vector<uint32_t> order = heapsortOrder(records, size);
    sorted.positions.resize(size);
    sorted.extentReferences.resize(size);
    constexpr size_t kRecordsAhead = 16;  // the records lie anywhere in the end file
    for (size_t i = 0; i < size; ++i) {
        __builtin_prefetch(records + size_t{order[std::min(i + kRecordsAhead, size - 1)]} * end_record::kSize);
        const uint8_t* end = records + size_t{order[i]} * end_record::kSize;
        sorted.positions[i] = {loadFloat(end + end_record::kX), loadFloat(end + end_record::kY)};
        sorted.extentReferences[i] = loadInt32(end + end_record::kExtentReference);
    }
    return true;
}

} // namespace strandel
