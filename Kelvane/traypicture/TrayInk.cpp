// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/traypicture/TrayInk.h"

#include "Kelvane/traypicture/TrayContrastEdge.h"

#include "shared-ui/looks/PausedLook.h"

#include <algorithm>

QColor trayInk(std::optional<platform::PanelShade> panel, const QColor& paletteText)
{
    if (!panel)
        return paletteText;
    const bool light = TrayContrastEdge::isLight(paletteText);
    if (*panel == platform::PanelShade::Dark)
        return light ? paletteText : QColor(Qt::white);
    return light ? QColor(Qt::black) : paletteText;
}

namespace {

// Mixed with white until its grey is at least `grey`.
QRgb lifted(QRgb rgb, int grey)
{
    const int own = qGray(rgb);
    if (own >= grey)
        return rgb;
    const auto up = [&](int c) { return c + ((255 - c) * (grey - own) + (255 - own) - 1) / (255 - own); };
    return qRgba(up(qRed(rgb)), up(qGreen(rgb)), up(qBlue(rgb)), qAlpha(rgb));
}

// Scaled down until its grey is at most `grey`.
QRgb dimmed(QRgb rgb, int grey)
{
    const int own = qGray(rgb);
    if (own <= grey)
        return rgb;
    const auto down = [&](int c) { return c * grey / own; };
    return qRgba(down(qRed(rgb)), down(qGreen(rgb)), down(qBlue(rgb)), qAlpha(rgb));
}

} // namespace

QColor trayLitColor(std::optional<platform::PanelShade> panel, const QColor& lit)
{
    if (panel != platform::PanelShade::Dark)
        return lit;
    QColor color = QColor::fromRgba(lifted(lit.rgba(), darkPanelLitGrey));
    color.setAlphaF(lit.alphaF());
    return color;
}

void brightenForDarkPanel(QImage& image, bool paused)
{
    if (paused)
        PausedLook::fade(image, 1, PausedLook::keptSaturation);
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QRgb last = 0;
    QRgb lastResult = 0;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            if (qAlpha(p) == 0)
                continue;
            if (p != last) {
                last = p;
                QRgb rgb = lifted(qUnpremultiply(p), darkPanelLitGrey);
                if (paused)
                    rgb = dimmed(rgb, darkPanelPausedGrey);
                // A pixel the digits cover more than half is filled out
                // quickly: light on dark reads thinner than it is, and a
                // scaled down dot otherwise shows grey. The faint unlit dots
                // stay as they are.
                const int a = qAlpha(p);
                const int covered = a < TrayContrastEdge::litAlpha
                    ? a
                    : std::min(255, TrayContrastEdge::litAlpha + 8 * (a - TrayContrastEdge::litAlpha));
                lastResult = qPremultiply(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), covered));
            }
            line[x] = lastResult;
        }
    }
}
