/*
 * Joins one data set by reading its header, running the joining steps on its component files and
 * storing the knot count back into the header. joinDataSet finds the line type from the header
 * name and resolves every component path next to the header. It then reads the header and runs
 * join, whose steps are chained so that each runs only if the one before it succeeded: clean the
 * polylines, sort the ends, build the knots, then write the polylines back. It returns 1 on
 * success and 0 after any failure, which has already been shown as a message.
 */
#include "join_data_set.h"

#include "data_set_files.h"
#include "data_set_run.h"
#include "joining_steps.h"
#include "messages.h"

#include <algorithm>

namespace strandel {

namespace {

// The point files are read forward polyline by polyline through this many records.
constexpr int64_t kFirstPassPointBufferRecords = 32767;

// Each path is the header path with that component's extension, then resolved. The point path
// stays empty unless the type is B.
DataSetPaths componentPaths(const std::string& headerPath, const DataSetLayout& layout)
{
    const auto component = [&](std::string_view extension) {
        return resolveFile(withExtension(headerPath, extension));
    };
    return {.header = headerPath,
            .polylines = component(layout.polylineExtension),
            .points = layout.type == LineType::B ? component(kPointExtension) : std::string(),
            .ends = component(kEndExtension),
            .extents = component(kExtentExtension),
            .knots = component(layout.knotExtension)};
}

bool openFirstPassFiles(DataSetRun& run)
{
    const int64_t polylineRecords = run.header.get(run.layout.header.polylineRecords);
    const int64_t polylineCount = run.header.get(run.layout.header.polylineCount);
    // The polyline buffer holds one record fewer than the header's polyline record count, capped
    // at kPolylineBufferRecords; for example, 10 records gives a buffer of 9.
    if (!run.polylines.open(run.paths.polylines, std::min<int64_t>(polylineRecords - 1, kPolylineBufferRecords),
                            run.layout.polyline.recordSize, kExistingFileMode)) {
        return false;
    }
    if (!run.isTypeA() &&
        !run.points.open(run.paths.points, kFirstPassPointBufferRecords, kPointSize, kExistingFileMode)) {
        return false;
    }
    // The end and extent files are opened emptied because the first pass writes them afresh. The
    // extent file is given room for polylineCount records.
    return run.ends.openEmptied(run.paths.ends, end_record::kSize) &&
           run.extents.openEmptied(run.paths.extents, polylineCount, extent_record::kSize);
}

bool readHeader(DataSetRun& run)
{
    // Unreadable, and any result not listed, falls through to the shared unable-to-read message
    // after the switch.
    switch (run.header.read(run.paths.header, run.layout)) {
    case DataSetHeader::ReadResult::Read:
        return true;
    case DataSetHeader::ReadResult::NotFound:
        showMessage(caption::kConnectPolylines, std::string(message::kFileNotFound) + run.name);
        return false;
    case DataSetHeader::ReadResult::Unreadable:
        break;
    }
    showMessage(caption::kConnectPolylines, std::string(message::kUnableToRead) + run.name);
    return false;
}

// The end file as the first pass wrote it, read back whole for the sort.
bool sortWrittenEnds(DataSetRun& run, SortedEnds& sorted)
{
    // A failed close is reported but does not stop the run: the sort still tries to read the file
    // back.
    if (!run.ends.close()) {
        showRecordFailure(message::kFailedEndRecord);
    }
    RecordFile ends;
    if (!ends.open(run.paths.ends, 1, end_record::kSize, kReadOnlyFileMode)) {
        showRecordFailure(message::kFailedSortedEnds);
        return false;
    }
    return sortEndsByX(ends, sorted);
}

// The sorted ends live only here: their memory is given back before the write-back
// maps the point file whole.
bool sortAndBuildKnots(DataSetRun& run)
{
    SortedEnds sorted;
    if (!sortWrittenEnds(run, sorted)) {
        return false;
    }
    // The knot file is opened only after the sort has succeeded. A failed close after the build is
    // reported but still counts as success.
    if (!run.knots.openEmptied(run.paths.knots, run.layout.knot.recordSize) || !buildKnots(run, sorted)) {
        return false;
    }
    if (!run.knots.close()) {
        showRecordFailure(message::kFailedKnotInit);
    }
    return true;
}

bool join(DataSetRun& run)
{
    return openFirstPassFiles(run) && cleanPolylines(run) && sortAndBuildKnots(run) && writeBackPolylines(run);
}

} // namespace

int32_t joinDataSet(const std::string& headerName, float toleranceSquared, RunLog& log, int64_t& knotTotal)
{
    const auto type = lineTypeOfHeader(headerName);
    if (!type) {
        showMessage(caption::kConnectPolylines, std::string(message::kUnknownFileType) + headerName);
        return 0;
    }
    const DataSetLayout& layout = layoutOf(*type);
    const std::string headerPath = resolveFile(toSystemPath(headerName));
    DataSetRun run(layout, headerName, componentPaths(headerPath, layout), log, toleranceSquared);
    if (!readHeader(run)) {
        return 0;
    }
    log.startDataSet(headerName, layout, run.header.coordinateBound());
    if (!join(run)) {
        return 0;
    }
    // The knot count is stored only after a complete join. knotTotal grows even if the header
    // write that follows fails.
    run.header.set(layout.header.knotCount, run.knotCount);
    run.header.set(layout.header.knotCountPlusOne, run.knotCount + 1);
    knotTotal += run.knotCount;
    if (!run.header.write()) {
        showMessage(caption::kConnectPolylines, std::string(message::kCannotOpenForWriting) + headerName);
        return 0;
    }
    return 1;
}

} // namespace strandel
