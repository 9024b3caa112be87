// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/looks/PausedLook.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace PausedLook {

void fade(QImage& image, qreal opacity, qreal saturation)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Each channel becomes a mix of the three, weighted by the Rec. 709 luma
    // weights towards grey and scaled by the opacity, in 1/65536ths. The
    // weights of a channel are never negative and sum to the opacity, so a
    // premultiplied channel stays within its (scaled) alpha.
    const qreal keep = std::clamp(saturation, 0.0, 1.0);
    const qreal scale = std::clamp(opacity, 0.0, 1.0) * 65536;
    constexpr std::array<qreal, 3> luma{0.2126, 0.7152, 0.0722};
    std::array<std::array<int, 3>, 3> weights{};
    for (std::size_t c = 0; c < 3; ++c) {
        for (std::size_t j = 0; j < 3; ++j)
            weights[c][j] = static_cast<int>(std::floor(((1 - keep) * luma[j] + (c == j ? keep : 0)) * scale));
    }
    const int alphaWeight = static_cast<int>(std::floor(scale));
    const int width = image.width();
    const int height = image.height();
    // Runs of one colour (the card, the clear corners, unlit dots) are
    // common: each is worked out once.
    QRgb last = 0;
    QRgb lastResult = 0;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb p = line[x];
            if (p != last) {
                const int r = qRed(p), g = qGreen(p), b = qBlue(p);
                const auto mix = [&](const std::array<int, 3>& w) { return (w[0] * r + w[1] * g + w[2] * b) >> 16; };
                last = p;
                lastResult = qRgba(mix(weights[0]), mix(weights[1]), mix(weights[2]), (alphaWeight * qAlpha(p)) >> 16);
            }
            line[x] = lastResult;
        }
    }
}

void apply(QImage& image)
{
    fade(image, fadedOpacity, keptSaturation);
}

void paintInto(QImage& image, bool paused, const std::function<void(QPainter&)>& paintContent)
{
    {
        QPainter painter(&image);
        paintContent(painter);
    }
    if (paused)
        apply(image);
}

} // namespace PausedLook
