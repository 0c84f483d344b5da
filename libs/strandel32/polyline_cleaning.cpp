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

#include <cstdio>
#include <cstdlib>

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

void createExtentAndEnds(DataSetRun& run, const uint8_t* record, int32_t id, const PolylinePoints& points)
{
    namespace ext = extent_record;
    const int32_t extent = run.extentCount + 1;
    uint8_t* extentAt = run.extents.create(extent);
    if (extentAt == nullptr) {
        showRecordFailure(message::kFailedPolyline);
        return;
    }
    const int32_t last = points.count() - 1;
    storeInt32(extentAt + ext::kPolylineId, id);
    storeInt32(extentAt + ext::kAttribute, run.layout.polyline.attribute.load(record));
    storePoint(extentAt + ext::kFirstPoint, points.at(0));
    storePoint(extentAt + ext::kSecondPoint, points.at(1));
    storePoint(extentAt + ext::kPenultimatePoint, points.at(last - 1));
    storePoint(extentAt + ext::kLastPoint, points.at(last));
    run.extents.markChanged();
    run.extentCount = extent;

    // The polyline's two end records are made in one request.
    uint8_t* endsAt = run.ends.create(2 * int64_t{extent} - 1, 2);
    if (endsAt == nullptr) {
        showRecordFailure(message::kFailedEndRecord);
        return;
    }
    const struct {
        int32_t reference;
        Point point;
    } ends[] = {{extent, points.at(0)}, {-extent, points.at(last)}};
    for (const auto& end : ends) {
        storeInt32(endsAt + end_record::kExtentReference, end.reference);
        storePoint(endsAt + end_record::kX, end.point);
        endsAt[end_record::kUsed] = 0;  // not yet at a knot
        endsAt += end_record::kSize;
    }
    run.ends.markChanged();
}

Cleaned cleanPolyline(DataSetRun& run, int64_t recordNumber, uint8_t* record, int32_t id,
                      std::vector<uint8_t>& scratch)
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
    createExtentAndEnds(run, record, id, cleaned);
    return Cleaned::Done;
}

} // namespace

bool cleanPolylines(DataSetRun& run)
{
    const PolylineLayout& layout = run.layout.polyline;
    const int64_t lastPolyline = run.header.get(run.layout.header.lastPolyline);
    std::vector<uint8_t> scratch;
    for (int64_t current = 1; current <= lastPolyline;) {
        if (current > run.polylines.recordCount()) {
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
        if (cleanPolyline(run, recordNumber, record, id, scratch) == Cleaned::PointsUnreadable && !run.isTypeA()) {
            break;
        }
    }
    run.polylines.close();
    run.points.close();
    return true;
}

} // namespace strandel
