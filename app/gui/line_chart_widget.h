// Draws a line chart of the control model: each figure as a line against
// the input values, over the shaded bands of the value axis, with the marks
// as upright dashed lines, and a legend of the lines below. The same
// drawing serves the What-if tab's widgets and the charts of the PDF report.
#pragma once

#include "ui/line_chart.h"

#include <QImage>
#include <QWidget>

class QPainter;

namespace verdalis::gui {

// Draws the chart into the rectangle (in the painter's coordinates).
void paintLineChart(QPainter& painter, const QRectF& area, const ui::LineChartData& chart);

// The chart drawn on a white image of the size.
QImage renderLineChart(const ui::LineChartData& chart, QSize size);

class LineChartWidget : public QWidget {
public:
    explicit LineChartWidget(QWidget* parent) : QWidget(parent) {}

    const ui::LineChartData& data() const { return chart_; }
    void setData(ui::LineChartData chart);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ui::LineChartData chart_;
};

} // namespace verdalis::gui
