/*
 * Draws a horizontal bar chart with QPainter: an optional centred title, a row of band labels
 * above the plot, shaded band columns across the plot, then one row per bar with its label, its
 * bar and its value. paintBarChart does all the drawing inside a given rectangle, so the on-screen
 * BarChartWidget and the printable image from renderBarChart share it. The widget keeps its own
 * copy of the data and repaints from it. Each step takes its strip off the top of the rectangle
 * that is left, and bar lengths and band edges are values divided by the chart's scale top, times
 * the plot's width.
 */
#include "gui/bar_chart_widget.h"

#include "gui/chart_image.h"
#include "gui/qt_text.h"
#include "util/number_format.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace verdalis::gui {

namespace {

inline constexpr std::string_view valuePattern = "###,###,##0";
// Shares of the chart's width: the labels, and the room after the longest
// bar for its value.
inline constexpr qreal labelShare = 0.32;
// The label column is never wider than this share of the chart, however long a label is.
inline constexpr qreal maximumLabelShare = 0.45;
inline constexpr qreal valueShare = 0.16;
// Each bar fills this part of its row's height, centred, which leaves a gap between rows.
inline constexpr qreal barShareOfRow = 0.7;
// Bands are filled with their colour at this opacity.
inline constexpr qreal bandAlpha = 0.35;

QString valueText(const ui::ChartBar& bar, const std::string& unit)
{
    // A negative value is shown as 0, like its bar. The unit follows after a space when there is
    // one.
    std::string text = formatNumber(valuePattern, std::max(bar.value, 0.0));
    if (!unit.empty()) {
        text += " " + unit;
    }
    return toQt(text);
}

double bandLower(const ui::BarChartData& chart, size_t index)
{
    // Bands are consecutive: the first starts at 0, and each later one starts where the one before
    // it ended.
    return index == 0 ? 0.0 : chart.bands[index - 1].upTo;
}

// A band's label, centred over its band; a label wider than its band stays
// whole inside the chart's area.
struct BandLabel {
    QString text;
    QRectF box;
    // 0 for the first line of band labels, 1 for the second.
    int line = 0;
};

// The band labels above the plot: on one line where they fit side by side,
// a label that would run into the one before it on a second line.
std::vector<BandLabel> placeBandLabels(const QFontMetricsF& metrics, qreal plotLeft, qreal plotWidth,
                                       const QRectF& area, const ui::BarChartData& chart, double scaleTop)
{
    std::vector<BandLabel> labels;
    // The right end of the last label placed on each line. Only the first line's end decides which
    // line a label goes on.
    qreal lineEnds[2] = {area.left(), area.left()};
    for (size_t index = 0; index < chart.bands.size(); ++index) {
        const double lower = bandLower(chart, index);
        // A band is cut at the scale top. It is skipped when that leaves it empty, so a band
        // wholly above the scale, or one not above the band before it, draws nothing.
        const double upper = std::min(chart.bands[index].upTo, scaleTop);
        if (upper <= lower) {
            continue;
        }
        const QString text = toQt(chart.bands[index].label);
        // Example: with the plot starting at 100, 200 wide, and a scale top of 20, the band 0–10
        // centres at 150 and the band 10–20 at 250.
        const qreal centre = plotLeft + plotWidth * (lower + upper) / 2 / scaleTop;
        const qreal width = metrics.horizontalAdvance(text) + 4;
        // Four pixels of padding are added. The label is clamped inside the chart's area, and a
        // label wider than the area starts at its left edge.
        const qreal left = std::clamp(centre - width / 2, area.left(), std::max(area.left(), area.right() - width));
        // Example: the first label spans 120–180. A next label starting at 170 takes the second
        // line, while one starting at 185 stays on the first. A second-line label leaves the first
        // line's end unchanged.
        const int line = left < lineEnds[0] ? 1 : 0;
        lineEnds[line] = left + width;
        // The box's top is 0; the caller moves it into the strip below the title.
        labels.push_back({text, QRectF(left, 0, width, metrics.height()), line});
    }
    return labels;
}

// The bands as shaded columns of the plot.
void paintBands(QPainter& painter, const QRectF& plot, const ui::BarChartData& chart, double scaleTop)
{
    for (size_t index = 0; index < chart.bands.size(); ++index) {
        const double lower = bandLower(chart, index);
        const double upper = std::min(chart.bands[index].upTo, scaleTop);
        if (upper <= lower) {
            continue;
        }
        const qreal left = plot.left() + plot.width() * lower / scaleTop;
        const qreal right = plot.left() + plot.width() * upper / scaleTop;
        QColor shade = toQColor(chart.bands[index].color);
        shade.setAlphaF(bandAlpha);
        painter.fillRect(QRectF(left, plot.top(), right - left, plot.height()), shade);
    }
}

} // namespace

void paintBarChart(QPainter& painter, const QRectF& area, const ui::BarChartData& chart)
{
    // The saved painter state is restored on both ways out.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(painter.font());
    QRectF rest = area;
    if (!chart.title.empty()) {
        painter.setPen(Qt::black);
        painter.drawText(rest, Qt::AlignHCenter | Qt::AlignTop, toQt(chart.title));
        // The title takes 1.4 text lines.
        rest.setTop(rest.top() + metrics.height() * 1.4);
    }
    // Without bars, or with no room left under the title, only the title is drawn.
    if (chart.bars.empty() || rest.height() <= 0) {
        painter.restore();
        return;
    }
    const double scaleTop = ui::chartScaleTop(chart);
    // The bar labels' column holds the widest label whole, up to a limit.
    qreal widestLabel = 0;
    for (const ui::ChartBar& bar : chart.bars) {
        widestLabel = std::max(widestLabel, metrics.horizontalAdvance(toQt(bar.label)) + 8);
    }
    // Example: a chart 1000 pixels wide keeps its label column between 320 and 450. With labels at
    // most 312 wide (plus 8 of padding) the column is 320, and the plot is 840 − 320 = 520 wide.
    const qreal labelWidth = std::clamp(widestLabel, rest.width() * labelShare, rest.width() * maximumLabelShare);
    const qreal plotWidth = rest.width() * (1 - valueShare) - labelWidth;
    const std::vector<BandLabel> bandLabels =
        placeBandLabels(metrics, rest.left() + labelWidth, plotWidth, area, chart, scaleTop);
    // Two lines when any label went to the second line, one when there are labels at all, none
    // otherwise.
    const int bandLines = std::ranges::any_of(bandLabels, [](const BandLabel& label) { return label.line > 0; })
                              ? 2
                              : static_cast<int>(!bandLabels.empty());
    painter.setPen(Qt::darkGray);
    for (const BandLabel& label : bandLabels) {
        painter.drawText(label.box.translated(0, rest.top() + metrics.height() * label.line), Qt::AlignHCenter,
                         label.text);
    }
    rest.setTop(rest.top() + metrics.height() * bandLines);
    // The plot starts right of the labels and takes all the height left below the band labels.
    const QRectF plot(rest.left() + labelWidth, rest.top(), plotWidth, rest.height());
    paintBands(painter, plot, chart, scaleTop);

    // bars is not empty here, so this divides by at least 1.
    const qreal rowHeight = rest.height() / static_cast<qreal>(chart.bars.size());
    for (size_t index = 0; index < chart.bars.size(); ++index) {
        const ui::ChartBar& bar = chart.bars[index];
        const qreal top = rest.top() + rowHeight * static_cast<qreal>(index);
        const QRectF labelBox(rest.left(), top, labelWidth - 6, rowHeight);
        painter.setPen(Qt::black);
        painter.drawText(labelBox, Qt::AlignRight | Qt::AlignVCenter, toQt(bar.label));
        // A value that is not finite is drawn as an empty bar. Other values are held between 0 and
        // the scale top.
        const double value = std::isfinite(bar.value) ? std::clamp(bar.value, 0.0, scaleTop) : 0.0;
        const qreal length = plot.width() * value / scaleTop;
        const qreal barHeight = rowHeight * barShareOfRow;
        // The bar is centred vertically in its row.
        const QRectF barBox(plot.left(), top + (rowHeight - barHeight) / 2, length, barHeight);
        painter.fillRect(barBox, toQColor(bar.color));
        // The value text starts 4 pixels after the bar's end and may use the rest of the row.
        const QRectF valueBox(barBox.right() + 4, top, rest.right() - barBox.right() - 4, rowHeight);
        painter.drawText(valueBox, Qt::AlignLeft | Qt::AlignVCenter, valueText(bar, chart.unit));
    }
    painter.setPen(Qt::darkGray);
    painter.drawLine(plot.topLeft(), plot.bottomLeft());
    painter.restore();
}

// The same painting, done into an image of the given size with the image's own font size.
QImage renderBarChart(const ui::BarChartData& chart, QSize size)
{
    return renderChartImage(size,
                            [&chart](QPainter& painter, const QRectF& area) { paintBarChart(painter, area, chart); });
}

void BarChartWidget::setData(ui::BarChartData chart)
{
    chart_ = std::move(chart);
    // Schedules a repaint; later paint events draw from the stored copy.
    update();
}

void BarChartWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The window background is filled first, because paintBarChart draws no background of its own.
    painter.fillRect(rect(), palette().window());
    paintBarChart(painter, QRectF(rect()), chart_);
}

} // namespace verdalis::gui
