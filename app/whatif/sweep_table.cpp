/*
 * Keeps a sweep's points and serves them to a read-only grid, one row per point. The columns are
 * the input's value, then one per entry of sweepFigures(), then the rating word and the failure
 * reason. columnName and cellText both place these columns by the figure count, so they stay in
 * step if figures are added. show must run before the grid reads the table, and it also picks the
 * row the grid starts on.
 */
#include "whatif/sweep_table.h"

#include "whatif/sweep_figures.h"
#include "util/number_format.h"
#include "util/number_text.h"

#include <cmath>

namespace verdalis::whatif {

namespace {

// After the input's column and the figures.
inline constexpr int trailingColumns = 2; // the rating word, the reason a point failed

} // namespace

void SweepTable::show(SweepInput input, std::vector<SweepPoint> points, std::optional<double> current)
{
    input_ = input;
    points_ = std::move(points);
    current_ = current;
    // The row of the value on screen is the one the grid shows selected.
    currentRow_ = points_.empty() ? -1 : 0;
    // The last point within tolerance of the value on screen wins; with no match the first row
    // stays selected.
    for (size_t row = 0; row < points_.size(); ++row) {
        if (isCurrent(points_[row])) {
            currentRow_ = static_cast<int>(row);
        }
    }
}

bool SweepTable::isCurrent(const SweepPoint& point) const
{
    // A point within 1e-9 of the value on screen counts as current, so a computed 100.0000000001
    // still matches 100; with no current value, no point matches.
    return current_ && std::abs(*current_ - point.value) < 1e-9;
}

int SweepTable::rowCount() const
{
    return static_cast<int>(points_.size());
}

int SweepTable::columnCount() const
{
    // With, say, 6 figures this is 1 + 6 + 2 = 9; with no points it is 0, so an empty sweep shows
    // no headings either.
    return points_.empty() ? 0 : 1 + static_cast<int>(sweepFigures().size()) + trailingColumns;
}

std::string SweepTable::columnName(int column) const
{
    const int figures = static_cast<int>(sweepFigures().size());
    if (column == 0) {
        return std::string(inputName(input_));
    }
    if (column <= figures) {
        return std::string(sweepFigures()[static_cast<size_t>(column - 1)].title);
    }
    // Column figures + 1 is the rating word, and every column after it is named as the failure
    // column.
    return column == figures + 1 ? "P rating" : "Not calculated because";
}

std::string SweepTable::cellText(int row, int column) const
{
    // Cells outside the table give empty text instead of reading past points_.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return {};
    }
    const SweepPoint& point = points_[static_cast<size_t>(row)];
    const int figures = static_cast<int>(sweepFigures().size());
    if (column == 0) {
        return shortestDecimal(point.value) + (isCurrent(point) ? " (now)" : "");
    }
    if (column <= figures) {
        const std::optional<float> figure = sweepFigures()[static_cast<size_t>(column - 1)].of(point);
        // A figure the point did not reach shows as an empty cell.
        return figure ? shortestSingleDecimal(*figure) : std::string();
    }
    return column == figures + 1 ? ratingWordOf(point) : point.failure;
}

bool SweepTable::setCellText(int, int, const std::string&)
{
    return false; // the figures are calculated, not entered
}

} // namespace verdalis::whatif
