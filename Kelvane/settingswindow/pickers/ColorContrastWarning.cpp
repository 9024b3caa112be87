// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/settingswindow/pickers/ColorContrastWarning.h"

#include "shared-ui/controls/ControlPainting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The caption's pixel size and the gap between the triangle and the text.
constexpr int captionPixelSize = 11;
constexpr qreal symbolGap = 4;

// A filled warning triangle with the exclamation mark cut out of it.
void paintWarningTriangle(QPainter& painter, const QRectF& box, const QColor& color)
{
    // The apex is at the top centre and the base runs along the bottom of the box.
    QPainterPath triangle;
    triangle.moveTo(box.center().x(), box.top());
    triangle.lineTo(box.right(), box.bottom());
    triangle.lineTo(box.left(), box.bottom());
    triangle.closeSubpath();
    QPainterPath mark;
    // The bar of the mark is 12% of the box width: in a 10-wide box it is 1.2 wide and runs from
    // 35% to 68% of the height, and the dot starts at 76%.
    const qreal stroke = box.width() * 0.12;
    const qreal x = box.center().x() - stroke / 2;
    mark.addRoundedRect(QRectF(x, box.top() + box.height() * 0.35, stroke, box.height() * 0.33), stroke / 2,
                        stroke / 2);
    mark.addEllipse(QRectF(x, box.top() + box.height() * 0.76, stroke, stroke));
    // Saving the painter lets the caller keep its pen, brush and hints for the text drawn next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Subtracting the mark leaves a hole, so the exclamation mark shows whatever lies behind it
    // rather than a second colour.
    painter.drawPath(triangle.subtracted(mark));
    painter.restore();
}

} // namespace

const QString ColorContrastWarning::text = u"Low contrast — digits may be hard to see"_s;

ColorContrastWarning::ColorContrastWarning(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QFont ColorContrastWarning::captionFont() const
{
    return sharedui::pixelFont(font(), captionPixelSize);
}

QSize ColorContrastWarning::sizeHint() const
{
    const QFontMetricsF metrics(captionFont());
    // A full line height of width is reserved for the triangle, followed by the gap and the text
    // advance; the height is one line.
    return QSize(qCeil(metrics.height() + symbolGap + metrics.horizontalAdvance(text)), qCeil(metrics.height()));
}

void ColorContrastWarning::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFont font = captionFont();
    const QFontMetricsF metrics(font);
    const QColor color = sharedui::secondaryLabelColor(palette());
    // The triangle is 1.2 cap heights on a side and is centred vertically on the widget.
    const qreal side = metrics.capHeight() * 1.2;
    const qreal middle = height() / 2.0;
    paintWarningTriangle(painter, QRectF(0, middle - side / 2, side, side), color);
    painter.setFont(font);
    painter.setPen(color);
    // The text box starts after the triangle and the gap and takes the rest of the width.
    painter.drawText(QRectF(side + symbolGap, 0, width() - side - symbolGap, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
}
