#include "ui/line_chart.h"

#include <algorithm>
#include <cmath>

namespace verdalis::ui {

namespace {

// Room above the highest point, so that it does not touch the frame.
inline constexpr double scaleHeadroom = 1.1;

} // namespace

double chartScaleTop(const LineChartData& data)
{
    double top = 0;
    for (const ChartLine& line : data.lines) {
        for (const double value : line.values) {
            if (std::isfinite(value)) {
                top = std::max(top, value);
            }
        }
    }
    for (const ValueBand& band : data.bands) {
        if (std::isfinite(band.upTo)) {
            top = std::max(top, band.upTo);
        }
    }
    return top > 0 ? top * scaleHeadroom : 1.0;
}

void LineChart::setData(LineChartData data)
{
    assign(data_, std::move(data), Property::ChartData);
}

} // namespace verdalis::ui
