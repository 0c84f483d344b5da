/*
 * Draws a line chart into any rectangle, dividing it from top to bottom into the title, the plot
 * with value labels to its left, input labels and the axis title under it, and the legend at the
 * bottom. paintLineChart settles one Axes first (the input range from the first and last inputs, a
 * round value step and a top that is a whole number of steps). Every helper maps through that
 * Axes, so bands, ticks, lines and marks line up. The drawing order puts bands under the axes and
 * lines, and marks over the lines. The widget and the image rendering both call the same function.
 */
#include "gui/line_chart_widget.h"

#include "gui/chart_image.h"
#include "gui/qt_text.h"
#include "util/number_format.h"
#include "util/number_text.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace verdalis::gui {

namespace {

// The value axis is divided into about this many steps.
inline constexpr int valueTicks = 5;
// At most this many inputs get a tick and a label.
inline constexpr int mostInputTicks = 10;
inline constexpr qreal bandAlpha = 0.3;
inline constexpr qreal pointRadius = 2.5;

// Where values and inputs land in the plot.
struct Axes {
    QRectF plot;
    double firstInput = 0;
    double lastInput = 1;
    double valueTop = 1;
    double valueStep = 1;

    qreal x(double input) const
    {
        // A linear map across the plot; paintLineChart makes lastInput exceed firstInput so the
        // width is never divided by zero.
        return plot.left() + plot.width() * (input - firstInput) / (lastInput - firstInput);
    }
    // Values are clamped to 0 through valueTop, so a value off the scale sits on the plot's edge;
    // y grows downward, so 0 is at the bottom.
    qreal y(double value) const { return plot.bottom() - plot.height() * std::clamp(value, 0.0, valueTop) / valueTop; }
};

QString numberText(double value)
{
    // Whole numbers stay whole (with thousands separators); others keep two
    // decimals at most.
    if (std::abs(value - std::round(value)) < 1e-9) {
        return toQt(formatNumber("###,###,##0", value));
    }
    return toQt(shortestDecimal(std::round(value * 100) / 100));
}

// A round step (1, 2, 2.5 or 5 times a power of ten) that divides the axis
// up to at least top into about valueTicks parts.
double roundStep(double top)
{
    // For example, a top of 37 gives rough 7.4 and power 1; every factor falls short of 7.4, so
    // the step is 10.
    const double rough = top / valueTicks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
        if (factor * power >= rough) {
            return factor * power;
        }
    }
    return 10 * power;
}

void paintBands(QPainter& painter, const Axes& axes, const ui::LineChartData& chart)
{
    double lower = 0;
    for (const ui::ValueBand& band : chart.bands) {
        // Bands stack in list order: each strip runs from where the previous band ended up to its
        // own upTo, capped at the scale's top, and a band not above the previous end draws
        // nothing.
        const double upper = std::min(band.upTo, axes.valueTop);
        if (upper <= lower) {
            continue;
        }
        const QRectF strip(axes.plot.left(), axes.y(upper), axes.plot.width(), axes.y(lower) - axes.y(upper));
        QColor shade = toQColor(band.color);
        shade.setAlphaF(bandAlpha);
        painter.fillRect(strip, shade);
        painter.setPen(Qt::darkGray);
        painter.drawText(strip.adjusted(4, 2, -4, -2), Qt::AlignRight | Qt::AlignTop, toQt(band.label));
        lower = upper;
    }
}

void paintAxes(QPainter& painter, const Axes& axes, const ui::LineChartData& chart)
{
    const QFontMetricsF metrics(painter.font());
    painter.setPen(Qt::darkGray);
    painter.drawRect(axes.plot);
    // lround guards against the quotient landing just under a whole number; a top of 40 with step
    // 10 gives ticks at 0, 10, 20, 30 and 40.
    const int ticks = static_cast<int>(std::lround(axes.valueTop / axes.valueStep));
    for (int tick = 0; tick <= ticks; ++tick) {
        const double value = axes.valueStep * tick;
        const qreal y = axes.y(value);
        painter.drawLine(QPointF(axes.plot.left() - 3, y), QPointF(axes.plot.left(), y));
        painter.drawText(QRectF(0, y - metrics.height() / 2, axes.plot.left() - 5, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, numberText(value));
    }
    // The stride is rounded up: 23 inputs give a stride of 3, labelling inputs 0, 3, up to 21,
    // which is eight ticks.
    const size_t every = (chart.inputs.size() + mostInputTicks - 1) / mostInputTicks;
    for (size_t index = 0; index < chart.inputs.size(); index += std::max<size_t>(every, 1)) {
        const qreal x = axes.x(chart.inputs[index]);
        painter.drawLine(QPointF(x, axes.plot.bottom()), QPointF(x, axes.plot.bottom() + 3));
        const QString text = numberText(chart.inputs[index]);
        const qreal width = metrics.horizontalAdvance(text) + 4;
        painter.drawText(QRectF(x - width / 2, axes.plot.bottom() + 4, width, metrics.height()), Qt::AlignCenter,
                         text);
    }
    QString inputTitle = toQt(chart.inputTitle);
    if (!chart.unit.empty()) {
        inputTitle += QString("   (values in %1)").arg(toQt(chart.unit));
    }
    // The title sits one text row below the input labels.
    painter.drawText(QRectF(axes.plot.left(), axes.plot.bottom() + 4 + metrics.height(), axes.plot.width(),
                            metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, inputTitle);
}

void paintLine(QPainter& painter, const Axes& axes, const std::vector<double>& inputs, const ui::ChartLine& line)
{
    // The main line is drawn thicker; the brush fills the point dots.
    QPen pen(toQColor(line.color), line.main ? 3 : 1.5);
    painter.setPen(pen);
    painter.setBrush(toQColor(line.color));
    QPainterPath path;
    bool drawing = false;
    // Only indexes present in both inputs and values are drawn; any extra entries in either are
    // ignored.
    for (size_t index = 0; index < inputs.size() && index < line.values.size(); ++index) {
        if (!std::isfinite(line.values[index])) {
            drawing = false; // a point that could not be calculated breaks the line
            continue;
        }
        const QPointF point(axes.x(inputs[index]), axes.y(line.values[index]));
        if (drawing) {
            path.lineTo(point);
        } else {
            path.moveTo(point);
            drawing = true;
        }
        painter.drawEllipse(point, pointRadius, pointRadius);
    }
    // The brush is cleared so the path is stroked, not filled.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void paintMarks(QPainter& painter, const Axes& axes, const ui::LineChartData& chart)
{
    const QFontMetricsF metrics(painter.font());
    qreal labelTop = axes.plot.top() + 2;
    for (const ui::ChartMark& mark : chart.marks) {
        // Marks outside the input range are skipped rather than drawn at the edge.
        if (mark.at < axes.firstInput || mark.at > axes.lastInput) {
            continue;
        }
        const qreal x = axes.x(mark.at);
        painter.setPen(QPen(toQColor(mark.color), 2, Qt::DashLine));
        painter.drawLine(QPointF(x, axes.plot.top()), QPointF(x, axes.plot.bottom()));
        // The label beside its line, inside the plot; later marks' labels
        // go lower so that they do not cover each other.
        const QString label = toQt(mark.label);
        const qreal width = metrics.horizontalAdvance(label) + 6;
        // The label goes right of its line unless it would cross the plot's right edge, in which
        // case it goes left.
        const qreal left = x + width + 2 <= axes.plot.right() ? x + 2 : x - width - 2;
        painter.drawText(QRectF(left, labelTop, width, metrics.height()), Qt::AlignCenter, label);
        labelTop += metrics.height();
    }
}

// The legend: a swatch and the label of each line, in rows under the plot.
void paintLegend(QPainter& painter, const QRectF& box, const ui::LineChartData& chart)
{
    const QFontMetricsF metrics(painter.font());
    qreal x = box.left();
    qreal y = box.top();
    for (const ui::ChartLine& line : chart.lines) {
        const QString label = toQt(line.label);
        // A swatch one line-height long, half a height of gap, the text, then one height of space
        // before the next entry.
        const qreal width = metrics.height() * 1.5 + metrics.horizontalAdvance(label) + metrics.height();
        // An entry wraps only when it is not first in its row, so a label wider than the box still
        // gets a row of its own.
        if (x > box.left() && x + width > box.right()) {
            x = box.left();
            y += metrics.height();
        }
        painter.setPen(QPen(toQColor(line.color), line.main ? 3 : 2));
        const qreal middle = y + metrics.height() / 2;
        painter.drawLine(QPointF(x, middle), QPointF(x + metrics.height(), middle));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x + metrics.height() * 1.5, y, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         label);
        x += width;
    }
}

int legendRows(const QFontMetricsF& metrics, qreal width, const ui::LineChartData& chart)
{
    int rows = 1;
    qreal x = 0;
    for (const ui::ChartLine& line : chart.lines) {
        // Uses the same widths as paintLegend (1.5 plus 1 height around the text) and the same
        // wrapping, so the room kept here matches the rows painted there; there is always at least
        // one row.
        const qreal needed = metrics.height() * 2.5 + metrics.horizontalAdvance(toQt(line.label));
        if (x > 0 && x + needed > width) {
            ++rows;
            x = 0;
        }
        x += needed;
    }
    return rows;
}

} // namespace

void paintLineChart(QPainter& painter, const QRectF& area, const ui::LineChartData& chart)
{
    // Every return path restores, so the caller's painter state comes back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(painter.font());
    QRectF rest = area;
    if (!chart.title.empty()) {
        painter.setPen(Qt::black);
        painter.drawText(rest, Qt::AlignHCenter | Qt::AlignTop, toQt(chart.title));
        rest.setTop(rest.top() + metrics.height() * 1.4);
    }
    // With no data the title is still drawn, but nothing else is.
    if (chart.empty()) {
        painter.restore();
        return;
    }
    Axes axes;
    axes.firstInput = chart.inputs.front();
    axes.lastInput = chart.inputs.back();
    // A single input or a falling range is widened by one on each side, so one input at 5 spans 4
    // to 6 and sits in the middle.
    if (axes.lastInput <= axes.firstInput) {
        axes.firstInput -= 1;
        axes.lastInput += 1;
    }
    axes.valueStep = roundStep(ui::chartScaleTop(chart));
    // The top is rounded up to whole steps; the 1e-9 keeps a top already on a step where it is, so
    // 40 with step 10 stays 40 instead of becoming 50.
    axes.valueTop = axes.valueStep * std::ceil(ui::chartScaleTop(chart) / axes.valueStep - 1e-9);
    qreal valueLabels = 0;
    // The widest value label sets the left margin; the half-step slack lets the loop reach
    // valueTop despite rounding.
    for (double value = 0; value <= axes.valueTop + axes.valueStep / 2; value += axes.valueStep) {
        valueLabels = std::max(valueLabels, metrics.horizontalAdvance(numberText(value)) + 10);
    }
    const qreal legendHeight = legendRows(metrics, rest.width(), chart) * metrics.height();
    // Below the plot: a row of input labels, a row for the input title, 8 pixels of gaps, and the
    // legend.
    const qreal below = 2 * metrics.height() + 8 + legendHeight;
    // The last input's label is centred on the plot's right edge, so half of it needs room to the
    // right.
    const qreal inputLabelRoom = metrics.horizontalAdvance(numberText(axes.lastInput)) / 2 + 4;
    axes.plot = QRectF(rest.left() + valueLabels, rest.top() + 2, rest.width() - valueLabels - inputLabelRoom,
                       rest.height() - below - 2);
    // An area too small for a plot gets only the title.
    if (axes.plot.width() <= 0 || axes.plot.height() <= 0) {
        painter.restore();
        return;
    }
    paintBands(painter, axes, chart);
    paintAxes(painter, axes, chart);
    for (const ui::ChartLine& line : chart.lines) {
        paintLine(painter, axes, chart.inputs, line);
    }
    paintMarks(painter, axes, chart);
    paintLegend(painter, QRectF(rest.left(), rest.bottom() - legendHeight, rest.width(), legendHeight), chart);
    painter.restore();
}

QImage renderLineChart(const ui::LineChartData& chart, QSize size)
{
    return renderChartImage(size,
                            [&chart](QPainter& painter, const QRectF& area) { paintLineChart(painter, area, chart); });
}

void LineChartWidget::setData(ui::LineChartData chart)
{
    chart_ = std::move(chart);
    update();
}

void LineChartWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // A 4-pixel white margin is left around the chart.
    paintLineChart(painter, QRectF(rect()).adjusted(4, 4, -4, -4), chart_);
}

} // namespace verdalis::gui
