// First pass over the polylines, in record order.
//
// The pass reads the polyline and point files and changes nothing in them: the
// polylines it deletes and the redundant points it finds are changed there by the
// write-back, which rewrites those pages anyway. Making a page of a mapped file
// writable costs much more than reading it, and so each page is made writable once
// rather than in both passes.
#include "joining_steps.h"
#include "messages.h"
#include "polyline_points.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace strandel {

namespace {

enum class Cleaned { Done, PointsUnreadable };

void deletePolyline(DataSetRun& run, int64_t recordNumber)
{
    run.deletedPolylines.push_back(recordNumber);
    const IntField valid = run.layout.header.validPolylines;
    // A corrupt count at the bottom of its range wraps rather than overflows.
    run.header.set(valid, static_cast<int32_t>(int64_t{run.header.get(valid)} - 1));
}

// Type A follows the chain of first records; a chain that does not move forward
// (corrupt data) is followed record by record instead, so the pass always ends.
int64_t nextPolylineRecord(const DataSetRun& run, const uint8_t* record, int64_t current)
{
    if (run.isTypeA()) {
        const int64_t next = run.layout.polyline.nextPolyline.load(record);
        if (next > current) {
            return next;
        }
    }
    return current + 1;
}

// The points as they will be without the redundant ones, each removal logged: the
// points themselves when there are none, else a copy in scratch.
PolylinePoints withoutRedundantPoints(DataSetRun& run, int32_t id, const PolylinePoints& points,
                                      std::vector<uint8_t>& scratch)
{
    if (!hasRedundantPoint(points)) {
        return points;
    }
    PolylinePoints cleaned = points.copiedTo(scratch);
    removeRedundantPoints(cleaned, [&](RedundantPoint removed, Point end) {
        if (removed == RedundantPoint::Second) {
            run.log.removedSecondPoint(id, end.x, end.y);
        } else {
            run.log.removedPenultimatePoint(id, end.x, end.y);
        }
    });
    return cleaned;
}

// The extent and end records of the polylines that survive, made a run at a time: one
// request to the record library for a run of extents instead of one for each, and the
// ends appended to the end file behind them. A run's extents are made before its ends,
// so that every end names an extent that exists.
class NewExtents {
public:
    // The run's records are held on the heap: a run is too large for the stack of
    // every thread the library may be called on.
    explicit NewExtents(DataSetRun& run)
        : run_(run), extents_(kRunLength * extent_record::kSize), ends_(2 * kRunLength * end_record::kSize)
    {
    }

    void add(const uint8_t* record, int32_t id, const PolylinePoints& points);
    // Makes the records of the run held so far.
    void flush();

private:
    static constexpr int32_t kRunLength = 1024;

    DataSetRun& run_;
    std::vector<uint8_t> extents_;
    std::vector<uint8_t> ends_;
    int32_t held_ = 0;
};

void NewExtents::add(const uint8_t* record, int32_t id, const PolylinePoints& points)
{
    namespace ext = extent_record;
    const int32_t extent = run_.extentCount + held_ + 1;
    uint8_t* extentAt = extents_.data() + size_t{static_cast<uint32_t>(held_)} * ext::kSize;
    const int32_t last = points.count() - 1;
    std::fill_n(extentAt, ext::kSize, uint8_t{0});
    storeInt32(extentAt + ext::kPolylineId, id);
    storeInt32(extentAt + ext::kAttribute, run_.layout.polyline.attribute.load(record));
    storePoint(extentAt + ext::kFirstPoint, points.at(0));
    storePoint(extentAt + ext::kSecondPoint, points.at(1));
    storePoint(extentAt + ext::kPenultimatePoint, points.at(last - 1));
    storePoint(extentAt + ext::kLastPoint, points.at(last));

    const struct {
        int32_t reference;
        Point point;
    } ends[] = {{extent, points.at(0)}, {-extent, points.at(last)}};
    uint8_t* endAt = ends_.data() + 2 * size_t{static_cast<uint32_t>(held_)} * end_record::kSize;
    for (const auto& end : ends) {
        std::fill_n(endAt, end_record::kSize, uint8_t{0});  // kUsed 0: not yet at a knot
        storeInt32(endAt + end_record::kExtentReference, end.reference);
        storePoint(endAt + end_record::kX, end.point);
        endAt += end_record::kSize;
    }
    if (++held_ == kRunLength) {
        flush();
    }
}

void NewExtents::flush()
{
    const int32_t count = std::exchange(held_, 0);
    if (count == 0) {
        return;
    }
    uint8_t* extentsAt = run_.extents.create(int64_t{run_.extentCount} + 1, count);
    if (extentsAt == nullptr) {
        for (int32_t i = 0; i < count; ++i) {
            showRecordFailure(message::kFailedPolyline);
        }
        return;
    }
    std::memcpy(extentsAt, extents_.data(), size_t{static_cast<uint32_t>(count)} * extent_record::kSize);
    run_.extents.markChanged();
    run_.extentCount += count;
    // Each polyline's two ends in one request, as they are made.
    for (int32_t i = 0; i < count; ++i) {
        uint8_t* endsAt = run_.ends.append(2);
        if (endsAt == nullptr) {
            showRecordFailure(message::kFailedEndRecord);
            continue;
        }
        std::memcpy(endsAt, ends_.data() + 2 * size_t{static_cast<uint32_t>(i)} * end_record::kSize,
                    2 * end_record::kSize);
    }
}

Cleaned cleanPolyline(DataSetRun& run, int64_t recordNumber, uint8_t* record, int32_t id,
                      std::vector<uint8_t>& scratch, NewExtents& newExtents)
{
    const int32_t count = run.layout.polyline.pointCount.load(record);
    if (count < 2) {
        deletePolyline(run, recordNumber);
        return Cleaned::Done;
    }
    const PolylinePoints points = PolylinePoints::fetch(run, recordNumber, record, count);
    if (!points.isValid()) {
        showRecordFailure(message::kFailedPolyline);
        return Cleaned::PointsUnreadable;
    }
    const PolylinePoints cleaned = withoutRedundantPoints(run, id, points, scratch);
    constexpr int32_t kFewestPointsOfARing = 4;
    if (cleaned.count() < kFewestPointsOfARing &&
        !(squaredDistance(cleaned.at(cleaned.count() - 1), cleaned.at(0)) > run.toleranceSquared)) {
        deletePolyline(run, recordNumber);
        return Cleaned::Done;
    }
    newExtents.add(record, id, cleaned);
    return Cleaned::Done;
}

} // namespace

bool cleanPolylines(DataSetRun& run)
{
    const PolylineLayout& layout = run.layout.polyline;
    const int64_t lastPolyline = run.header.get(run.layout.header.lastPolyline);
    std::vector<uint8_t> scratch;
    NewExtents newExtents(run);
    for (int64_t current = 1; current <= lastPolyline;) {
        if (current > run.polylines.recordCount()) {
            newExtents.flush();
            std::fputs(message::kUnexpectedEndOfFile.data(), stdout);
            return false;
        }
        uint8_t* record = run.polylines.getHeld(current);
        if (record == nullptr) {
            showRecordFailure(message::kFailedPolyline);
            ++current;
            continue;
        }
        const int32_t id = layout.id.load(record);
        if (std::llabs(id) != current) {
            ++current;  // a continuation or stray record
            continue;
        }
        const int64_t recordNumber = current;
        current = nextPolylineRecord(run, record, current);
        if (id < 0) {
            continue;  // deleted already
        }
        // A polyline's points that cannot be read end the pass for type B.
        if (cleanPolyline(run, recordNumber, record, id, scratch, newExtents) == Cleaned::PointsUnreadable &&
            !run.isTypeA()) {
            break;
        }
    }
    newExtents.flush();
    run.polylines.close();
    run.points.close();
    return true;
}

} // namespace strandel
