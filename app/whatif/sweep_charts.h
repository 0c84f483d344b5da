// A sweep drawn as two line charts against the varied input: total N lost
// with its surface and subsurface parts, and the Total P Rating with its
// four components over the rating's bands; each with the value the input
// has on screen marked, and the N rate chart with the rate at which the N
// applied equals the N the crop needs.
#pragma once

#include "whatif/input_sweep.h"
#include "ui/line_chart.h"

#include <optional>
#include <vector>

namespace verdalis::whatif {

// The input's title with its unit ("N rate (lbs N/acre)").
std::string inputTitle(SweepInput input);

// Where the N applied, straight in the N rate, reaches the N the crop needs;
// nothing when no point applied more than was needed.
std::optional<double> rateMeetingNeed(const std::vector<SweepPoint>& points);

ui::LineChartData nitrogenSweepChart(SweepInput input, const std::vector<SweepPoint>& points,
                                     std::optional<double> current);
ui::LineChartData phosphorusSweepChart(SweepInput input, const std::vector<SweepPoint>& points,
                                       std::optional<double> current);

} // namespace verdalis::whatif
