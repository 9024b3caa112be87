// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How well drawn digits read against what lies right around them: the WCAG
// contrast between the lit pixels and the ring of unlit pixels next to them,
// each taken at its mean luminance. Whoever measures says which pixels are
// lit, from a picture where nothing else is bright (the digits over black).

#include "TimerCoreKit/color/DisplayColor.h"

#include <QImage>

#include <algorithm>
#include <vector>

namespace DigitContrast {

inline double luminance(QRgb pixel)
{
    return DisplayColor::relativeLuminance(qRed(pixel) / 255.0, qGreen(pixel) / 255.0, qBlue(pixel) / 255.0);
}

// The pixels of `overBlack` (the digits drawn over black, opaque) that are
// bright: the digits' lit parts. Row by row.
inline std::vector<bool> lit(const QImage& overBlack)
{
    std::vector<bool> mask(static_cast<std::size_t>(overBlack.width()) * overBlack.height());
    for (int y = 0; y < overBlack.height(); ++y)
        for (int x = 0; x < overBlack.width(); ++x)
            mask[static_cast<std::size_t>(y) * overBlack.width() + x] = luminance(overBlack.pixel(x, y)) > 0.4;
    return mask;
}

// The contrast in `seen` (as large as the mask's picture) between the lit
// pixels and the unlit ones within `ring` pixels of one; 1 without either.
inline double edgeContrast(const QImage& seen, const std::vector<bool>& litMask, int ring = 2)
{
    const int w = seen.width();
    const int h = seen.height();
    const auto isLit = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && litMask[static_cast<std::size_t>(y) * w + x];
    };
    double litSum = 0;
    double ringSum = 0;
    int litCount = 0;
    int ringCount = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double l = luminance(seen.pixel(x, y));
            if (isLit(x, y)) {
                litSum += l;
                ++litCount;
                continue;
            }
            bool near = false;
            for (int dy = -ring; dy <= ring && !near; ++dy)
                for (int dx = -ring; dx <= ring && !near; ++dx)
                    near = isLit(x + dx, y + dy);
            if (near) {
                ringSum += l;
                ++ringCount;
            }
        }
    }
    if (!litCount || !ringCount)
        return 1;
    const double a = litSum / litCount;
    const double b = ringSum / ringCount;
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace DigitContrast
