// What the chart widgets share: their colours in Qt, and the image a chart
// becomes on a printed page.
#pragma once

#include "richtext/color.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>

#include <functional>

namespace verdalis::gui {

QColor toQColor(const Color& color);

// A white image of `size` that `paint` draws a chart into, in a font that
// grows with the image: the image is scaled down onto its page, and its
// letters must stay readable there.
QImage renderChartImage(QSize size, const std::function<void(QPainter& painter, const QRectF& area)>& paint);

} // namespace verdalis::gui
