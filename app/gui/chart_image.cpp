/*
 * Converts colours to QColor and renders a chart into a white ARGB image, setting a font sized to
 * the image before the paint function draws over the whole image.
 */
#include "gui/chart_image.h"

#include <algorithm>

namespace verdalis::gui {

namespace {

inline constexpr int imageRowsOfText = 28;
inline constexpr int smallestImageFontPixels = 12;

} // namespace

QColor toQColor(const Color& color)
{
    return {color.red, color.green, color.blue};
}

QImage renderChartImage(QSize size, const std::function<void(QPainter& painter, const QRectF& area)>& paint)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = painter.font();
    // Example: an image 1400 pixels tall gets 50-pixel letters; one 200 tall would get 7, which is
    // raised to the 12-pixel floor.
    font.setPixelSize(std::max(smallestImageFontPixels, size.height() / imageRowsOfText));
    painter.setFont(font);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace verdalis::gui
