// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/paint/GaussianBlur.h"

#include "PlatformKit/core/SaturatingCast.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Three box blurs in a row approximate one Gaussian.
constexpr int passes = 3;

// Radii of three boxes whose repeated application approximates a Gaussian of
// the given sigma.
std::array<int, passes> boxRadii(qreal sigma, int longestLine)
{
    // Spreading further than the image is long changes nothing but the work.
    sigma = std::min(sigma, static_cast<qreal>(longestLine));
    // The ideal box width for three passes. Example: sigma 2 gives sqrt(17) ≈ 4.12, floored to 4
    // and made odd as 3, with upper 5; lowerPasses = (48 − 27 − 36 − 9) / −16 = 1.5, rounded to 2,
    // so the widths are 3, 3, 5 and the radii 1, 1, 2.
    const double ideal = std::sqrt(12.0 * sigma * sigma / passes + 1.0);
    int lower = platform::saturatingCast<int>(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    // Widths stay odd so that each box is centred on its pixel.
    lower = std::max(lower, 1);
    const int upper = lower + 2;
    const double lowerPasses
        = (12.0 * sigma * sigma - passes * lower * lower - 4.0 * passes * lower - 3.0 * passes) / (-4.0 * lower - 4.0);
    // The number of passes that use the narrower box. A count of 0 or less makes every pass use
    // the wider one, and a count of 3 or more makes every pass use the narrower one.
    const int lowerCount = platform::saturatingCast<int>(std::round(lowerPasses));

    std::array<int, passes> radii{};
    for (int i = 0; i < passes; ++i) {
        const int width = i < lowerCount ? lower : upper;
        radii[static_cast<std::size_t>(i)] = (width - 1) / 2;
    }
    return radii;
}

// How far one pixel can spread over all passes, which is the sum of the radii, with negative radii
// counted as 0. Example: radii 1, 1, 2 reach 4.
int reachOf(const std::array<int, passes>& radii)
{
    int reach = 0;
    for (const int radius : radii)
        reach += std::max(radius, 0);
    return reach;
}

struct Channels {
    // Running per-channel sums over the current window of premultiplied pixels.
    int a = 0, r = 0, g = 0, b = 0;

    void add(QRgb pixel) { a += qAlpha(pixel), r += qRed(pixel), g += qGreen(pixel), b += qBlue(pixel); }
    void remove(QRgb pixel) { a -= qAlpha(pixel), r -= qRed(pixel), g -= qGreen(pixel), b -= qBlue(pixel); }
    QRgb averageOver(int count) const
    {
        // Rounds to the nearest value by adding half the count before the integer division.
        const auto mean = [count](int sum) { return (sum + count / 2) / count; };
        return qRgba(mean(r), mean(g), mean(b), mean(a));
    }
};

struct Alpha {
    int a = 0;

    void add(uchar value) { a += value; }
    void remove(uchar value) { a -= value; }
    uchar averageOver(int count) const { return static_cast<uchar>((a + count / 2) / count); }
};

// One box pass over a line of `count` pixels, from `line` into `out`.
template <typename Sum, typename Pixel>
void boxPass(const Pixel* line, int count, int radius, Pixel* out)
{
    // The divisor is always the full window, and pixels past either end are never added, so edges
    // fade as if the outside were transparent. Example: radius 1 makes out[0] = (line[0] +
    // line[1]) / 3.
    const int window = 2 * radius + 1;
    Sum sum;
    // Seeds the window for out[0] with pixels 0 to radius, or fewer when the line is shorter.
    for (int i = 0; i <= std::min(radius, count - 1); ++i)
        sum.add(line[i]);
    for (int i = 0; i < count; ++i) {
        out[i] = sum.averageOver(window);
        // Slides the window: the pixel at i + radius + 1 enters and the one at i − radius leaves,
        // so each output costs the same however large the radius is.
        if (const int entering = i + radius + 1; entering < count)
            sum.add(line[entering]);
        if (const int leaving = i - radius; leaving >= 0)
            sum.remove(line[leaving]);
    }
}

template <typename Sum, typename Pixel>
void blurLines(QImage& image, bool horizontal, const std::array<int, passes>& radii)
{
    // Rows can be padded, so the stride in pixels comes from bytesPerLine rather than from the
    // width.
    auto* pixels = reinterpret_cast<Pixel*>(image.bits());
    const qsizetype rowStride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(Pixel));
    const int lineCount = horizontal ? image.height() : image.width();
    const int lineLength = horizontal ? image.width() : image.height();
    // A vertical line advances one whole row per pixel.
    const qsizetype step = horizontal ? 1 : rowStride;

    // Each line is copied out so that the passes can ping-pong between two buffers; after each
    // swap, front holds the latest result.
    std::vector<Pixel> front(static_cast<std::size_t>(lineLength));
    std::vector<Pixel> back(front.size());
    for (int lineIndex = 0; lineIndex < lineCount; ++lineIndex) {
        Pixel* line = horizontal ? pixels + lineIndex * rowStride : pixels + lineIndex;
        for (int i = 0; i < lineLength; ++i)
            front[static_cast<std::size_t>(i)] = line[i * step];
        for (const int radius : radii) {
            // A radius of 0 would leave the line unchanged, so the pass is skipped.
            if (radius < 1)
                continue;
            boxPass<Sum>(front.data(), lineLength, radius, back.data());
            std::swap(front, back);
        }
        for (int i = 0; i < lineLength; ++i)
            line[i * step] = front[static_cast<std::size_t>(i)];
    }
}

} // namespace

namespace dotmatrix {

void gaussianBlur(QImage& image, qreal sigma)
{
    if (!(sigma > 0) || image.isNull())
        return;
    // Averaging premultiplied values keeps transparent pixels from tinting their neighbours with
    // their hidden colour.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);

    // Horizontal passes first, then vertical ones; the box blur is separable, so the two
    // directions combine into a 2D blur.
    const auto radii = boxRadii(sigma, std::max(image.width(), image.height()));
    blurLines<Channels, QRgb>(image, true, radii);
    blurLines<Channels, QRgb>(image, false, radii);
}

void gaussianBlurAlpha(QImage& alpha, qreal sigma)
{
    // Anything other than an 8-bit alpha image is left untouched.
    if (!(sigma > 0) || alpha.isNull() || alpha.format() != QImage::Format_Alpha8)
        return;
    const auto radii = boxRadii(sigma, std::max(alpha.width(), alpha.height()));
    blurLines<Alpha, uchar>(alpha, true, radii);
    blurLines<Alpha, uchar>(alpha, false, radii);
}

void gaussianBlurAlphaArea(const QImage& source, QImage& target, QRect area, qreal sigma)
{
    // Mismatched formats or sizes leave target unchanged.
    if (source.format() != QImage::Format_Alpha8 || target.format() != QImage::Format_Alpha8
        || target.size() != source.size())
        return;
    area &= source.rect();
    if (area.isEmpty())
        return;
    // With no blur to apply, the area is copied over unchanged.
    if (!(sigma > 0)) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::copy_n(source.constScanLine(y) + area.left(), area.width(), target.scanLine(y) + area.left());
        return;
    }
    // Each box pass reads its radius either side, and outside the picture
    // counts as transparent, as it does outside this part of it: blurred
    // alone, the part reaching that far further gives the same pixels in `area`.
    const auto radii = boxRadii(sigma, std::max(source.width(), source.height()));
    const int reach = reachOf(radii);
    // Example: a 10×10 area at (20, 20) with reach 4 reads the 18×18 rect at (16, 16), clipped to
    // the image.
    const QRect read = area.adjusted(-reach, -reach, reach, reach) & source.rect();
    QImage part = source.copy(read);
    blurLines<Alpha, uchar>(part, true, radii);
    blurLines<Alpha, uchar>(part, false, radii);
    // Rows and columns of area are mapped into part by subtracting read's origin.
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::copy_n(part.constScanLine(y - read.top()) + (area.left() - read.left()), area.width(),
                    target.scanLine(y) + area.left());
}

int gaussianBlurReach(qreal sigma, int longestLine)
{
    if (!(sigma > 0))
        return 0;
    // longestLine is kept at 1 or more so that boxRadii never caps sigma at zero or below. The
    // result is the margin gaussianBlurAlphaArea adds around its area for an image whose longer
    // side is longestLine.
    return reachOf(boxRadii(sigma, std::max(longestLine, 1)));
}

} // namespace dotmatrix
