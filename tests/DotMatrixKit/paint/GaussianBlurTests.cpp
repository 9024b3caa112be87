// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/paint/GaussianBlur.h"
#include "DotMatrixKit/paint/PaintLayer.h"

#include "support/RenderProbe.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// A transparent square image with one opaque white block in the middle.
QImage blockImage(int side = 61, int block = 1)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Centred by integer division: for side 61 and block 5, start is 28, covering 28 to 32 around
    // the centre at 30.
    const int start = (side - block) / 2;
    for (int y = start; y < start + block; ++y) {
        for (int x = start; x < start + block; ++x)
            image.setPixel(x, y, qRgba(255, 255, 255, 255));
    }
    return image;
}

// The sum of alpha over all pixels measures how much coverage the image holds, so a blur that
// neither loses nor adds coverage keeps it.
double totalAlpha(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y));
    }
    return sum;
}

TEST(GaussianBlur, NonPositiveOrUndefinedSigmaLeavesTheImage)
{
    const QImage original = blockImage();
    // Zero, negative and NaN sigmas must all leave the image pixel-for-pixel unchanged.
    for (const qreal sigma : {0.0, -2.0, std::numeric_limits<qreal>::quiet_NaN()}) {
        QImage image = original;
        dotmatrix::gaussianBlur(image, sigma);
        EXPECT_EQ(image, original) << sigma;
    }
}

TEST(GaussianBlur, SpreadsSymmetricallyAndKeepsTheAmount)
{
    QImage image = blockImage(61, 5);
    const double before = totalAlpha(image);
    dotmatrix::gaussianBlur(image, 3);
    const int centre = 30;
    EXPECT_LT(qAlpha(image.pixel(centre, centre)), 255);
    EXPECT_GT(qAlpha(image.pixel(centre + 6, centre)), 0);
    // Mirrored pixels are compared for exact equality, so the kernel must be symmetric both
    // horizontally and vertically.
    EXPECT_EQ(image.pixel(centre + 6, centre), image.pixel(centre - 6, centre));
    EXPECT_EQ(image.pixel(centre, centre + 6), image.pixel(centre, centre - 6));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // Nothing reaches the edge, so rounding aside nothing is lost.
    EXPECT_NEAR(totalAlpha(image), before, before * 0.02);
}

// The sigma is a standard deviation in pixels: across a straight edge the
// blur follows the normal distribution's cumulative curve.
TEST(GaussianBlur, EdgeFollowsTheGaussian)
{
    QImage image(121, 121, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < 60; ++x)
            image.setPixel(x, y, qRgba(255, 255, 255, 255));
    }
    const double sigma = 6;
    dotmatrix::gaussianBlur(image, sigma);
    // Worked example: at x = 60 the pixel centre is 0.5 past the edge, so expected ≈ 127.5 x
    // erfc(0.5 / 8.485) ≈ 127.5 x 0.9335 ≈ 119, within 8.
    for (const int x : {48, 53, 57, 60, 63, 66, 72}) {
        const double distance = x + 0.5 - 60;
        const double expected = 255 * 0.5 * std::erfc(distance / (sigma * std::sqrt(2.0)));
        EXPECT_NEAR(qAlpha(image.pixel(x, 60)), expected, 8) << x;
    }
}

TEST(GaussianBlur, AnAreaBlursToTheBytesOfTheWholeThere)
{
    // Coverage with detail everywhere, so that reading too little anywhere shows.
    QImage source(37, 23, QImage::Format_Alpha8);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            source.scanLine(y)[x] = static_cast<uchar>((x * 37 + y * 91 + x * y * 13) % 256);
    }
    struct Case {
        QRect area;
        qreal sigma;
    };
    const Case cases[] = {
        {QRect(10, 8, 5, 4), 1.5}, {QRect(0, 0, 3, 3), 1.5},   {QRect(30, 18, 20, 20), 1.5},
        {QRect(15, 0, 1, 23), 4},  {QRect(0, 11, 37, 1), 0.7}, {QRect(5, 5, 9, 9), 0},
    };
    for (const Case& test : cases) {
        // The reference is a blur of the whole image; the area blur must match it byte for byte
        // inside the area, so it has to read neighbours from outside the area.
        QImage whole = source.copy();
        dotmatrix::gaussianBlurAlpha(whole, test.sigma);
        QImage target(source.size(), QImage::Format_Alpha8);
        // Prefilling with 7 shows any write outside the area.
        target.fill(7);
        dotmatrix::gaussianBlurAlphaArea(source, target, test.area, test.sigma);
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                // The cases cover an area at the origin, one running past the image, a single
                // column, a single row, and sigma 0.
                const int expected = test.area.contains(x, y) ? whole.constScanLine(y)[x] : 7;
                ASSERT_EQ(target.constScanLine(y)[x], expected) << x << "," << y << " sigma " << test.sigma;
            }
        }
    }
}

// What is kept blurred is blurred again only as far as a change reaches.
TEST(GaussianBlur, AChangeReachesNoFurtherThanItsReach)
{
    for (const qreal sigma : {0.0, 0.7, 1.5, 4.0}) {
        QImage before(41, 41, QImage::Format_Alpha8);
        before.fill(40);
        QImage after = before.copy();
        after.scanLine(20)[20] = 255;
        dotmatrix::gaussianBlurAlpha(before, sigma);
        dotmatrix::gaussianBlurAlpha(after, sigma);
        // Outside the reach, measured along each axis from the changed pixel, the two blurs must
        // agree; a reach under 20 leaves pixels to check in the 41-wide image.
        const int reach = dotmatrix::gaussianBlurReach(sigma, 41);
        EXPECT_LT(reach, 20) << sigma;
        for (int y = 0; y < 41; ++y) {
            for (int x = 0; x < 41; ++x) {
                if (std::abs(x - 20) > reach || std::abs(y - 20) > reach) {
                    ASSERT_EQ(after.constScanLine(y)[x], before.constScanLine(y)[x])
                        << x << "," << y << " sigma " << sigma;
                }
            }
        }
    }
}

TEST(GaussianBlur, RunawaySigmaAndOddFormatsAreSafe)
{
    // Huge and infinite sigmas must still return premultiplied ARGB with the block's centre partly
    // spread out.
    for (const qreal sigma : {1e9, std::numeric_limits<qreal>::infinity()}) {
        QImage image = blockImage(9, 3);
        dotmatrix::gaussianBlur(image, sigma);
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_LT(qAlpha(image.pixel(4, 4)), 255) << sigma;
    }
    QImage rgb(8, 8, QImage::Format_RGB888);
    rgb.fill(Qt::red);
    dotmatrix::gaussianBlur(rgb, 1);
    // An RGB888 input comes back converted to premultiplied ARGB.
    EXPECT_EQ(rgb.format(), QImage::Format_ARGB32_Premultiplied);
    QImage empty;
    dotmatrix::gaussianBlur(empty, 2);
    // A null image stays null.
    EXPECT_TRUE(empty.isNull());
}

class PaintLayerTest : public ::testing::Test {
protected:
    PaintLayerTest() { target.fill(Qt::transparent); }
    QImage target{QSize(80, 80), QImage::Format_ARGB32_Premultiplied};
};

TEST_F(PaintLayerTest, MatchesTheTargetsPixelDensity)
{
    target.setDevicePixelRatio(2);
    QPainter painter(&target);
    painter.scale(3, 3);
    const PaintLayer layer(painter, QRectF(0, 0, 10, 5));
    ASSERT_TRUE(layer.isValid());
    // The pixel scale multiplies the target's device pixel ratio 2 by the painter's scale 3,
    // giving 6.
    EXPECT_DOUBLE_EQ(layer.pixelScale(), 6);
}

TEST_F(PaintLayerTest, DrawsBackWhereItWasDrawn)
{
    QPainter painter(&target);
    painter.translate(10, 20);
    PaintLayer layer(painter, QRectF(5, 5, 30, 30));
    // With the translate of (10, 20), the red square lands on device pixels x 20 to 23 and y 30 to
    // 33.
    layer.painter().fillRect(QRectF(10, 10, 4, 4), Qt::red);
    layer.drawOnto(painter, 0.5);
    painter.end();
    // At opacity 0.5 it draws back as alpha 128; columns 19 and 24 lie just outside the square.
    EXPECT_TRUE(closeToColor(target.pixelColor(22, 32), QColor(255, 0, 0, 128), 1));
    EXPECT_EQ(qAlpha(target.pixel(19, 32)), 0);
    EXPECT_EQ(qAlpha(target.pixel(24, 32)), 0);
}

TEST_F(PaintLayerTest, EmptyOrRunawayAreas)
{
    QPainter painter(&target);
    for (const QRectF& area :
         {QRectF(0, 0, 0, 5), QRectF(0, 0, -3, 5), QRectF(0, 0, std::numeric_limits<qreal>::quiet_NaN(), 5),
          QRectF(0, 0, std::numeric_limits<qreal>::infinity(), 5)}) {
        // Zero, negative, NaN and infinite widths give an invalid layer, and calling drawOnto on
        // it must simply return.
        PaintLayer layer(painter, area);
        EXPECT_FALSE(layer.isValid());
        layer.drawOnto(painter);
    }
    PaintLayer huge(painter, QRectF(0, 0, 1e7, 10));
    ASSERT_TRUE(huge.isValid());
    // A width of 1e7 still gives a valid layer, but its pixel image is at most 4096 wide.
    EXPECT_LE(huge.pixels().width(), 4096);
}

} // namespace
