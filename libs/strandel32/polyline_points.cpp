/*
 * Finds a polyline's points and edits them in place or in a copy. For type A, fetch points into
 * the polyline record itself, refetching it with its continuation records as one block when
 * needed; for type B, into the point file. copiedTo gives a scratch copy to edit without touching
 * the file.
 */
#include "polyline_points.h"

#include <cstring>

namespace strandel {

PolylinePoints PolylinePoints::fetch(DataSetRun& run, int64_t record, uint8_t*& recordAt, int32_t count)
{
    const PolylineLayout& layout = run.layout.polyline;
    if (count < 1) {
        return {nullptr, 0};
    }
    if (run.isTypeA()) {
        const int32_t continuation = layout.continuationRecords(count);
        // Refetched only when the continuation records reach past the highest held record;
        // recordAt then holds the new copy, or null if the read failed.
        if (record + continuation > run.polylines.highestHeld()) {
            recordAt = run.polylines.get(record, 1 + int64_t{continuation});
        }
        return {recordAt != nullptr ? recordAt + layout.pointsOffset : nullptr, count};
    }
    const int64_t first = layout.firstPointRecord.load(recordAt);
    return {run.points.getHeld(first, count), count};
}

void PolylinePoints::remove(int32_t index)
{
    std::memmove(address(index), address(index + 1), static_cast<size_t>(count_ - index - 1) * kPointSize);
    --count_;
}

PolylinePoints PolylinePoints::copiedTo(std::vector<uint8_t>& scratch) const
{
    scratch.assign(points_, points_ + static_cast<size_t>(count_) * kPointSize);
    return {scratch.data(), count_};
}

bool hasRedundantPoint(const PolylinePoints& points)
{
    const int32_t last = points.count() - 1;
    // Fewer than three points never count as redundant, as in removeRedundantPoints.
    return points.count() >= 3 &&
           (samePoint(points.at(0), points.at(1)) || samePoint(points.at(last), points.at(last - 1)));
}

void markPointsChanged(DataSetRun& run)
{
    (run.isTypeA() ? run.polylines : run.points).markChanged();
}

} // namespace strandel
