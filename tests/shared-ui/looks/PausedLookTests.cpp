// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/looks/PausedLook.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The default premultiplied format is the one fade works on directly; other formats are passed in
// explicitly.
QImage onePixel(const QColor& color, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage image(1, 1, format);
    image.setPixelColor(0, 0, color);
    return image;
}

} // namespace

// The expected colours fit channel = grey + saturation × (channel − grey), with alpha times
// opacity. For example, amber's blue 0 with a grey of about 176 gives 176 + 0.3 × (0 − 176) ≈ 123,
// and the half-clear blue's alpha 128 × 0.5 gives 64.
TEST(PausedLookTest, FadeMovesEachPixelTowardsItsGreyAndScalesItsAlpha)
{
    const struct {
        const char* name;
        QColor pixel;
        qreal opacity;
        qreal saturation;
        QColor expected; // unpremultiplied
    } cases[] = {
        {"a grey stays grey, half as opaque", QColor(128, 128, 128), 0.5, 0.3, QColor(128, 128, 128, 128)},
        {"red at no saturation is its luma", Qt::red, 1, 0, QColor(54, 54, 54)},
        {"full saturation and opacity change nothing", QColor(200, 120, 10), 1, 1, QColor(200, 120, 10)},
        {"amber keeps 30 % of its spread", QColor(255, 170, 0), 1, 0.3, QColor(200, 174, 123)},
        {"a clear pixel stays clear", Qt::transparent, 0.5, 0.3, QColor(0, 0, 0, 0)},
        {"a half-clear blue stays within its alpha", QColor(0, 0, 255, 128), 0.5, 0.3, QColor(13, 13, 89, 64)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = onePixel(c.pixel);
        PausedLook::fade(image, c.opacity, c.saturation);
        const QRgb raw = image.pixel(0, 0);
        // In premultiplied form no colour channel may exceed alpha; a fade that scaled alpha
        // without scaling the channels would break this.
        EXPECT_LE(std::max({qRed(raw), qGreen(raw), qBlue(raw)}), qAlpha(raw)) << "a valid premultiplied pixel";
        const QColor got = image.pixelColor(0, 0);
        EXPECT_NEAR(got.alpha(), c.expected.alpha(), 2);
        // A fully clear pixel has no meaningful colour once unpremultiplied, so only its alpha is
        // compared.
        if (c.expected.alpha() == 0)
            continue;
        EXPECT_NEAR(got.red(), c.expected.red(), 3);
        EXPECT_NEAR(got.green(), c.expected.green(), 3);
        EXPECT_NEAR(got.blue(), c.expected.blue(), 3);
    }
}

// The input here is not premultiplied. apply must still fade it, taking opaque grey to an alpha of
// about 128.
TEST(PausedLookTest, AnImageOfAnotherFormatIsFadedToo)
{
    QImage image = onePixel(QColor(128, 128, 128), QImage::Format_ARGB32);
    PausedLook::apply(image);
    EXPECT_NEAR(image.pixelColor(0, 0).alpha(), 128, 2);
}

// A red fill of alpha 255 is left as drawn when not paused. When paused it comes out at 127, so
// paintInto paints first and then fades.
TEST(PausedLookTest, PaintIntoFadesOnlyWhenPaused)
{
    for (const bool paused : {false, true}) {
        QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        PausedLook::paintInto(image, paused, [](QPainter& painter) { painter.fillRect(0, 0, 4, 4, Qt::red); });
        EXPECT_EQ(image.pixelColor(2, 2).alpha(), paused ? 127 : 255) << paused;
    }
}
