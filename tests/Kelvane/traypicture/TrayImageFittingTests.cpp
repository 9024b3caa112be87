// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/traypicture/TrayImageFitting.h"

#include <gtest/gtest.h>

namespace {

using namespace TrayImageFitting;

// splitAtColon gives both sides of a colon only when neither side is empty; a bare number, a
// missing side, empty text or a lone glyph give no rows.
TEST(TrayImageFittingTest, SplitsAtTheColon)
{
    const struct {
        QString text;
        std::optional<std::pair<QString, QString>> rows;
    } cases[] = {
        {"25:00", std::pair(QString("25"), QString("00"))},
        {"120:05", std::pair(QString("120"), QString("05"))},
        {"25", std::nullopt},
        {":00", std::nullopt},
        {"25:", std::nullopt},
        {"", std::nullopt},
        {"\u2713", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitAtColon(c.text), c.rows) << c.text.toStdString();
}

// fitInto scales by one factor and centres: 40x20 in 22x22 scales by 22/40 = 0.55 to 22x11, set at
// y = (22 - 11) / 2 = 5.5. A zero side in the content or the area gives an empty rectangle at the
// area's centre.
TEST(TrayImageFittingTest, FitsKeepingTheAspectCentred)
{
    const struct {
        QSizeF content;
        QRectF area;
        QRectF fitted;
    } cases[] = {
        {{40, 20}, {0, 0, 22, 22}, {0, 5.5, 22, 11}}, {{10, 40}, {0, 0, 20, 20}, {7.5, 0, 5, 20}},
        {{5, 5}, {1, 1, 20, 20}, {1, 1, 20, 20}},     {{100, 100}, {2, 2, 40, 20}, {12, 2, 20, 20}},
        {{0, 10}, {0, 0, 20, 20}, {10, 10, 0, 0}},    {{10, 10}, {0, 0, 0, 20}, {0, 10, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitInto(c.content, c.area), c.fitted) << c.content.width() << "x" << c.content.height();
}

// Each scale here is a whole pixel count over the pitch: 0.5 x 5.6 = 2.8 rounds to 3, giving
// 3/5.6. 0.7 x 5.6 = 3.92 rounds to 4, but 4/5.6 ≈ 0.714 passes 0.71, so it takes 3/5.6. A zero
// pitch gives no scale.
TEST(TrayImageFittingTest, AGridsScaleIsTheNearestWholeStepThatFits)
{
    const struct {
        const char* name;
        qreal fit;
        qreal pitch;
        qreal largest;
        std::optional<qreal> scale;
    } cases[] = {
        {"rounded up", 0.5, 5.6, 0.6, 3 / 5.6},
        {"rounded down", 0.5, 6.8, 1, 3 / 6.8},
        {"down where up is too large", 0.7, 5.6, 0.71, 3 / 5.6},
        {"already whole", 0.5, 8, 0.5, 0.5},
        {"no step of three pixels fits", 0.5, 4.8, 1, std::nullopt},
        {"no grid", 0.5, 0, 1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gridScale(c.fit, c.pitch, c.largest), c.scale) << c.name;
}

// At threshold 64 only (4,2) and (9,7) count, spanning 6x6. At 0 the faint (15,9) joins, giving
// 12x8. A device pixel ratio of 2 halves the 6x6 box into points.
TEST(TrayImageFittingTest, OpaqueBoundsIgnoreFaintPixelsAndCountInPoints)
{
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixelColor(4, 2, QColor(255, 255, 255, 255));
    image.setPixelColor(9, 7, QColor(255, 0, 0, 200));
    image.setPixelColor(15, 9, QColor(255, 0, 0, 20)); // glow
    EXPECT_EQ(opaqueBounds(image, 64), QRectF(4, 2, 6, 6));
    EXPECT_EQ(opaqueBounds(image, 0), QRectF(4, 2, 12, 8));
    image.setDevicePixelRatio(2);
    EXPECT_EQ(opaqueBounds(image, 64), QRectF(2, 1, 3, 3));
    image.fill(Qt::transparent);
    EXPECT_TRUE(opaqueBounds(image, 64).isEmpty());
}

TEST(TrayImageFittingTest, WidestDigitsKeepsEverythingButDigits)
{
    EXPECT_EQ(widestDigits("12:34"), "88:88");
    EXPECT_EQ(widestDigits("7"), "8");
    EXPECT_EQ(widestDigits("\u2713"), "\u2713");
}

} // namespace
