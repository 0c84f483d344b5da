// A line chart: figures against the values of one input, a line for each
// figure, over labelled bands of the value axis (a rating's Low, Medium,
// High ... ranges, shaded across the plot), with upright marks at chosen
// input values (the value on screen, a threshold). The chart holds data
// only; a front end draws it.
#pragma once

#include "richtext/color.h"
#include "ui/bar_chart.h"
#include "ui/control.h"

#include <string>
#include <vector>

namespace verdalis::ui {

struct ChartLine {
    std::string label;
    Color color = colors::navy;
    // One per input value of the chart; NaN where the figure has none.
    std::vector<double> values;
    // Drawn thicker: the line the others are parts of.
    bool main = false;

    friend bool operator==(const ChartLine&, const ChartLine&) = default;
};

struct ChartMark {
    std::string label;
    double at = 0;
    Color color = colors::black;

    friend bool operator==(const ChartMark&, const ChartMark&) = default;
};

struct LineChartData {
    std::string title;
    // The input along the horizontal axis ("N rate (lbs/acre)").
    std::string inputTitle;
    // The unit of the value axis ("lbs").
    std::string unit;
    // Ascending.
    std::vector<double> inputs;
    std::vector<ChartLine> lines;
    std::vector<ValueBand> bands;
    std::vector<ChartMark> marks;

    bool empty() const { return inputs.empty() || lines.empty(); }
    friend bool operator==(const LineChartData&, const LineChartData&) = default;
};

// The top of the value axis: the largest value or closed band limit, with a
// little headroom, and 1 when nothing is above 0. Values below 0 are drawn
// at 0.
double chartScaleTop(const LineChartData& data);

class LineChart : public Control {
public:
    explicit LineChart(std::string name) : Control(ControlKind::LineChart, std::move(name)) {}

    const LineChartData& data() const { return data_; }
    void setData(LineChartData data);
    void clear() { setData({}); }

private:
    LineChartData data_;
};

} // namespace verdalis::ui
