// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/desktopwidget/WidgetAppearanceSettings.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using platform::StoredValue;
using platform::UserDefaults;

namespace {

// Prepends the fixed key namespace to a short name, so "appearance.dotShape" becomes the full key
// that the settings reader looks up.
QString key(const char* name)
{
    return QStringLiteral("com.morrowfen.kelvane.") + QLatin1StringView(name);
}

TEST(WidgetAppearanceSettingsTest, EmptyStoreGivesEveryDefault)
{
    const auto settings = WidgetAppearanceSettings::current(*UserDefaults::inMemory());
    // Comparing with a default-constructed value covers every field at once, and the checks after
    // it pin down what each default is.
    EXPECT_EQ(settings, WidgetAppearanceSettings{});
    EXPECT_EQ(settings.displayType, DisplayType::DotMatrix);
    EXPECT_EQ(settings.dotWeight, DotWeight::Regular);
    EXPECT_EQ(settings.dotShape, DotShape::Rounded);
    EXPECT_EQ(settings.colonMode, ColonMode::Contextual);
    EXPECT_FALSE(settings.showLeadingZero);
    EXPECT_EQ(settings.timeFormat, TimeFormat::Minimal);
    EXPECT_EQ(settings.themeID, u"classic");
    EXPECT_EQ(settings.selectedColorID, u"dark");
    EXPECT_EQ(settings.completionDisplayBehavior, CompletionBehavior::ShowCheckmark);
    EXPECT_FALSE(settings.isMulticolorMode);
    EXPECT_EQ(settings.multicolorPaletteID, u"rainbow");
    EXPECT_EQ(settings.digitMode, u"preset");
    EXPECT_EQ(settings.backgroundMode, u"preset");
    EXPECT_EQ(settings.digitPresetID, u"dark");
    EXPECT_EQ(settings.backgroundPresetID, u"dark");
    EXPECT_EQ(settings.customDigitR, 0);
    EXPECT_EQ(settings.customDigitA, 1);
    EXPECT_EQ(settings.customBgB, 0);
    EXPECT_EQ(settings.customBgA, 1);
    // The file-backed shared store must read the same as an empty in-memory store, so the run
    // begins with nothing stored there.
    EXPECT_EQ(WidgetAppearanceSettings::current(*UserDefaults::openFile(AppGroup::storePath())),
              WidgetAppearanceSettings{})
        << "the test's shared store is empty";
}

// One parameterized case: short key names with the values to write, plus a change applied to the
// defaults to build the expected settings; an empty expect means the stored values must leave
// every default as it is.
struct StoredCase {
    const char* name;
    std::vector<std::pair<const char*, StoredValue>> stored;
    // The defaults, changed to what this case expects.
    std::function<void(WidgetAppearanceSettings&)> expect;
};

// Used with inf to show that non-finite colour components are dropped and the defaults kept,
// whether they are stored as numbers or as the text "inf".
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Stores styleConfig as bytes; one case stores a QString instead, so both kinds are read as JSON.
QByteArray styleJson(const char* json)
{
    return QByteArray(json);
}

// Raw enum values match only exactly, so "sevenSegment", "Square", "STANDARD" and unknown words
// keep the defaults. A text "true" does not set showLeadingZero, while "yes" does set
// isMulticolorMode through the store's own conversion. A stored digitModeDiscriminator leaves the
// older isMulticolorMode flag false even when the flag is stored as true. A styleConfig that
// decodes replaces the separate dotWeight, dotShape and colonMode keys, and one that fails to
// decode is ignored as a whole.
const StoredCase storedCases[] = {
    {"seven segment without suffix", {{"appearance.displayType", QStringLiteral("sevenSegment")}}, {}},
    {"seven segment",
     {{"appearance.displayType", QStringLiteral("sevenSegmentV2")}},
     [](auto& s) { s.displayType = DisplayType::SevenSegment; }},
    {"square in capitals", {{"appearance.dotShape", QStringLiteral("Square")}}, {}},
    {"square", {{"appearance.dotShape", QStringLiteral("square")}}, [](auto& s) { s.dotShape = DotShape::Square; }},
    {"bold", {{"appearance.dotWeight", QStringLiteral("bold")}}, [](auto& s) { s.dotWeight = DotWeight::Bold; }},
    {"weight unknown", {{"appearance.dotWeight", QStringLiteral("heavy")}}, {}},
    {"pulsing colon",
     {{"appearance.colonMode", QStringLiteral("pulsing")}},
     [](auto& s) { s.colonMode = ColonMode::Pulsing; }},
    {"standard in capitals", {{"appearance.timeFormat", QStringLiteral("STANDARD")}}, {}},
    {"standard",
     {{"appearance.timeFormat", QStringLiteral("standard")}},
     [](auto& s) { s.timeFormat = TimeFormat::Standard; }},
    {"leading zero", {{"appearance.showLeadingZero", true}}, [](auto& s) { s.showLeadingZero = true; }},
    {"leading zero as text", {{"appearance.showLeadingZero", QStringLiteral("true")}}, {}},
    {"light colour is both presets",
     {{"appearance.selectedColorID", QStringLiteral("light")}},
     [](auto& s) { s.selectedColorID = s.digitPresetID = s.backgroundPresetID = QStringLiteral("light"); }},
    {"own preset ids",
     {{"appearance.selectedColorID", QStringLiteral("light")},
      {"appearance.digitPresetID", QStringLiteral("amber")},
      {"appearance.backgroundPresetID", QStringLiteral("nowhere")}},
     [](auto& s) {
         // Separately stored preset ids take the place of the ones selectedColorID would fill in,
         // and "nowhere" is kept as stored without any check here.
         s.selectedColorID = QStringLiteral("light");
         s.digitPresetID = QStringLiteral("amber");
         s.backgroundPresetID = QStringLiteral("nowhere");
     }},
    {"ids and modes as stored",
     {{"theme.selectedID", QStringLiteral("retro")},
      {"appearance.multicolorPaletteID", QStringLiteral("neon")},
      {"appearance.digitModeDiscriminator", QStringLiteral("Custom")},
      {"appearance.backgroundModeDiscriminator", QStringLiteral("custom")}},
     [](auto& s) {
         // Theme ids, palette ids and mode discriminators are copied verbatim, so "Custom" keeps
         // its capital and is not read as "custom".
         s.themeID = QStringLiteral("retro");
         s.multicolorPaletteID = QStringLiteral("neon");
         s.digitMode = QStringLiteral("Custom");
         s.backgroundMode = QStringLiteral("custom");
     }},
    {"play animation",
     {{"completion.displayBehavior", QStringLiteral("playAnimation")}},
     [](auto& s) { s.completionDisplayBehavior = CompletionBehavior::PlayAnimation; }},
    {"behaviour unknown", {{"completion.displayBehavior", QStringLiteral("explode")}}, {}},
    {"multicolour by the store's conversion",
     {{"appearance.isMulticolorMode", QStringLiteral("yes")}},
     [](auto& s) { s.isMulticolorMode = true; }},
    // A later solid choice is not overridden by the flag it replaced.
    {"the digit mode decides over the older multicolour flag",
     {{"appearance.isMulticolorMode", true}, {"appearance.digitModeDiscriminator", QStringLiteral("preset")}},
     {}},
    {"the older multicolour flag beside a multicolour digit mode",
     {{"appearance.isMulticolorMode", true}, {"appearance.digitModeDiscriminator", QStringLiteral("multicolor")}},
     [](auto& s) { s.digitMode = QStringLiteral("multicolor"); }},
    {"custom digit alpha zero, red absent", {{"appearance.customDotA", 0.0}}, [](auto& s) { s.customDigitA = 0; }},
    {"custom components",
     {{"appearance.customDotR", 1.0},
      {"appearance.customDotG", QStringLiteral("0.5")},
      {"appearance.customDotB", qint64(2)},
      {"appearance.customBgR", QStringLiteral("red")},
      {"appearance.customBgA", QStringLiteral("0.5")}},
     [](auto& s) {
         // Only digit components change here; the text "red" is not a number, so customBgR stays
         // at its default.
         s.customDigitR = 1;
         s.customDigitG = 0.5; // the store converts text to numbers
         s.customDigitB = 2; // passed on unclamped
     }},
    {"non-finite components are not colours",
     {{"appearance.customDotR", nan},
      {"appearance.customDotG", QStringLiteral("inf")},
      {"appearance.customDotA", nan},
      {"appearance.customBgB", -inf},
      {"appearance.customBgA", inf}},
     {}},
    // The app's Appearance page writes only the style configuration.
    {"style configuration wins over the separate keys",
     {{"appearance.styleConfig", styleJson(R"({"dotWeight":"bold","dotShape":"square","colonMode":"pulsing"})")},
      {"appearance.dotWeight", QStringLiteral("light")},
      {"appearance.dotShape", QStringLiteral("rounded")},
      {"appearance.colonMode", QStringLiteral("always")}},
     [](auto& s) {
         // All three come from the decoded configuration, and the light, rounded and always values
         // in the separate keys are ignored.
         s.dotWeight = DotWeight::Bold;
         s.dotShape = DotShape::Square;
         s.colonMode = ColonMode::Pulsing;
     }},
    {"empty style configuration has its own defaults",
     {{"appearance.styleConfig", styleJson("{}")}, {"appearance.colonMode", QStringLiteral("contextual")}},
     [](auto& s) { s.colonMode = ColonMode::Always; }},
    {"style configuration as text",
     {{"appearance.styleConfig", QStringLiteral(R"({"dotWeight":"light"})")}},
     [](auto& s) {
         // Light comes from the configuration. colonMode becomes Always, the value an empty
         // configuration also gives, and not the Contextual default of the settings.
         s.dotWeight = DotWeight::Light;
         s.colonMode = ColonMode::Always;
     }},
    {"undecodable style configuration falls back",
     {{"appearance.styleConfig", styleJson(R"({"dotShape":"hexagon","dotWeight":"bold"})")},
      {"appearance.dotShape", QStringLiteral("square")}},
     [](auto& s) { s.dotShape = DotShape::Square; }},
    {"style configuration that is not JSON falls back",
     {{"appearance.styleConfig", styleJson("{bold")}, {"appearance.colonMode", QStringLiteral("pulsing")}},
     [](auto& s) { s.colonMode = ColonMode::Pulsing; }},
    {"style configuration of the wrong kind falls back",
     {{"appearance.styleConfig", qint64(7)}, {"appearance.dotWeight", QStringLiteral("bold")}},
     [](auto& s) { s.dotWeight = DotWeight::Bold; }},
};

class WidgetAppearanceStored : public ::testing::TestWithParam<StoredCase> { };

// Writes each case's keys into a fresh in-memory store, then compares whole structs, so a field
// that changes when the case does not expect it fails the test.
TEST_P(WidgetAppearanceStored, ReadsTheDocumentedValue)
{
    const auto& c = GetParam();
    const auto store = UserDefaults::inMemory();
    for (const auto& [name, value] : c.stored)
        store->setObject(key(name), value);
    WidgetAppearanceSettings expected;
    if (c.expect)
        c.expect(expected);
    EXPECT_EQ(WidgetAppearanceSettings::current(*store), expected);
}

// caseName turns each description into the gtest parameter name, and gtest rejects duplicate
// generated names, so case descriptions must stay distinct.
INSTANTIATE_TEST_SUITE_P(Keys, WidgetAppearanceStored, ::testing::ValuesIn(storedCases),
                         [](const auto& testCase) { return caseName(testCase.param.name); });

TEST(WidgetLookTest, NamesAndRawStrings)
{
    // Each row pairs a display type with its exact stored raw string and its user-facing name; the
    // 7-Segment type's raw string carries the V2 suffix.
    const std::array<std::tuple<DisplayType, const char*, const char*>, 4> rows{{
        {DisplayType::DotMatrix, "dotMatrix", "Dot Matrix"},
        {DisplayType::SevenSegment, "sevenSegmentV2", "7-Segment"},
        {DisplayType::FlipClock, "flipClock", "Flip Clock"},
        {DisplayType::SmallAndBig, "smallAndBig", "Small & Big"},
    }};
    for (const auto& [type, raw, name] : rows) {
        EXPECT_EQ(platform::rawValue(type), QLatin1StringView(raw));
        EXPECT_EQ(sharedui::widgetDisplayName(type), QString::fromUtf8(name));
    }
    // Only "sevenSegmentV2" decodes to SevenSegment; the unsuffixed string gives nullopt, which is
    // why the first stored case keeps DotMatrix.
    EXPECT_EQ(platform::fromRawValue<DisplayType>(u"sevenSegment"), std::nullopt);
}

} // namespace
