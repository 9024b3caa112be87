// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/options/CompletionOptions.h"
#include "TimerCoreKit/options/DisplayOptions.h"

#include <QJsonValue>
#include <QSet>

#include <gtest/gtest.h>

using platform::allCases;
using platform::fromJson;
using platform::fromRawValue;
using platform::rawValue;
using platform::toJson;

// The raw strings are a storage format shared by every option enum, so each
// must read back what it writes and nothing else.
template <typename E>
class OptionRawValueTest : public ::testing::Test {
};

using OptionEnums = ::testing::Types<DisplayType, DisplayStyleOption, SegmentThickness, FlipSpeed, CompletionBehavior,
                                     CompletionSound>;
// Each typed test below runs once for every enum listed in OptionEnums.
TYPED_TEST_SUITE(OptionRawValueTest, OptionEnums);

TYPED_TEST(OptionRawValueTest, EveryCaseReadsBackFromItsRawStringAndJson)
{
    QSet<QString> seen;
    for (const auto option : allCases<TypeParam>()) {
        const auto raw = rawValue(option);
        // A raw string repeated across two cases would make them read back as one, so each must be
        // new to the set.
        EXPECT_FALSE(seen.contains(raw)) << raw.toStdString();
        seen.insert(raw);
        EXPECT_EQ(fromRawValue<TypeParam>(raw), option) << raw.toStdString();
        // The JSON form of an option is exactly its raw string, which is why the JSON round trip
        // is checked beside the raw one.
        EXPECT_EQ(toJson(option), QJsonValue(raw));
        EXPECT_EQ(fromJson<TypeParam>(toJson(option)), option) << raw.toStdString();
    }
}

TYPED_TEST(OptionRawValueTest, RejectsOtherStringsAndNonStrings)
{
    // The first case's raw string is used as a near miss: upper-cased or with a trailing space it
    // must fail to parse, so matching is exact.
    const auto first = rawValue(allCases<TypeParam>().front());
    EXPECT_EQ(fromRawValue<TypeParam>(first.toUpper()), std::nullopt);
    EXPECT_EQ(fromRawValue<TypeParam>(first + u' '), std::nullopt);
    EXPECT_EQ(fromRawValue<TypeParam>(u""), std::nullopt);
    // Non-string JSON, here the number 0 and an undefined value, is refused rather than converted.
    EXPECT_EQ(fromJson<TypeParam>(QJsonValue(0)), std::nullopt);
    EXPECT_EQ(fromJson<TypeParam>(QJsonValue()), std::nullopt);
}

TEST(DisplayTypeTest, SevenSegmentIsStoredUnderItsVersionedString)
{
    // SevenSegment is written as "sevenSegmentV2", and the bare "sevenSegment" is rejected in both
    // raw and JSON form.
    EXPECT_EQ(rawValue(DisplayType::SevenSegment), u"sevenSegmentV2");
    EXPECT_EQ(toJson(DisplayType::SevenSegment), QJsonValue(QStringLiteral("sevenSegmentV2")));
    EXPECT_EQ(fromRawValue<DisplayType>(u"sevenSegmentV2"), DisplayType::SevenSegment);
    EXPECT_EQ(fromRawValue<DisplayType>(u"sevenSegment"), std::nullopt);
    EXPECT_EQ(fromJson<DisplayType>(QJsonValue(QStringLiteral("sevenSegment"))), std::nullopt);
}

TEST(DisplayTypeTest, LooksOfferTheirOwnStyleControls)
{
    using Style = DisplayStyleOption;
    // Each row gives a display type, the style controls it offers in order, and whether it offers
    // a choice of time format.
    const struct {
        DisplayType type;
        QList<DisplayStyleOption> options;
        bool timeFormatChoice;
    } cases[] = {
        {DisplayType::DotMatrix,
         {Style::DotWeight, Style::DotShape, Style::ColonMode, Style::ShowDimmedOffCells},
         true},
        {DisplayType::SevenSegment, {Style::ColonMode, Style::SegmentThickness}, true},
        {DisplayType::FlipClock, {Style::ColonMode, Style::FlipSpeed}, true},
        {DisplayType::SmallAndBig, {}, false},
    };
    // The table must cover every DisplayType, so a newly added case fails here until it gets a
    // row.
    ASSERT_EQ(std::size(cases), allCases<DisplayType>().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(rawValue(c.type).toStdString());
        EXPECT_EQ(timercore::supportedStyleOptions(c.type), c.options);
        EXPECT_EQ(timercore::supportsTimeFormatChoice(c.type), c.timeFormatChoice);
        // Every listed type, SmallAndBig included, counts as digital.
        EXPECT_TRUE(timercore::isDigital(c.type));
    }
}

// A case left out of its table would quietly take the first row's text.
template <typename E>
void expectDistinctDisplayNames()
{
    QSet<QString> names;
    for (const auto option : allCases<E>()) {
        const auto name = timercore::displayName(option);
        EXPECT_FALSE(name.isEmpty()) << rawValue(option).toStdString();
        names.insert(name);
    }
    // Equal sizes mean no two cases share a display name, which catches a case that falls through
    // to another case's text.
    EXPECT_EQ(names.size(), qsizetype(allCases<E>().size()));
}

TEST(OptionDisplayNameTest, EveryCaseHasItsOwnName)
{
    expectDistinctDisplayNames<DisplayType>();
    expectDistinctDisplayNames<SegmentThickness>();
    expectDistinctDisplayNames<FlipSpeed>();
    expectDistinctDisplayNames<CompletionBehavior>();
    expectDistinctDisplayNames<CompletionSound>();
    // Display names need not follow the case names: SmallAndBig is shown as "Big & Small".
    EXPECT_EQ(timercore::displayName(DisplayType::SmallAndBig), u"Big & Small");
    EXPECT_EQ(timercore::displayName(DisplayType::SevenSegment), u"7-Segment");
}

TEST(SegmentThicknessTest, ScalesRelativeToRegular)
{
    // Regular is the unit scale, with Thin below it and Thick above.
    EXPECT_DOUBLE_EQ(timercore::scaleFactor(SegmentThickness::Regular), 1.0);
    EXPECT_LT(timercore::scaleFactor(SegmentThickness::Thin), timercore::scaleFactor(SegmentThickness::Regular));
    EXPECT_GT(timercore::scaleFactor(SegmentThickness::Thick), timercore::scaleFactor(SegmentThickness::Regular));
}

TEST(FlipSpeedTest, FasterFlipsTakeLess)
{
    // Normal flips take 0.3, Slow takes longer and Fast takes less.
    EXPECT_DOUBLE_EQ(timercore::duration(FlipSpeed::Normal), 0.3);
    EXPECT_GT(timercore::duration(FlipSpeed::Slow), timercore::duration(FlipSpeed::Normal));
    EXPECT_LT(timercore::duration(FlipSpeed::Fast), timercore::duration(FlipSpeed::Normal));
}
