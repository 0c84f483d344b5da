/*
 * Turns sweep points into line-chart data. chartOf places one x value per point and draws one line
 * per style, finding each style's figure by name in sweepFigures. A figure a point did not reach
 * becomes NaN, and a line that no point reached is left out. The nitrogen and phosphorus charts
 * add titles, a unit or the rating bands, a mark for the on-screen value, and for the N rate the
 * rate where N applied meets N needed.
 */
#include "whatif/sweep_charts.h"

#include "whatif/sweep_figures.h"
#include "phosphorus/phosphorus_rating_chart.h"
#include "util/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace verdalis::whatif {

namespace {

inline constexpr Color currentColor{30, 30, 30};
inline constexpr Color meetsNeedColor{30, 130, 60};

// figure must equal the name of one of sweepFigures' entries; main marks the total line of a
// chart.
struct LineStyle {
    std::string_view figure; // as sweepFigures names it
    std::string_view label;
    Color color;
    bool main;
};

inline constexpr LineStyle nitrogenLines[] = {
    {"total_n_lost", "Total N lost", {170, 30, 30}, true},
    {"n_lost_surface", "Surface (runoff)", {200, 130, 40}, false},
    {"n_lost_after_bmps", "Subsurface after BMPs", {60, 100, 170}, false},
};

inline constexpr LineStyle phosphorusLines[] = {
    {"total_p_rating", "Total P Rating", {170, 30, 30}, true},
    {"particulate_p_index", "Particulate", {120, 80, 40}, false},
    {"soluble_p_index", "Soluble", {40, 110, 170}, false},
    {"leachate_p_index", "Leachate", {100, 60, 160}, false},
    {"source_p_index", "Source", {40, 140, 90}, false},
};

const SweepFigure& figureNamed(std::string_view name)
{
    const auto& figures = sweepFigures();
    return *std::find_if(figures.begin(), figures.end(), [name](const SweepFigure& f) { return f.name == name; });
}

// NaN keeps each line aligned with inputs while leaving a gap where a point has no value.
template <size_t N>
ui::LineChartData chartOf(SweepInput input, const std::vector<SweepPoint>& points, const LineStyle (&styles)[N])
{
    ui::LineChartData chart;
    chart.inputTitle = inputTitle(input);
    for (const SweepPoint& point : points) {
        chart.inputs.push_back(point.value);
    }
    for (const LineStyle& style : styles) {
        ui::ChartLine line{.label = std::string(style.label), .color = style.color, .values = {}, .main = style.main};
        const SweepFigure& figure = figureNamed(style.figure);
        bool reached = false;
        for (const SweepPoint& point : points) {
            const std::optional<float> value = figure.of(point);
            line.values.push_back(value ? double(*value) : std::numeric_limits<double>::quiet_NaN());
            reached = reached || value.has_value();
        }
        if (reached) {
            chart.lines.push_back(std::move(line));
        }
    }
    return chart;
}

// Draws no mark when the input has no current value.
void markCurrent(ui::LineChartData& chart, std::optional<double> current)
{
    if (current) {
        chart.marks.push_back({"now " + shortestDecimal(*current), *current, currentColor});
    }
}

} // namespace

// An input missing from the switch falls back to its command-line name.
std::string inputTitle(SweepInput input)
{
    switch (input) {
    case SweepInput::NRate: return "N rate (lbs of N/acre)";
    case SweepInput::SoilTestP: return "Surface soil test P (Mehlich 3P)";
    case SweepInput::Slope: return "Field slope";
    case SweepInput::BmpAcres: return "BMP acres affected";
    case SweepInput::SoilLoss: return "Soil loss (t/ac/yr)";
    }
    return std::string(inputName(input));
}

// Uses the first and last points that have nitrogen results, and takes the largest N needed among
// all such points. Applied 0 at rate 0 and 200 at rate 200 give a slope of 1, so a need of 150 is
// met at 0 + 150/1 = 150.
std::optional<double> rateMeetingNeed(const std::vector<SweepPoint>& points)
{
    const SweepPoint* first = nullptr;
    const SweepPoint* last = nullptr;
    double needed = 0;
    bool exceeded = false;
    for (const SweepPoint& point : points) {
        if (!point.nitrogen) {
            continue;
        }
        first = first != nullptr ? first : &point;
        last = &point;
        needed = std::max(needed, double(point.nitrogen->N_Needed_Field));
        exceeded = exceeded || point.nitrogen->N_Applied > point.nitrogen->N_Needed_Field;
    }
    // Returns nothing when no point applied more than was needed, when no point has nitrogen
    // results, or when the last such value is not above the first.
    if (!exceeded || first == nullptr || last->value <= first->value) {
        return std::nullopt;
    }
    // Below the crop's need the need is cut to what was applied, so only
    // the N applied, a straight line in the rate, tells where it is met.
    const double slope = (double(last->nitrogen->N_Applied) - first->nitrogen->N_Applied) / (last->value - first->value);
    // With a slope of zero or less, the applied N never climbs to the need.
    if (slope <= 0) {
        return std::nullopt;
    }
    return first->value + (needed - first->nitrogen->N_Applied) / slope;
}

ui::LineChartData nitrogenSweepChart(SweepInput input, const std::vector<SweepPoint>& points,
                                     std::optional<double> current)
{
    ui::LineChartData chart = chartOf(input, points, nitrogenLines);
    chart.title = "Total N lost against " + inputTitle(input);
    chart.unit = "lbs N/yr/field";
    markCurrent(chart, current);
    if (input == SweepInput::NRate) {
        // The label is rounded to one decimal place: 149.96 becomes 1499.6, then 1500, then 150.
        if (const std::optional<double> meets = rateMeetingNeed(points)) {
            chart.marks.push_back({"N applied = N needed at " + shortestDecimal(std::round(*meets * 10) / 10), *meets,
                                   meetsNeedColor});
        }
    }
    return chart;
}

ui::LineChartData phosphorusSweepChart(SweepInput input, const std::vector<SweepPoint>& points,
                                       std::optional<double> current)
{
    ui::LineChartData chart = chartOf(input, points, phosphorusLines);
    chart.title = "Total P Rating against " + inputTitle(input);
    chart.bands = phosphorus::ratingChartBands();
    markCurrent(chart, current);
    return chart;
}

} // namespace verdalis::whatif
