#include "knot_search.h"

#include "data_set_layout.h"
#include "work_vector.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace strandel {

namespace {

// A cell row (inside int32: see kMostCellsAcross) and a sorted index in one number
// that orders as the pair (row, index) does: the row, sign bit flipped, on top.
constexpr uint32_t kSignBit = 0x80000000u;

uint64_t packRowAndIndex(int64_t row, uint32_t index)
{
    return (uint64_t{static_cast<uint32_t>(row) ^ kSignBit} << 32) | index;
}

int32_t rowOfPacked(uint64_t packed)
{
    return static_cast<int32_t>(static_cast<uint32_t>(packed >> 32) ^ kSignBit);
}

// Orders a column's packed (row, sorted index) pairs, which arrive by sorted index, by
// row and then sorted index: a stable radix sort on the row, a byte a pass, over the
// rows the column spans. Short columns are left to std::sort.
void sortByRow(std::vector<uint64_t>& packed, std::vector<uint64_t>& scratch)
{
    constexpr size_t kShortColumn = 64;
    if (packed.size() < kShortColumn) {
        std::sort(packed.begin(), packed.end());
        return;
    }
    const auto [lowest, highest] = std::ranges::minmax(packed);
    const uint64_t firstRow = lowest >> 32;
    const uint64_t span = (highest >> 32) - firstRow;  // below 2^32
    scratch.resize(packed.size());
    for (unsigned shift = 0; shift == 0 || (span >> shift) != 0; shift += 8) {
        std::array<uint32_t, 257> next{};
        const auto digit = [&](uint64_t pair) { return (((pair >> 32) - firstRow) >> shift) & 0xff; };
        for (const uint64_t pair : packed) {
            ++next[digit(pair) + 1];
        }
        for (size_t bucket = 1; bucket < next.size(); ++bucket) {
            next[bucket] += next[bucket - 1];
        }
        for (const uint64_t pair : packed) {
            scratch[next[digit(pair)]++] = pair;
        }
        packed.swap(scratch);
    }
}

// The squared distance in extended precision decides. Computed in double precision it
// is within a relative 1e-15 of that (float differences, no cancellation in the sum),
// so double precision decides alone wherever it lies clearly to one side of the
// tolerance, and extended precision, which costs several times more, is asked only
// in between.
bool exceedsTolerance(const EndPosition& end, const EndPosition& knot, float toleranceSquared)
{
    constexpr double kMargin = 1e-12;
    const double dx = static_cast<double>(end.x) - knot.x;
    const double dy = static_cast<double>(end.y) - knot.y;
    const double squared = dx * dx + dy * dy;
    if (squared > toleranceSquared * (1 + kMargin)) {
        return true;
    }
    if (squared < toleranceSquared * (1 - kMargin)) {
        return false;
    }
    const long double exactDx = static_cast<long double>(end.x) - knot.x;
    const long double exactDy = static_cast<long double>(end.y) - knot.y;
    return exactDx * exactDx + exactDy * exactDy > toleranceSquared;
}

// Collects a knot's ends as the search offers them, in sorted order.
class KnotCollector {
public:
    explicit KnotCollector(uint32_t first) { knot_.first = first; knot_.joinedCount = 0; }

    // False once the knot is full and its scan must end.
    bool offer(uint32_t end, std::vector<uint8_t>& used)
    {
        used[end] = 1;
        if (knot_.joinedCount + 1 == kMaxEndsPerKnot) {
            knot_.beyondLimit = end;
            return false;
        }
        knot_.joined[knot_.joinedCount++] = end;
        return true;
    }

    const KnotEnds& knot() const { return knot_; }

private:
    KnotEnds knot_{};
};

// Why the grid finds the sweep's knots: when a knot starts at end k, every earlier end
// is used already (each unused one started a knot of its own), and the sweep's stop at
// the first unused end farther than the tolerance in x cuts off only ends that lie
// farther than the tolerance anyway (x is sorted, and distance grows with the x
// difference). So each knot takes exactly the unused ends after k within the
// tolerance, in sorted order, up to the limit; the grid offers the same ends in the
// same order, merged by sorted index from the cells around the knot.
//
// The smallest and largest coordinates of the ends, and whether all of them are finite
// numbers, taken in one pass that the compiler can vectorise: min and max pass over
// NaN, so finiteness is checked beside them, on the exponent bits (all ones only for
// infinities and NaN).
struct Bounds {
    float minX, maxX, minY, maxY;
    bool finite;

    static Bounds of(std::span<const EndPosition> ends)
    {
        constexpr uint32_t kExponentBits = 0x7f800000u;
        Bounds bounds{ends[0].x, ends[0].x, ends[0].y, ends[0].y, true};
        uint32_t notFinite = 0;
        for (const EndPosition& end : ends) {
            bounds.minX = std::min(bounds.minX, end.x);
            bounds.maxX = std::max(bounds.maxX, end.x);
            bounds.minY = std::min(bounds.minY, end.y);
            bounds.maxY = std::max(bounds.maxY, end.y);
            notFinite |= static_cast<uint32_t>((std::bit_cast<uint32_t>(end.x) & kExponentBits) == kExponentBits) |
                         static_cast<uint32_t>((std::bit_cast<uint32_t>(end.y) & kExponentBits) == kExponentBits);
        }
        bounds.finite = notFinite == 0;
        return bounds;
    }
};

// A grid over the x-sorted ends. Cells are at least 1% wider than the tolerance, so
// that every end within the tolerance of a knot lies in the knot's cell or a
// neighbouring one. Cell columns are monotonic in x and so form runs of consecutive
// sorted ends; within a run the ends are ordered by (row, sorted index). Ends a knot
// takes are skipped through next-unused links, so that crowded cells stay cheap.
class EndGrid {
public:
    // Every coordinate finite, as bounds says.
    EndGrid(std::span<const EndPosition> ends, const Bounds& bounds, float toleranceSquared,
            const std::vector<uint8_t>& used);

    bool findKnots(std::vector<uint8_t>& used, const KnotVisitor& visit);

private:
    struct ColumnRun {
        int64_t column;
        uint32_t begin;  // sorted indices begin .. end - 1, positions likewise
        uint32_t end;
        int32_t firstRow;  // the rows of positions begin and end - 1
        int32_t lastRow;
        // Positions per row, over the rows the run spans: a row's place in the run
        // guessed by a multiplication instead of a division for every search.
        double positionsPerRow;
    };
    // A cursor rests on the first unused end of its stretch of positions, and holds
    // that end's sorted index (kExhausted past the stretch's end).
    static constexpr uint32_t kExhausted = std::numeric_limits<uint32_t>::max();
    struct Cursor {
        uint32_t position;
        uint32_t end;
        uint32_t sortedIndex = kExhausted;
    };
    // At most three rows in each of two columns.
    struct CursorSet {
        std::array<Cursor, 6> cursors;
        size_t count = 0;
        void add(Cursor cursor) { cursors[count++] = cursor; }
        std::span<Cursor> active() { return {cursors.data(), count}; }
    };

    // The origin is the smallest coordinate, so cell numbers are never negative and
    // truncation is the floor.
    int64_t columnOf(float x) const { return static_cast<int64_t>((x - originX_) * inverseCell_); }
    int64_t rowOf(float y) const { return static_cast<int64_t>((y - originY_) * inverseCell_); }
    int64_t rowAt(uint32_t position) const { return rows_[position]; }

    void takePosition(uint32_t position) { nextUnused_[position] = position + 1; }
    uint32_t firstUnusedFrom(uint32_t position);
    void settle(Cursor& cursor);
    uint32_t firstOfRowBetween(uint32_t low, uint32_t high, int64_t row) const;
    uint32_t firstOfRow(const ColumnRun& run, int64_t row) const;
    void addCursors(const ColumnRun& run, int64_t row, CursorSet& cursors);
    void scanKnot(uint32_t first, size_t runIndex, KnotCollector& collector, std::vector<uint8_t>& used);

    std::span<const EndPosition> ends_;
    float toleranceSquared_;
    double originX_ = 0;
    double originY_ = 0;
    double inverseCell_ = 1;
    std::vector<ColumnRun> runs_;
    WorkVector<uint32_t> order_;       // position -> sorted index
    WorkVector<int32_t> rows_;         // position -> row of its cell, looked up by every knot's cell search
    WorkVector<uint32_t> nextUnused_;  // position -> a position at or after it, towards the first unused one
};

EndGrid::EndGrid(std::span<const EndPosition> ends, const Bounds& bounds, float toleranceSquared,
                 const std::vector<uint8_t>& used)
    : ends_(ends), toleranceSquared_(toleranceSquared)
{
    constexpr double kCellMargin = 1.01;
    constexpr double kMostCellsAcross = 1 << 30;  // keeps cell numbers well inside int32
    // Bounds taken in float and widened once.
    const float minX = bounds.minX;
    const float maxX = bounds.maxX;
    const float minY = bounds.minY;
    const float maxY = bounds.maxY;
    const double extent = std::max(static_cast<double>(maxX) - minX, static_cast<double>(maxY) - minY);
    double cell = std::max(std::sqrt(static_cast<double>(toleranceSquared)) * kCellMargin, extent / kMostCellsAcross);
    if (!(cell > std::numeric_limits<double>::min())) {
        cell = 1;
    }
    originX_ = minX;
    originY_ = minY;
    inverseCell_ = 1 / cell;

    const auto count = static_cast<uint32_t>(ends.size());
    order_.resize(count);
    rows_.resize(count);
    nextUnused_.resize(count + 1);
    std::vector<uint64_t> rows;  // (row, sorted index) of one column, packed to sort as one number
    std::vector<uint64_t> scratch;
    for (uint32_t begin = 0; begin < count;) {
        const int64_t column = columnOf(ends[begin].x);
        rows.clear();
        uint32_t end = begin;
        for (; end < count && columnOf(ends[end].x) == column; ++end) {
            rows.push_back(packRowAndIndex(rowOf(ends[end].y), end));
        }
        sortByRow(rows, scratch);
        for (uint32_t i = begin; i < end; ++i) {
            rows_[i] = rowOfPacked(rows[i - begin]);
            order_[i] = static_cast<uint32_t>(rows[i - begin]);
            nextUnused_[i] = used[order_[i]] != 0 ? i + 1 : i;
        }
        const int32_t firstRow = rows_[begin];
        const int32_t lastRow = rows_[end - 1];
        const double positionsPerRow =
            lastRow > firstRow ? static_cast<double>(end - 1 - begin) / (int64_t{lastRow} - firstRow) : 0;
        runs_.push_back({column, begin, end, firstRow, lastRow, positionsPerRow});
        begin = end;
    }
    nextUnused_[count] = count;
}

uint32_t EndGrid::firstUnusedFrom(uint32_t position)
{
    while (nextUnused_[position] != position) {
        nextUnused_[position] = nextUnused_[nextUnused_[position]];  // path halving
        position = nextUnused_[position];
    }
    return position;
}

void EndGrid::settle(Cursor& cursor)
{
    cursor.position = std::min(firstUnusedFrom(cursor.position), cursor.end);
    cursor.sortedIndex = cursor.position < cursor.end ? order_[cursor.position] : kExhausted;
    // The end's position is read when the merge reaches it; in a street grid it lies
    // thousands of sorted ends away from the knot's, so memory is asked for it now,
    // while the other cursors settle.
    if (cursor.sortedIndex != kExhausted) {
        __builtin_prefetch(&ends_[cursor.sortedIndex]);
    }
}

// The first of positions low .. high - 1 whose row is row or later (high if none). The
// search halves the stretch without a branch on the comparison, whose outcome is as
// good as random.
uint32_t EndGrid::firstOfRowBetween(uint32_t low, uint32_t high, int64_t row) const
{
    uint32_t length = high - low;
    for (; length > 1; length -= length / 2) {  // the answer is in low .. low + length
        const uint32_t middle = low + length / 2;
        low = rowAt(middle) < row ? middle : low;
    }
    return low + (length == 1 && rowAt(low) < row ? 1 : 0);
}

// The first position of the run whose row is row or later (the run's end if none). A
// short run is halved throughout: a few more steps, but none of them a branch that can
// go either way. In a long one the rows of a column spread about evenly over it, so a
// guess in proportion to the row lands close to the answer; steps doubling away from
// the guess then bracket the answer for the halving search.
uint32_t EndGrid::firstOfRow(const ColumnRun& run, int64_t row) const
{
    constexpr uint32_t kShortRun = 1024;
    if (row <= run.firstRow) {
        return run.begin;
    }
    if (row > run.lastRow) {
        return run.end;
    }
    if (run.end - run.begin <= kShortRun) {
        return firstOfRowBetween(run.begin + 1, run.end - 1, row);
    }
    // The answer lies after run.begin and no later than run.end - 1; so does the guess,
    // whatever the rounding.
    const uint32_t stretch = run.end - 1 - run.begin;
    const double rowsIn = static_cast<double>(row - run.firstRow);
    const uint32_t guess = run.begin + std::min(stretch, static_cast<uint32_t>(rowsIn * run.positionsPerRow));
    uint32_t low = guess;  // a position before the answer
    uint32_t high = guess;  // a position at or after it
    if (rowAt(guess) >= row) {
        for (uint32_t step = 1; rowAt(low) >= row; step *= 2) {
            high = low;
            low -= std::min(step, low - run.begin);
        }
    } else {
        for (uint32_t step = 1; rowAt(high) < row; step *= 2) {
            low = high;
            high += std::min(step, run.end - 1 - high);
        }
    }
    return firstOfRowBetween(low + 1, high, row);
}

void EndGrid::addCursors(const ColumnRun& run, int64_t row, CursorSet& cursors)
{
    // The run's positions are ordered by row: find the first end of row - 1 or later,
    // then split the stretch up to row + 1 into one cursor per row.
    for (uint32_t begin = firstOfRow(run, row - 1); begin < run.end;) {
        const int64_t cellRow = rowAt(begin);
        if (cellRow > row + 1) {
            return;
        }
        uint32_t end = begin + 1;
        while (end < run.end && rowAt(end) == cellRow) {
            ++end;
        }
        cursors.add({begin, end});
        begin = end;
    }
}

// Offers the knot the unused ends of the neighbouring cells in sorted order: each
// cell's ends are in sorted order already, so the cells are merged by sorted index.
// The knot's own end, in its cell, is the first the merge meets (every end before it in
// sorted order is used): it is passed over there rather than looked up beforehand.
void EndGrid::scanKnot(uint32_t first, size_t runIndex, KnotCollector& collector, std::vector<uint8_t>& used)
{
    const EndPosition knot = ends_[first];
    const int64_t row = rowOf(knot.y);
    CursorSet cursors;
    addCursors(runs_[runIndex], row, cursors);
    // Later ends have no smaller x, so only the next column can hold more of them.
    if (runIndex + 1 < runs_.size() && runs_[runIndex + 1].column == runs_[runIndex].column + 1) {
        addCursors(runs_[runIndex + 1], row, cursors);
    }
    // Only the cursor whose end was offered moves: the knot takes no other end, so the
    // others still rest on unused ends.
    for (Cursor& cursor : cursors.active()) {
        settle(cursor);
    }
    for (;;) {
        Cursor* nearest = &cursors.cursors[0];
        for (Cursor& cursor : cursors.active()) {
            if (cursor.sortedIndex < nearest->sortedIndex) {
                nearest = &cursor;
            }
        }
        const uint32_t candidate = nearest->sortedIndex;
        if (candidate == kExhausted) {
            return;
        }
        const uint32_t position = nearest->position++;
        settle(*nearest);
        if (candidate == first) {
            takePosition(position);
            continue;
        }
        if (exceedsTolerance(ends_[candidate], knot, toleranceSquared_)) {
            continue;
        }
        takePosition(position);
        if (!collector.offer(candidate, used)) {
            return;
        }
    }
}

bool EndGrid::findKnots(std::vector<uint8_t>& used, const KnotVisitor& visit)
{
    size_t runIndex = 0;
    for (uint32_t first = 0; first < ends_.size(); ++first) {
        while (runs_[runIndex].end <= first) {
            ++runIndex;
        }
        if (used[first] != 0) {
            continue;
        }
        used[first] = 1;
        KnotCollector collector(first);
        scanKnot(first, runIndex, collector, used);
        if (!visit(collector.knot())) {
            return false;
        }
    }
    return true;
}

} // namespace

bool findKnotsBySweep(std::span<const EndPosition> ends, float toleranceSquared, std::vector<uint8_t>& used,
                      const KnotVisitor& visit)
{
    for (size_t first = 0; first < ends.size(); ++first) {
        if (used[first] != 0) {
            continue;
        }
        used[first] = 1;
        const EndPosition knot = ends[first];
        KnotCollector collector(static_cast<uint32_t>(first));
        for (size_t next = first + 1; next < ends.size(); ++next) {
            if (used[next] != 0) {
                continue;
            }
            const long double dx = static_cast<long double>(ends[next].x) - knot.x;
            if (dx * dx > toleranceSquared) {
                break;  // sorted by x: no later end is nearer in x
            }
            if (exceedsTolerance(ends[next], knot, toleranceSquared)) {
                continue;
            }
            if (!collector.offer(static_cast<uint32_t>(next), used)) {
                break;
            }
        }
        if (!visit(collector.knot())) {
            return false;
        }
    }
    return true;
}

bool findKnots(std::span<const EndPosition> ends, float toleranceSquared, std::vector<uint8_t>& used,
               const KnotVisitor& visit)
{
    if (ends.empty()) {
        return true;
    }
    const Bounds bounds = Bounds::of(ends);
    if (!bounds.finite || !std::isfinite(toleranceSquared)) {
        return findKnotsBySweep(ends, toleranceSquared, used, visit);
    }
    EndGrid grid(ends, bounds, toleranceSquared, used);
    return grid.findKnots(used, visit);
}

} // namespace strandel
