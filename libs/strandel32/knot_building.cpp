// Knots: the ends gathered by the knot search are snapped onto the knot, ordered by
// exit angle and linked counter-clockwise; the knot record lists them.
#include "exit_angle.h"
#include "joining_steps.h"
#include "knot_search.h"
#include "messages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace strandel {

namespace {

namespace ext = extent_record;

constexpr float kFullTurn = 6.2831855F;
// Exit angles closer than half a degree are reported as duplicates.
constexpr float kDuplicateAngle = 0.008726646192371845F;

struct KnotEnd {
    int32_t reference;  // + extent: the polyline starts here; - extent: it ends here
    float angle;
    int32_t polylineId;
    int32_t attribute;

    bool isStart() const { return reference > 0; }
    // The end as the links and the knot record name it: +id start, -id end.
    int32_t signedId() const { return isStart() ? polylineId : -polylineId; }
};

enum class Joined { Yes, Skipped, ZeroLength };

// The extent records the knots are built on. The extent file is opened with room for
// all of its records, so that one request holds them all and the knots reach each
// record directly instead of through a call into the record library for every end;
// nothing else asks the extent file for records while the knots are built, so the
// address stays valid. Should the library not give them at once, each record is
// asked for on its own.
class ExtentRecords {
public:
    explicit ExtentRecords(DataSetRun& run)
        : run_(run), all_(run.extentCount > 0 ? run.extents.get(1, run.extentCount) : nullptr)
    {
    }

    uint8_t* at(int64_t extent)
    {
        if (all_ == nullptr) {
            return run_.extents.get(extent);
        }
        return extent >= 1 && extent <= run_.extentCount ? all_ + (extent - 1) * ext::kSize : nullptr;
    }

    // Asks memory for the record ahead of its use.
    void prefetch(int64_t extent) const
    {
        if (all_ != nullptr && extent >= 1 && extent <= run_.extentCount) {
            const uint8_t* extentAt = all_ + (extent - 1) * ext::kSize;
            __builtin_prefetch(extentAt);
            __builtin_prefetch(extentAt + ext::kSize - 1);
        }
    }

    void markChanged() { run_.extents.markChanged(); }

private:
    DataSetRun& run_;
    uint8_t* all_;
};

class KnotBuilder {
public:
    KnotBuilder(DataSetRun& run, const SortedEnds& ends) : run_(run), ends_(ends), extents_(run) {}

    bool build(const KnotEnds& found);
    // Inlined: GCC takes a function that only prefetches for one without effect and
    // drops its calls.
    [[gnu::always_inline]] inline void prefetchReferencesOf(const KnotEnds& found) const;
    [[gnu::always_inline]] inline void prefetchExtentsOf(const KnotEnds& found) const;

private:
    uint8_t* snapEnd(uint32_t end, int32_t knot, int32_t& reference);
    Joined join(uint32_t end, int32_t knot);
    void reportBeyondLimit(uint32_t end, int32_t knot);
    void orderByExitAngle();
    void reportDuplicateAngles() const;
    void linkCounterClockwise();
    void writeKnotRecord(uint8_t* record, int32_t knot) const;

    DataSetRun& run_;
    const SortedEnds& ends_;
    ExtentRecords extents_;
    EndPosition position_{};
    std::vector<KnotEnd> members_;
};

// Gives the end's polyline extent the knot number and the knot's position.
uint8_t* KnotBuilder::snapEnd(uint32_t end, int32_t knot, int32_t& reference)
{
    reference = ends_.extentReferences[end];
    uint8_t* extentAt = extents_.at(std::llabs(reference));
    if (extentAt == nullptr) {
        showRecordFailure(message::kFailedExtentInKnot);
        return nullptr;
    }
    const bool start = reference > 0;
    storeInt32(extentAt + (start ? ext::kStartKnot : ext::kEndKnot), knot);
    storePoint(extentAt + (start ? ext::kFirstPoint : ext::kLastPoint), {position_.x, position_.y});
    extents_.markChanged();
    return extentAt;
}

Joined KnotBuilder::join(uint32_t end, int32_t knot)
{
    int32_t reference = 0;
    const uint8_t* extentAt = snapEnd(end, knot, reference);
    if (extentAt == nullptr) {
        return Joined::Skipped;
    }
    const bool start = reference > 0;
    const Point neighbour = loadPoint(extentAt + (start ? ext::kSecondPoint : ext::kPenultimatePoint));
    const double dx = static_cast<double>(neighbour.x) - position_.x;
    const double dy = static_cast<double>(neighbour.y) - position_.y;
    if (dx == 0 && dy == 0) {
        return Joined::ZeroLength;
    }
    float angle = atan2AsFloat(dy, dx);
    if (angle < 0) {
        angle += kFullTurn;
    }
    members_.push_back({reference, angle, loadInt32(extentAt + ext::kPolylineId), loadInt32(extentAt + ext::kAttribute)});
    return Joined::Yes;
}

// The end beyond the knot's limit carries the knot but is not listed or linked.
void KnotBuilder::reportBeyondLimit(uint32_t end, int32_t knot)
{
    int32_t reference = 0;
    const uint8_t* extentAt = snapEnd(end, knot, reference);
    if (extentAt != nullptr) {
        const int32_t link = loadInt32(extentAt + (reference > 0 ? ext::kStartLink : ext::kEndLink));
        run_.log.tooManyLinesToNode(link, position_.x, position_.y);
    }
}

// Selection sort: the smallest remaining angle (the first of equal ones) moves forward.
void KnotBuilder::orderByExitAngle()
{
    for (size_t place = 0; place < members_.size(); ++place) {
        size_t smallest = place;
        for (size_t other = place + 1; other < members_.size(); ++other) {
            if (members_[other].angle < members_[smallest].angle) {
                smallest = other;
            }
        }
        std::swap(members_[place], members_[smallest]);
    }
}

void KnotBuilder::reportDuplicateAngles() const
{
    for (size_t i = 1; i < members_.size(); ++i) {
        if (std::fabs(members_[i].angle - members_[i - 1].angle) < kDuplicateAngle) {
            run_.log.duplicateExitAngle(members_[i - 1].polylineId, members_[i].polylineId, position_.x, position_.y);
        }
    }
}

// Each linked end names the next linked end counter-clockwise; the last wraps to the
// first, and a single one names itself. Polylines with attribute 1 or more take no part.
void KnotBuilder::linkCounterClockwise()
{
    std::array<const KnotEnd*, kMaxEndsPerKnot> linked{};
    size_t linkedCount = 0;
    for (const KnotEnd& member : members_) {
        if (member.attribute <= 0) {
            linked[linkedCount++] = &member;
        }
    }
    for (size_t j = 0; j < linkedCount; ++j) {
        const KnotEnd& next = *linked[(j + 1) % linkedCount];
        uint8_t* extentAt = extents_.at(std::llabs(linked[j]->reference));
        if (extentAt == nullptr) {
            showRecordFailure(message::kFailedExtentInKnot);
            continue;
        }
        storeInt32(extentAt + (linked[j]->isStart() ? ext::kStartLink : ext::kEndLink), next.signedId());
        extents_.markChanged();
    }
}

void KnotBuilder::writeKnotRecord(uint8_t* record, int32_t knot) const
{
    const KnotLayout& layout = run_.layout.knot;
    layout.number.store(record, knot);
    layout.endCount.store(record, static_cast<int32_t>(members_.size()));
    storeFloat(record + layout.x, position_.x);
    storeFloat(record + layout.y, position_.y);
    for (size_t i = 0; i < members_.size(); ++i) {
        layout.firstEnd.element(static_cast<uint32_t>(i)).store(record, members_[i].signedId());
        storeFloat(record + layout.angles + 4 * i, members_[i].angle);
    }
}

// Both in the same steps as the knot's ends: the first, the joined, the one beyond the
// limit.
inline void KnotBuilder::prefetchReferencesOf(const KnotEnds& found) const
{
    __builtin_prefetch(&ends_.extentReferences[found.first]);
    for (uint32_t i = 0; i < found.joinedCount; ++i) {
        __builtin_prefetch(&ends_.extentReferences[found.joined[i]]);
    }
    if (found.beyondLimit) {
        __builtin_prefetch(&ends_.extentReferences[*found.beyondLimit]);
    }
}

inline void KnotBuilder::prefetchExtentsOf(const KnotEnds& found) const
{
    extents_.prefetch(std::llabs(ends_.extentReferences[found.first]));
    for (uint32_t i = 0; i < found.joinedCount; ++i) {
        extents_.prefetch(std::llabs(ends_.extentReferences[found.joined[i]]));
    }
    if (found.beyondLimit) {
        extents_.prefetch(std::llabs(ends_.extentReferences[*found.beyondLimit]));
    }
}

bool KnotBuilder::build(const KnotEnds& found)
{
    const int32_t knot = ++run_.knotCount;
    position_ = ends_.positions[found.first];
    members_.clear();
    uint8_t* record = run_.knots.append();
    if (record == nullptr) {
        showRecordFailure(message::kFailedKnotInit);
    }
    for (uint32_t i = 0; i <= found.joinedCount; ++i) {
        if (join(i == 0 ? found.first : found.joined[i - 1], knot) == Joined::ZeroLength) {
            showMessage(caption::kConnectPolylines, message::kZeroLengthSegment);
            return false;
        }
    }
    if (found.beyondLimit) {
        reportBeyondLimit(*found.beyondLimit, knot);
    }
    if (members_.size() >= 2) {
        orderByExitAngle();
        reportDuplicateAngles();
    }
    linkCounterClockwise();
    if (record != nullptr) {
        writeKnotRecord(record, knot);
    }
    return true;
}

// A knot's ends lie anywhere in the extent file: in a street grid, whose crossings line
// up in x, the ends of one knot lie thousands of sorted ends apart. The search therefore
// runs some knots ahead of the building, and memory is asked for what a knot needs in
// two steps, each without waiting for memory: when the knot is found, for its ends'
// extent references (sorted ends the search did not read); some knots later, with the
// references at hand, for the extent records they name. The knot waits here while the
// knots before it are built. Knots are built in the order found and none after one
// whose building ends the run, so the files come out as if each knot were built as
// soon as it was found.
class KnotsAhead {
public:
    explicit KnotsAhead(KnotBuilder& builder) : builder_(builder) {}

    // False: a knot's building ended the run.
    bool add(const KnotEnds& found)
    {
        builder_.prefetchReferencesOf(found);
        if (count_ == waiting_.size() && !buildOldest()) {
            return false;
        }
        waiting_[(oldest_ + count_++) % waiting_.size()] = found;
        if (count_ > kReferencesAhead) {
            builder_.prefetchExtentsOf(waiting_[(oldest_ + count_ - 1 - kReferencesAhead) % waiting_.size()]);
        }
        return true;
    }

    bool buildRest()
    {
        while (count_ > 0) {
            if (!buildOldest()) {
                return false;
            }
        }
        return true;
    }

private:
    bool buildOldest()
    {
        const KnotEnds& knot = waiting_[oldest_];
        oldest_ = (oldest_ + 1) % waiting_.size();
        --count_;
        return builder_.build(knot);
    }

    // Knots found after the one whose extent records are asked for.
    static constexpr size_t kReferencesAhead = 8;

    KnotBuilder& builder_;
    std::array<KnotEnds, 16> waiting_{};
    size_t oldest_ = 0;
    size_t count_ = 0;
};

} // namespace

bool buildKnots(DataSetRun& run, const SortedEnds& sorted)
{
    // Ends that name no polyline extent (after a failed creation) take no part.
    std::vector<uint8_t> used(sorted.positions.size());
    for (size_t i = 0; i < used.size(); ++i) {
        const int64_t extent = std::llabs(sorted.extentReferences[i]);
        used[i] = extent < 1 || extent > run.extentCount ? 1 : 0;
    }
    KnotBuilder builder(run, sorted);
    KnotsAhead knotsAhead(builder);
    return findKnots(sorted.positions, run.toleranceSquared, used,
                     [&](const KnotEnds& found) { return knotsAhead.add(found); }) &&
           knotsAhead.buildRest();
}

} // namespace strandel
