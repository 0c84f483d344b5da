// The phosphorus rating as a bar chart: the four component indexes and the
// Total P Rating on one axis, divided into the rating's bands.
#pragma once

#include "assessment/assessment_record.h"
#include "ui/bar_chart.h"

#include <vector>

namespace verdalis::phosphorus {

// The rating's Low, Medium, High and Very High bands of the value axis.
std::vector<ui::ValueBand> ratingChartBands();

// Empty while the rating has not been reached.
ui::BarChartData phosphorusRatingChart(const assessment::PhosphorusResults& results);

} // namespace verdalis::phosphorus
