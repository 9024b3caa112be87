// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QtGlobal>

class QImage;

namespace dotmatrix {

// Blurs `image` in place with an approximate Gaussian of standard deviation
// `sigma` pixels: three box passes along each axis. Outside the image counts
// as transparent. A sigma that is not positive leaves the image as it is.
// The image ends up premultiplied ARGB32.
void gaussianBlur(QImage& image, qreal sigma);
// The same for a picture of coverage alone (Format_Alpha8; others are left
// as they are): the alpha gaussianBlur gives, with a quarter of the work.
void gaussianBlurAlpha(QImage& alpha, qreal sigma);
// Writes into `area` of `target` (the size of `source`) what blurring the
// whole of `source` with gaussianBlurAlpha gives there, reading `source`
// only as far as the blur reaches: a picture that changes in part is
// blurred again in part, to the same bytes.
void gaussianBlurAlphaArea(const QImage& source, QImage& target, QRect area, qreal sigma);
// How many pixels either way a pixel of a picture whose longest line is
// `longestLine` reaches when blurred with `sigma`: what lies further from a
// change blurs to the same bytes.
int gaussianBlurReach(qreal sigma, int longestLine);

} // namespace dotmatrix
