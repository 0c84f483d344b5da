#include "gui/paged_text.h"

#include "gui/bar_chart_widget.h"
#include "gui/line_chart_widget.h"
#include "gui/qt_text.h"
#include "gui/text_document.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextOption>
#include <QUrl>

#include <cmath>

namespace verdalis::gui {

namespace {

constexpr qreal pointsPerInch = 72;
// Room at the foot of each page for its number, in points.
constexpr qreal footerPoints = 18;
constexpr qreal footerFontPoints = 8;
constexpr qreal titleFontPoints = 11;
// Charts are drawn at this size in pixels and scaled to the page's width.
constexpr QSize chartPixels{1600, 800};
// Less a little than the page's width, so that rounding never pushes a
// chart past the edge.
constexpr qreal chartWidthAllowance = 4;

qreal textUnitsPerPoint(const QTextDocument& text)
{
    return qreal(QFontMetricsF(text.defaultFont()).fontDpi()) / pointsPerInch;
}

QSizeF pageSizeInTextUnits(const QTextDocument& text, const QPagedPaintDevice& device)
{
    const QRectF page = device.pageLayout().paintRect(QPageLayout::Point);
    return QSizeF(page.width(), page.height() - footerPoints) * textUnitsPerPoint(text);
}

// The title lines above the text, then an empty line with a rule; answers
// the number of blocks put before the text's first line.
int insertTitleBlock(QTextDocument& text, const std::vector<std::string>& lines)
{
    if (lines.empty()) {
        return 0;
    }
    QTextCursor cursor(&text);
    cursor.movePosition(QTextCursor::Start);
    QTextCharFormat title;
    QFont font = text.defaultFont();
    font.setPointSizeF(titleFontPoints);
    font.setBold(true);
    title.setFont(font);
    for (const std::string& line : lines) {
        cursor.insertText(toQt(line), title);
        cursor.insertBlock();
    }
    QTextBlockFormat rule = cursor.blockFormat();
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    cursor.insertBlock();
    cursor.movePosition(QTextCursor::PreviousBlock);
    cursor.setBlockFormat(rule);
    return static_cast<int>(lines.size()) + 1;
}

// Each chart as an image in a block of its own under its lines; from the
// last chart up, so that the line numbers of the others stay valid.
void insertCharts(QTextDocument& text, const std::vector<ui::PlacedChart>& charts, int firstTextBlock, qreal width)
{
    for (size_t index = charts.size(); index-- > 0;) {
        const ui::PlacedChart& placed = charts[index];
        const QUrl name(QStringLiteral("chart:%1").arg(index));
        text.addResource(QTextDocument::ImageResource, name,
                         placed.lines.empty() ? renderBarChart(placed.chart, chartPixels)
                                              : renderLineChart(placed.lines, chartPixels));
        QTextImageFormat image;
        image.setName(name.toString());
        image.setWidth(width);
        image.setHeight(width * chartPixels.height() / chartPixels.width());
        QTextCursor cursor(&text);
        if (placed.afterLine == 0) {
            cursor.setPosition(text.findBlockByNumber(firstTextBlock).position());
            cursor.insertImage(image);
            cursor.insertBlock();
            continue;
        }
        const QTextBlock above = text.findBlockByNumber(firstTextBlock + static_cast<int>(placed.afterLine) - 1);
        cursor.setPosition(above.isValid() ? above.position() + above.length() - 1 : text.characterCount() - 1);
        cursor.insertBlock();
        cursor.insertImage(image);
    }
}

} // namespace

void layOutPrintout(QTextDocument& text, const ui::Printout& printout, QPagedPaintDevice& device)
{
    fillTextDocument(text, printout.text);
    const int firstTextBlock = insertTitleBlock(text, printout.titleBlock);
    fitTextToPage(text, device);
    insertCharts(text, printout.charts, firstTextBlock, pageWidthInTextUnits(text, device) - chartWidthAllowance);
}

double pageWidthInTextUnits(const QTextDocument& text, const QPagedPaintDevice& device)
{
    return pageSizeInTextUnits(text, device).width();
}

void fitTextToPage(QTextDocument& text, QPagedPaintDevice& device)
{
    QTextOption option = text.defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    text.setDefaultTextOption(option);
    text.setPageSize(QSizeF()); // unpaginated, so that the widest line is measured whole
    device.setPageOrientation(QPageLayout::Portrait);
    if (text.idealWidth() > pageWidthInTextUnits(text, device)) {
        device.setPageOrientation(QPageLayout::Landscape);
    }
    text.setPageSize(pageSizeInTextUnits(text, device));
}

bool paintPages(QTextDocument& text, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const QSizeF page = text.pageSize();
    const int pages = std::max(1, text.pageCount());
    // Text units to device pixels.
    const qreal scale = device.logicalDpiX() / (textUnitsPerPoint(text) * pointsPerInch);
    const qreal devicePerPoint = device.logicalDpiY() / pointsPerInch;
    QFont footerFont = text.defaultFont();
    footerFont.setPointSizeF(footerFontPoints);
    for (int index = 0; index < pages; ++index) {
        if (index > 0) {
            device.newPage();
        }
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -page.height() * index);
        const QRectF shown(0, page.height() * index, page.width(), page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        painter.setClipRect(shown);
        text.documentLayout()->draw(&painter, context);
        painter.restore();

        painter.setFont(footerFont);
        const QRectF footer(0, page.height() * scale, page.width() * scale, footerPoints * devicePerPoint);
        painter.drawText(footer, Qt::AlignHCenter | Qt::AlignBottom,
                         QString("Page %1 of %2").arg(index + 1).arg(pages));
    }
    return painter.end();
}

} // namespace verdalis::gui
