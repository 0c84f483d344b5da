#include "gui/paged_text.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace verdalis::gui {

namespace {

constexpr qreal pointsPerInch = 72;
// Room at the foot of each page for its number, in points.
constexpr qreal footerPoints = 18;
constexpr qreal footerFontPoints = 8;

qreal textUnitsPerPoint(const QTextDocument& text)
{
    return qreal(QFontMetricsF(text.defaultFont()).fontDpi()) / pointsPerInch;
}

QSizeF pageSizeInTextUnits(const QTextDocument& text, const QPagedPaintDevice& device)
{
    const QRectF page = device.pageLayout().paintRect(QPageLayout::Point);
    return QSizeF(page.width(), page.height() - footerPoints) * textUnitsPerPoint(text);
}

} // namespace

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
