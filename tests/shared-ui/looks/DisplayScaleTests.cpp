// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/looks/DisplayScale.h"

#include <QJsonValue>

#include <gtest/gtest.h>

using platform::allCases;

// Each row holds a size class's stored string, display name and four layout constants. Rows are
// paired with allCases by index, so they must follow the enum's declaration order.
TEST(DisplayScaleTest, EachSizeClassCarriesItsConstants)
{
    const struct {
        DisplayScale scale;
        const char* raw;
        const char* name;
        qreal dotSize;
        qreal height;
        qreal glow;
        qreal threshold;
    } cases[] = {
        {DisplayScale::Compact, "compact", "Compact", 1.5, 18, 3, 75},
        {DisplayScale::Regular, "regular", "Regular", 2, 24, 4, 100},
        {DisplayScale::Floating, "floating", "Floating", 8, 96, 14, 400},
    };
    const auto scales = allCases<DisplayScale>();
    // Checking the count first keeps the indexed loop honest: a new size class with no row would
    // otherwise go unchecked, and a missing enum value would read past the table.
    ASSERT_EQ(scales.size(), std::size(cases));
    for (std::size_t i = 0; i < scales.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(scales[i], c.scale) << "declaration order";
        EXPECT_EQ(platform::rawValue(c.scale), QLatin1String(c.raw));
        EXPECT_EQ(sharedui::displayName(c.scale), QLatin1String(c.name));
        EXPECT_EQ(sharedui::dotSize(c.scale), c.dotSize);
        EXPECT_EQ(sharedui::menuBarDisplayHeight(c.scale), c.height);
        EXPECT_EQ(sharedui::glowRadius(c.scale), c.glow);
        EXPECT_EQ(sharedui::adaptiveWidthThreshold(c.scale), c.threshold);
        // Encoding a class to JSON and decoding it again must give back the same class.
        EXPECT_EQ(sharedui::decodeDisplayScale(platform::toJson(c.scale)), c.scale);
    }
}

// Decoding is case-sensitive. "Compact" is not the raw value "compact", so it falls back to
// Regular like any unknown string, while fromRawValue reports no match at all.
TEST(DisplayScaleTest, UnknownStoredStringsReadAsRegularButAreNoRawValue)
{
    EXPECT_EQ(sharedui::decodeDisplayScale(QJsonValue(QStringLiteral("huge"))), DisplayScale::Regular);
    EXPECT_EQ(sharedui::decodeDisplayScale(QJsonValue(QStringLiteral("Compact"))), DisplayScale::Regular);
    EXPECT_EQ(platform::fromRawValue<DisplayScale>(u"huge"), std::nullopt);
}

// A JSON number, null or bool gives nullopt rather than the Regular fallback that unknown strings
// get.
TEST(DisplayScaleTest, OnlyAStringDecodes)
{
    EXPECT_EQ(sharedui::decodeDisplayScale(QJsonValue(1)), std::nullopt);
    EXPECT_EQ(sharedui::decodeDisplayScale(QJsonValue()), std::nullopt);
    EXPECT_EQ(sharedui::decodeDisplayScale(QJsonValue(true)), std::nullopt);
}
