// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/traypicture/TrayImageFitting.h"

#include <algorithm>
#include <cmath>

namespace TrayImageFitting {

std::optional<std::pair<QString, QString>> splitAtColon(const QString& text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // indexOf gives -1 without a colon, and 0 when the colon leads, so both fail here. Only the
    // first colon splits, so "1:2:3" gives "1" and "2:3".
    if (colon <= 0 || colon == text.size() - 1)
        return std::nullopt;
    return std::pair(text.left(colon), text.mid(colon + 1));
}

QRectF fitInto(QSizeF content, const QRectF& area)
{
    // The negated comparisons also turn away NaN sizes.
    if (!(content.width() > 0) || !(content.height() > 0) || area.isEmpty())
        return QRectF(area.center(), QSizeF(0, 0));
    // The smaller ratio keeps the aspect. For example, 40x10 into a 20x20 area gives min(0.5, 2) =
    // 0.5, a 20x5 rectangle centred in it.
    const qreal scale = std::min(area.width() / content.width(), area.height() / content.height());
    QRectF fitted(QPointF(0, 0), content * scale);
    fitted.moveCenter(area.center());
    return fitted;
}

std::optional<qreal> gridScale(qreal fitScale, qreal pitch, qreal largestScale)
{
    if (!(pitch > 0) || !(fitScale > 0))
        return std::nullopt;
    // For example, pitch 4 at fitScale 1.7 makes 6.8 pixels, which rounds to 7 for scale 1.75. If
    // largestScale is 1.6, the floor of 6 gives 1.5 instead.
    const qreal pixels = pitch * fitScale;
    // The nearest whole step first; the one below where that is too large.
    for (const qreal whole : {std::round(pixels), std::floor(pixels)}) {
        const qreal scale = whole / pitch;
        // The small tolerance keeps a step whose scale equals largestScale but comes out a hair
        // above it after dividing.
        if (whole >= 3 && scale <= largestScale * (1 + 1e-9))
            return scale;
    }
    return std::nullopt;
}

QRectF opaqueBounds(const QImage& image, int alphaThreshold)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int left = argb.width(), top = argb.height(), right = -1, bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) <= alphaThreshold)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // right is still -1 only when no pixel passed the threshold.
    if (right < 0)
        return {};
    const qreal ratio = image.devicePixelRatio();
    // Pixel bounds become points. At ratio 2, columns 4 to 9 give x 2 and width 3.
    return QRectF(left / ratio, top / ratio, (right - left + 1) / ratio, (bottom - top + 1) / ratio);
}

QString widestDigits(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        // isDigit also matches non-ASCII decimal digits, and each becomes an ASCII 8.
        if (c.isDigit())
            c = QLatin1Char('8');
    }
    return result;
}

} // namespace TrayImageFitting
