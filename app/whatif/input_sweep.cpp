#include "whatif/input_sweep.h"

#include "whatif/saved_inputs.h"

#include <cmath>

namespace verdalis::whatif {

namespace {

// The most points a sweep takes, so that a tiny step cannot run for hours.
inline constexpr size_t maxPoints = 100000;

} // namespace

std::vector<double> sweepValues(const SweepRange& range, std::string& problem)
{
    if (!std::isfinite(range.from) || !std::isfinite(range.to)) {
        problem = "From and To must be numbers";
        return {};
    }
    if (!std::isfinite(range.step) || range.step <= 0) {
        problem = "Step must be a number above 0";
        return {};
    }
    if (range.to < range.from) {
        problem = "To must not be below From";
        return {};
    }
    // Counted rather than accumulated, so 0.1 steps land on their values.
    const double intervals = std::floor((range.to - range.from) / range.step + 1e-9);
    if (intervals + 1 > static_cast<double>(maxPoints)) {
        problem = "Step gives more than " + std::to_string(maxPoints) + " points";
        return {};
    }
    std::vector<double> values;
    for (size_t index = 0; index <= static_cast<size_t>(intervals); ++index) {
        values.push_back(range.from + static_cast<double>(index) * range.step);
    }
    return values;
}

std::vector<SweepPoint> runSweep(assessment::TForm1& form, ui::BatchState& batch, SweepInput input,
                                 const std::vector<double>& values)
{
    SavedInputs saved(form, batch);
    // As a list run does: every problem of a point is collected as its
    // message, nobody is asked.
    const ui::BatchState::ListRun listRun(batch);
    std::vector<SweepPoint> points;
    points.reserve(values.size());
    for (const double value : values) {
        saved.restoreRecord();
        setInput(form, input, value);
        SweepPoint point{calculateCollecting(form, batch)};
        point.value = value;
        points.push_back(std::move(point));
    }
    return points;
}

} // namespace verdalis::whatif
