// The figures of a sweep point, in the order every listing of a sweep shows
// them: the nitrogen flow and losses, then the four P components and the
// Total P Rating.
#pragma once

#include "whatif/input_sweep.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace verdalis::whatif {

struct SweepFigure {
    // For scripts ("total_n_lost") and for people ("Total N lost").
    std::string_view name;
    std::string_view title;
    // Empty where the point did not reach the figure.
    std::function<std::optional<float>(const SweepPoint&)> of;
};

const std::vector<SweepFigure>& sweepFigures();

// The point's rating word, or empty before the rating was reached.
std::string ratingWordOf(const SweepPoint& point);

} // namespace verdalis::whatif
