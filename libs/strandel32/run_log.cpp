#include "run_log.h"

#include <charconv>

namespace strandel {

namespace {

constexpr float kFineCoordinateBound = 100000.0F;
constexpr int kFineDecimals = 5;
constexpr int kCoarseDecimals = 1;

} // namespace

RunLog::RunLog(const char* fileName)
    : file_(fileName != nullptr ? std::fopen(fileName, "w") : nullptr)
{
}

RunLog::~RunLog()
{
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void RunLog::startDataSet(std::string_view headerName, const DataSetLayout& layout, float coordinateBound)
{
    headerName_ = headerName;
    layout_ = &layout;
    decimals_ = coordinateBound <= kFineCoordinateBound ? kFineDecimals : kCoarseDecimals;
}

void RunLog::removedSecondPoint(int32_t id, float x, float y)
{
    writeLine(id, ",  Removed Redundant Second Point.", x, y, "\n");
}

void RunLog::removedPenultimatePoint(int32_t id, float x, float y)
{
    writeLine(id, ",  Removed Redundant Penultimate Point.", x, y, layout_->penultimateLineEnd);
}

void RunLog::tooManyLinesToNode(int32_t link, float x, float y)
{
    writeLine(link, ",  Too Many Lines to Node.", x, y, " \n");
}

void RunLog::duplicateExitAngle(int32_t firstId, int32_t secondId, float x, float y)
{
    writeLine(firstId, layout_->duplicateAngleEvent, x, y, ", " + std::to_string(secondId) + "\n");
}

void RunLog::noExitForPolyline(int32_t id, float x, float y)
{
    writeLine(id, ",  No Exit for Polyline.", x, y, "\n");
}

// A large data set logs a line for many of its polylines: the line is put together in
// one reused buffer, its numbers written in place.
void RunLog::writeLine(int32_t number, std::string_view event, float x, float y, std::string_view tail)
{
    if (file_ == nullptr) {
        return;
    }
    line_.assign(headerName_).append(", ");
    appendNumber(number);
    line_.append(event).append(", ");
    appendCoordinate(x);
    line_.append(", ");
    appendCoordinate(y);
    line_.append(tail);
    std::fwrite(line_.data(), 1, line_.size(), file_);
}

void RunLog::appendNumber(int32_t number)
{
    char text[16];
    const auto [end, error] = std::to_chars(text, text + sizeof text, number);
    line_.append(text, end);
}

void RunLog::appendCoordinate(float value)
{
    // Adding zero turns -0 into 0: only negative values carry a "-". Fixed notation with
    // a precision writes exactly what printf's "%.*f" writes.
    const double shown = static_cast<double>(value) + 0.0;
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, shown, std::chars_format::fixed, decimals_);
    line_.append(error == std::errc{} ? std::string_view(text, static_cast<size_t>(end - text)) : "nan");
}

} // namespace strandel
