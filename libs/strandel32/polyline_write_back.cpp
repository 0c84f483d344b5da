// Write-back: every surviving polyline takes its knots, links and snapped ends from
// its extent record, and the changes the first pass found (deleted polylines,
// redundant points) are made, all in one sweep over the polylines in record order.
#include "joining_steps.h"
#include "messages.h"
#include "polyline_points.h"

#include <algorithm>
#include <limits>
#include <sys/stat.h>

namespace strandel {

namespace {

namespace ext = extent_record;

int64_t polylineBufferRecords(const DataSetRun& run)
{
    return std::min<int64_t>(int64_t{run.header.get(run.layout.header.polylineRecords)} - 1, kPolylineBufferRecords);
}

// The point file is opened whole for the write-back; its record count is its size.
bool openPointsForWriteBack(DataSetRun& run)
{
    struct stat status {};
    if (stat(run.paths.points.c_str(), &status) != 0) {
        showMessage(caption::kConnectPolylines, std::string(message::kCannotOpenFile) + run.paths.points);
        return false;
    }
    return run.points.open(run.paths.points, status.st_size / kPointSize, kPointSize, kExistingFileMode);
}

void storeTopology(DataSetRun& run, uint8_t* record, const uint8_t* extentAt, int32_t id)
{
    const PolylineLayout& layout = run.layout.polyline;
    const int32_t startLink = loadInt32(extentAt + ext::kStartLink);
    const int32_t endLink = loadInt32(extentAt + ext::kEndLink);
    layout.startKnot.store(record, loadInt32(extentAt + ext::kStartKnot));
    layout.endKnot.store(record, loadInt32(extentAt + ext::kEndKnot));
    layout.startLink.store(record, startLink);
    layout.endLink.store(record, endLink);
    run.polylines.markChanged();
    // An end that links to itself is alone at its knot: nothing leaves there.
    if (startLink == id || endLink == -id) {
        const Point shown = loadPoint(extentAt + (startLink != id ? ext::kLastPoint : ext::kFirstPoint));
        run.log.noExitForPolyline(id, shown.x, shown.y);
    }
}

// The inner points first: on a two-point line they are the ends again, and the
// snapped ends must win.
void storeSnappedEnds(PolylinePoints& points, const uint8_t* extentAt)
{
    const int32_t last = points.count() - 1;
    points.set(1, loadPoint(extentAt + ext::kSecondPoint));
    points.set(last - 1, loadPoint(extentAt + ext::kPenultimatePoint));
    points.set(0, loadPoint(extentAt + ext::kFirstPoint));
    points.set(last, loadPoint(extentAt + ext::kLastPoint));
}

// The polyline's points, without the redundant points the first pass found: they are
// removed from the file here, in the same steps.
PolylinePoints withoutRedundantPoints(DataSetRun& run, int64_t recordNumber, uint8_t*& record)
{
    const PolylineLayout& layout = run.layout.polyline;
    PolylinePoints points = PolylinePoints::fetch(run, recordNumber, record, layout.pointCount.load(record));
    if (points.isValid() && hasRedundantPoint(points)) {
        removeRedundantPoints(points, [](RedundantPoint, Point) {});
        layout.pointCount.store(record, points.count());
        run.polylines.markChanged();
        markPointsChanged(run);
    }
    return points;
}

void writeBackPolyline(DataSetRun& run, const uint8_t* extentAt)
{
    const int32_t id = loadInt32(extentAt + ext::kPolylineId);
    uint8_t* record = run.polylines.getHeld(id);
    if (record == nullptr) {
        showRecordFailure(message::kFailedPolyline);
        return;
    }
    PolylinePoints points = withoutRedundantPoints(run, id, record);
    storeTopology(run, record, extentAt, id);
    if (!points.isValid() || points.count() < 2) {
        showRecordFailure(message::kFailedPolyline);
        return;
    }
    storeSnappedEnds(points, extentAt);
    markPointsChanged(run);
}

// A polyline the first pass deleted: its id negated, after the redundant points that
// came before its deletion are removed.
void markDeleted(DataSetRun& run, int64_t recordNumber)
{
    uint8_t* record = run.polylines.getHeld(recordNumber);
    if (record == nullptr) {
        showRecordFailure(message::kFailedPolyline);
        return;
    }
    if (run.layout.polyline.pointCount.load(record) >= 2) {
        withoutRedundantPoints(run, recordNumber, record);
    }
    run.layout.polyline.id.store(record, static_cast<int32_t>(-recordNumber));
    run.polylines.markChanged();
}

} // namespace

bool writeBackPolylines(DataSetRun& run)
{
    if (!run.polylines.open(run.paths.polylines, polylineBufferRecords(run), run.layout.polyline.recordSize,
                            kExistingFileMode)) {
        return false;
    }
    if (!run.isTypeA() && !openPointsForWriteBack(run)) {
        return false;
    }
    // The deleted polylines are marked between the surviving ones, so that the sweep
    // stays in record order. The extents are read in runs: nothing else asks the
    // extent file for records here.
    auto deleted = run.deletedPolylines.cbegin();
    const auto markDeletedBefore = [&](int64_t recordNumber) {
        for (; deleted != run.deletedPolylines.cend() && *deleted < recordNumber; ++deleted) {
            markDeleted(run, *deleted);
        }
    };
    constexpr int64_t kExtentsPerRun = 4096;
    for (int64_t first = 1; first <= run.extentCount; first += kExtentsPerRun) {
        const int64_t count = std::min<int64_t>(kExtentsPerRun, run.extentCount - first + 1);
        const uint8_t* extents = run.extents.get(first, count);
        for (int64_t i = 0; i < count; ++i) {
            const uint8_t* extentAt = extents != nullptr ? extents + i * ext::kSize : run.extents.get(first + i);
            if (extentAt == nullptr) {
                showRecordFailure(message::kFailedExtentInWriteBack);
                continue;
            }
            markDeletedBefore(loadInt32(extentAt + ext::kPolylineId));
            writeBackPolyline(run, extentAt);
        }
    }
    markDeletedBefore(std::numeric_limits<int64_t>::max());
    run.polylines.close();
    run.points.close();
    run.extents.close();
    return true;
}

} // namespace strandel
