// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/traypicture/MenuBarContentView.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace MenuBarContentView {

// Draws nothing when the colour is fully transparent, so no painter state is saved or path built
// for it.
void paintBackground(QPainter& painter, const QRectF& area, qreal radius, const QColor& color)
{
    if (color.alpha() == 0)
        return;
    // Save and restore keep the antialiasing hint inside this call, so the caller's painter comes
    // back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(area, radius, radius);
    painter.fillPath(path, color);
    painter.restore();
}

QImage tinted(const QImage& image, const QColor& color)
{
    // Every channel, alpha included, is scaled by the colour's alpha, and red, green and blue also
    // by its own component, so premultiplied pixels stay premultiplied. For example, opaque white
    // under red at half alpha becomes (128, 0, 0, 128).
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QColor rgb = color.toRgb();
    const qreal r = rgb.redF(), g = rgb.greenF(), b = rgb.blueF(), a = rgb.alphaF();
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(
                static_cast<int>(std::lround(qRed(p) * r * a)), static_cast<int>(std::lround(qGreen(p) * g * a)),
                static_cast<int>(std::lround(qBlue(p) * b * a)), static_cast<int>(std::lround(qAlpha(p) * a)));
        }
    }
    return result;
}

} // namespace MenuBarContentView
