// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/settingswindow/pickers/ColorPendingSwatch.h"
#include "Kelvane/settingswindow/pickers/ColorSchemeRules.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace ColorSchemeRules;

namespace {

// Collects the ids in list order, so a whole grid can be checked with one equality that also
// catches a reordered preset.
QStringList ids(const QList<DisplayColor>& presets)
{
    QStringList result;
    for (const DisplayColor& preset : presets)
        result.append(preset.id);
    return result;
}

// Builds a DisplayColor with a fixed id and name, splitting each QColor into its four float
// channels (0 to 1), digits first and background second. Only the colours matter to the contrast
// rule, so the id and name never vary.
DisplayColor colors(QColor digits, QColor background)
{
    return DisplayColor(u"test"_s, u"Test"_s, {digits.redF(), digits.greenF(), digits.blueF(), digits.alphaF()},
                        {background.redF(), background.greenF(), background.blueF(), background.alphaF()});
}

// Every swatch is the same opaque mid grey, so the commit rules below are tested on ids alone.
CustomColorSwatch swatch(const QString& id)
{
    return {id, 0.5, 0.5, 0.5, 1};
}

} // namespace

// Both a solid preset and a custom colour count as Single. Only multicolor gives Multicolor, and
// the accessibility text follows the same split.
TEST(ColorSchemeRulesTest, SchemeModeFollowsTheDigitMode)
{
    EXPECT_EQ(schemeMode(DigitColorMode::solidPreset(u"amber"_s)), SchemeMode::Single);
    EXPECT_EQ(schemeMode(DigitColorMode::custom()), SchemeMode::Single);
    EXPECT_EQ(schemeMode(DigitColorMode::multicolor()), SchemeMode::Multicolor);
    EXPECT_EQ(schemeAccessibilityValue(DigitColorMode::multicolor()), u"Multicolor"_s);
    EXPECT_EQ(schemeAccessibilityValue(DigitColorMode::custom()), u"Single colour"_s);
}

TEST(ColorSchemeRulesTest, ChoosingASchemeChangesOnlyWhatItMust)
{
    // stored is the preset id remembered from before multicolour, if any. An empty expected means
    // the call must leave the digit mode as it is.
    struct Case {
        const char* name;
        SchemeMode chosen;
        DigitColorMode current;
        std::optional<QString> stored;
        std::optional<DigitColorMode> expected;
    };
    // Leaving multicolour uses the stored preset when there is one and otherwise falls back to
    // "dark". Choosing Single while already single returns nothing, even with "light" stored, so a
    // custom colour or live preset is never replaced.
    const Case cases[] = {
        {"multicolour from a preset",
         SchemeMode::Multicolor,
         DigitColorMode::solidPreset(u"amber"_s),
         {},
         DigitColorMode::multicolor()},
        {"single out of multicolour, stored preset", SchemeMode::Single, DigitColorMode::multicolor(), u"vfdCyan"_s,
         DigitColorMode::solidPreset(u"vfdCyan"_s)},
        {"single out of multicolour, nothing stored",
         SchemeMode::Single,
         DigitColorMode::multicolor(),
         {},
         DigitColorMode::solidPreset(u"dark"_s)},
        {"single while a preset is on", SchemeMode::Single, DigitColorMode::solidPreset(u"amber"_s), u"light"_s, {}},
        {"single while custom", SchemeMode::Single, DigitColorMode::custom(), u"light"_s, {}},
    };
    // The case name is streamed into the failure message, so a failing row names itself.
    for (const Case& c : cases)
        EXPECT_EQ(digitModeForChoice(c.chosen, c.current, c.stored), c.expected) << c.name;
}

TEST(ColorSchemeRulesTest, GridsOfferTheirPresets)
{
    // Order matters here, because the grids draw presets in the order these lists give: eight
    // digit presets, then three backgrounds with transparent first.
    EXPECT_EQ(ids(digitPresets()),
              (QStringList{u"dark"_s, u"light"_s, u"amber"_s, u"greenTerminal"_s, u"blueGlow"_s, u"vfdCyan"_s,
                           u"sunset"_s, u"neonPink"_s}));
    EXPECT_EQ(ids(backgroundPresets()), (QStringList{u"transparent"_s, u"dark"_s, u"light"_s}));
}

// Every digit preset must shorten to a single non-empty word, and no two presets may shorten to
// the same word.
TEST(ColorSchemeRulesTest, EachDigitPresetHasAOneWordNameOfItsDigitsColour)
{
    QStringList shortNames;
    for (const DisplayColor& preset : digitPresets()) {
        const QString shortName = shortSwatchName(preset.name);
        EXPECT_FALSE(shortName.isEmpty() || shortName.contains(u' ')) << preset.name.toStdString();
        shortNames.append(shortName);
    }
    // removeDuplicates shrinks the list whenever two presets share a short name, so the size check
    // below fails and the message prints the names.
    shortNames.removeDuplicates();
    EXPECT_EQ(shortNames.size(), digitPresets().size())
        << "two presets share a name: " << shortNames.join(u", "_s).toStdString();
    // The two named for their background are called by their digits.
    EXPECT_EQ(shortSwatchName(DisplayColor::classicWhite().name), u"White"_s);
    EXPECT_EQ(shortSwatchName(DisplayColor::classicBlack().name), u"Black"_s);
}

// A name that is not some preset's whole name comes back unchanged, whatever its case or spacing.
TEST(ColorSchemeRulesTest, ANameThatIsNoPresetsWholeNameStaysAsItIs)
{
    for (const QString& name : {u"Transparent"_s, u"dark"_s, u"Dark Blue"_s, u"Green"_s, u""_s})
        EXPECT_EQ(shortSwatchName(name), name) << name.toStdString();
}

// A digit preset is marked only in solidPreset mode with the same id. A background preset is
// marked only in preset mode with the same id. A custom swatch is marked only when the optional id
// holds exactly that id, so nullopt marks nothing, not even an empty id.
TEST(ColorSchemeRulesTest, SelectionMarksNeedTheSameModeAndID)
{
    EXPECT_TRUE(isDigitPresetSelected(DigitColorMode::solidPreset(u"amber"_s), u"amber"_s));
    EXPECT_FALSE(isDigitPresetSelected(DigitColorMode::solidPreset(u"amber"_s), u"dark"_s));
    EXPECT_FALSE(isDigitPresetSelected(DigitColorMode::custom(), u"dark"_s));
    EXPECT_FALSE(isDigitPresetSelected(DigitColorMode::multicolor(), u"dark"_s));
    EXPECT_TRUE(isBackgroundPresetSelected(BackgroundMode::preset(u"light"_s), u"light"_s));
    EXPECT_FALSE(isBackgroundPresetSelected(BackgroundMode::preset(u"amber"_s), u"dark"_s));
    EXPECT_FALSE(isBackgroundPresetSelected(BackgroundMode::custom(), u"transparent"_s));
    EXPECT_TRUE(isCustomSwatchSelected(u"a"_s, u"a"_s));
    EXPECT_FALSE(isCustomSwatchSelected(u"a"_s, u"b"_s));
    EXPECT_FALSE(isCustomSwatchSelected(std::nullopt, u""_s));
}

TEST(ColorSchemeRulesTest, CaptionsNameAndShowTheChosenColor)
{
    // The alpha of 200 checks that a custom colour passes through whole, alpha included.
    const QColor custom(10, 20, 30, 200);
    struct DigitCase {
        DigitColorMode mode;
        QString name;
        QColor color;
    };
    // The id "dark" is named and coloured by its white digits. Unknown ids such as "gone" fall
    // back to the transparent preset for both name and colour.
    const DigitCase digitCases[] = {
        {DigitColorMode::solidPreset(u"dark"_s), u"White"_s, DisplayColor::classicWhite().dotColor()},
        {DigitColorMode::solidPreset(u"sunset"_s), u"Orange"_s, DisplayColor::sunset().dotColor()},
        // An unknown id shows the fallback preset.
        {DigitColorMode::solidPreset(u"gone"_s), u"Transparent"_s, DisplayColor::transparent().dotColor()},
        {DigitColorMode::custom(), u"Custom"_s, custom},
    };
    for (const DigitCase& c : digitCases) {
        EXPECT_EQ(digitSelectionName(c.mode), c.name);
        EXPECT_EQ(digitSelectionColor(c.mode, custom), c.color) << c.name.toStdString();
    }
    struct BackgroundCase {
        BackgroundMode mode;
        QString name;
        QColor color;
    };
    // The background "dark" takes the classic white preset's background, and "light" takes the
    // classic black one's. The digit id "amber" also resolves here. "neon pink" is not the id
    // "neonPink", so its colour falls back to transparent, while its expected name is still "Neon
    // Pink".
    const BackgroundCase backgroundCases[] = {
        {BackgroundMode::preset(u"transparent"_s), u"Transparent"_s, DisplayColor::transparent().backgroundColor()},
        {BackgroundMode::preset(u"dark"_s), u"Dark"_s, DisplayColor::classicWhite().backgroundColor()},
        {BackgroundMode::preset(u"light"_s), u"Light"_s, DisplayColor::classicBlack().backgroundColor()},
        {BackgroundMode::preset(u"amber"_s), u"Amber"_s, DisplayColor::amber().backgroundColor()},
        {BackgroundMode::preset(u"neon pink"_s), u"Neon Pink"_s, DisplayColor::transparent().backgroundColor()},
        {BackgroundMode::custom(), u"Custom"_s, custom},
    };
    for (const BackgroundCase& c : backgroundCases) {
        EXPECT_EQ(backgroundSelectionName(c.mode), c.name);
        EXPECT_EQ(backgroundSelectionColor(c.mode, custom), c.color) << c.name.toStdString();
    }
    // The transparent background must be fully transparent, not just a dark colour.
    EXPECT_EQ(backgroundSelectionColor(BackgroundMode::preset(u"transparent"_s), custom).alpha(), 0);
}

// The add tile shows for up to seven custom swatches and disappears once there are eight or more,
// the same size as the full list used further down.
TEST(ColorSchemeRulesTest, AddTileOnlyWhileThereIsRoom)
{
    EXPECT_TRUE(showsAddTile(0));
    EXPECT_TRUE(showsAddTile(7));
    EXPECT_FALSE(showsAddTile(8));
    EXPECT_FALSE(showsAddTile(9));
}

TEST(ColorSchemeRulesTest, LowContrastWarningConditions)
{
    // warns is the expected result of showsLowContrastWarning for this mode and resolved colours.
    struct Case {
        const char* name;
        DigitColorMode mode;
        DisplayColor resolved;
        bool warns;
    };
    // A light grey on white must still warn, so the rule does not wait for an exact colour match.
    const QColor grey(170, 170, 170);
    // Multicolour never warns, and a transparent background never warns. Alpha 20 of 255 is below
    // the threshold and 26 is at or above it, so the cut-off lies between the two.
    const Case cases[] = {
        {"white on transparent", DigitColorMode::solidPreset(u"dark"_s), DisplayColor::transparent(), false},
        {"white on white", DigitColorMode::solidPreset(u"dark"_s), colors(Qt::white, Qt::white), true},
        {"white on black", DigitColorMode::solidPreset(u"dark"_s), colors(Qt::white, Qt::black), false},
        {"grey on white, custom", DigitColorMode::custom(), colors(grey, Qt::white), true},
        {"white on white, multicolour", DigitColorMode::multicolor(), colors(Qt::white, Qt::white), false},
        {"white on a faint white", DigitColorMode::custom(), colors(Qt::white, QColor(255, 255, 255, 20)), false},
        {"white on a white just opaque enough", DigitColorMode::custom(), colors(Qt::white, QColor(255, 255, 255, 26)),
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(showsLowContrastWarning(c.mode, c.resolved), c.warns) << c.name;
}

// Only multicolour mode with a palette present gives preview colours. A solid mode, or multicolour
// with no palette, gives an empty list.
TEST(ColorSchemeRulesTest, PreviewPaletteOnlyInMulticolor)
{
    const auto rainbow = MulticolorPalette::rainbow();
    EXPECT_EQ(previewPalette(DigitColorMode::multicolor(), rainbow), rainbow.colors());
    EXPECT_TRUE(previewPalette(DigitColorMode::solidPreset(u"dark"_s), rainbow).isEmpty());
    EXPECT_TRUE(previewPalette(DigitColorMode::multicolor(), std::nullopt).isEmpty());
    // The menu shows at most five dots per palette. std::min keeps the count within a shorter
    // palette, since QList::first(n) needs n no larger than the size.
    for (const MulticolorPalette& palette : MulticolorPalette::all())
        EXPECT_EQ(paletteMenuDots(palette), palette.colors().first(std::min<qsizetype>(5, palette.colors().size())));
}

// A change updates the linked swatch only while its id is still in the list. With no link, a
// removed swatch or an empty list, it becomes an Add with no id.
TEST(ColorPendingSwatchTest, ChangesUpdateTheLinkedSwatchWhileItExists)
{
    using Kind = ColorPendingSwatch::Commit::Kind;
    struct Case {
        const char* name;
        std::optional<QString> pending;
        QList<CustomColorSwatch> swatches;
        ColorPendingSwatch::Commit expected;
    };
    const Case cases[] = {
        {"no link", {}, {swatch(u"a"_s)}, {Kind::Add, {}}},
        {"linked and present", u"b"_s, {swatch(u"a"_s), swatch(u"b"_s)}, {Kind::Update, u"b"_s}},
        {"linked swatch gone", u"b"_s, {swatch(u"a"_s)}, {Kind::Add, {}}},
        {"linked, empty list", u"b"_s, {}, {Kind::Add, {}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorPendingSwatch::commitFor(c.pending, c.swatches), c.expected) << c.name;
}

// After a successful add, the link takes the last swatch's id, here "8" at the end of the full
// eight. A refused add links nothing, and so does success with an empty list.
TEST(ColorPendingSwatchTest, OnlyASuccessfulAddLinksTheVisit)
{
    const QList<CustomColorSwatch> full{swatch(u"1"_s), swatch(u"2"_s), swatch(u"3"_s), swatch(u"4"_s),
                                        swatch(u"5"_s), swatch(u"6"_s), swatch(u"7"_s), swatch(u"8"_s)};
    EXPECT_EQ(ColorPendingSwatch::pendingIDAfterAdd(true, full), u"8"_s);
    // A refused add must not point the visit at the user's last swatch.
    EXPECT_EQ(ColorPendingSwatch::pendingIDAfterAdd(false, full), std::nullopt);
    EXPECT_EQ(ColorPendingSwatch::pendingIDAfterAdd(true, {}), std::nullopt);
}

// The link ends only when the removed id is the linked one. Removing another swatch keeps it, and
// no link stays no link.
TEST(ColorPendingSwatchTest, RemovingOnlyTheLinkedSwatchEndsTheLink)
{
    EXPECT_EQ(ColorPendingSwatch::pendingIDAfterRemoval(u"a"_s, u"a"_s), std::nullopt);
    EXPECT_EQ(ColorPendingSwatch::pendingIDAfterRemoval(u"a"_s, u"b"_s), u"a"_s);
    EXPECT_EQ(ColorPendingSwatch::pendingIDAfterRemoval(std::nullopt, u"b"_s), std::nullopt);
}
