// SPDX-License-Identifier: GPL-3.0-or-later
#include "widget-extension/views/TimerWidgetLayout.h"
#include "widget-extension/views/TimerWidgetLook.h"

#include "TimerCoreKit/color/MulticolorPalette.h"

#include <gtest/gtest.h>

namespace {

namespace Look = TimerWidgetLook;

// The configured preset is looked up by its id through TimerPresetQuery, and value(0) takes the
// first entity that the query returns for that id.
TimerWidgetEntry entryWith(TimerMode mode, const QString& configuredPreset = QStringLiteral("preset.classic-25"))
{
    TimerWidgetEntry entry;
    entry.timerState = WidgetTimerState::idle();
    entry.timerState.mode = mode;
    entry.configuration.selectedPreset = TimerPresetQuery().entities({configuredPreset}).value(0);
    return entry;
}

// One row per case: the family, the timer mode, the configured preset id, and the intent the time
// area must carry.
struct TimeAreaCase {
    const char* name;
    WidgetFamily family;
    TimerMode mode;
    QString configured;
    WidgetIntent expected;
};

class TimeArea : public ::testing::TestWithParam<TimeAreaCase> { };

TEST_P(TimeArea, RunsTheIntentOfItsFamilyAndMode)
{
    const TimeAreaCase& c = GetParam();
    // Checks the stored intent and the hit test alike: actionAt at the time area's centre must
    // give the same intent, wrapped as a WidgetAction.
    const TimerWidgetLayout layout = layoutTimerWidget(entryWith(c.mode, c.configured), c.family);
    EXPECT_EQ(layout.timeAreaIntent, c.expected);
    EXPECT_EQ(actionAt(layout, layout.timeArea.center()), WidgetAction(c.expected));
}

const QString custom = QStringLiteral("preset.custom");
const QString classic = QStringLiteral("preset.classic-25");
const TimerPresetEntity classicEntity{classic, QStringLiteral("25 min"), 25};

// In these cases a small idle widget starts its configured preset, or selects custom when the
// custom preset is configured. A running, paused or completed small widget toggles. A medium idle
// widget toggles even with custom configured.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeArea,
    ::testing::Values(
        TimeAreaCase{"SmallIdleStartsTheConfiguredPreset", WidgetFamily::Small, TimerMode::Idle, classic,
                     SelectPresetIntent{classicEntity}},
        TimeAreaCase{"SmallIdleCustomSelectsCustom", WidgetFamily::Small, TimerMode::Idle, custom,
                     SelectCustomPresetIntent{}},
        TimeAreaCase{"SmallRunningToggles", WidgetFamily::Small, TimerMode::Running, classic, ToggleTimerIntent{}},
        TimeAreaCase{"SmallPausedToggles", WidgetFamily::Small, TimerMode::Paused, custom, ToggleTimerIntent{}},
        TimeAreaCase{"SmallCompletedToggles", WidgetFamily::Small, TimerMode::Completed, classic, ToggleTimerIntent{}},
        TimeAreaCase{"MediumIdleCustomToggles", WidgetFamily::Medium, TimerMode::Idle, custom, ToggleTimerIntent{}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Each family has 16 points of padding on every side, so the small time area is 170 - 32 = 138
// square.
TEST(TimerWidgetLayout, FamiliesHaveTheirSizesAndPadding)
{
    const auto small = layoutTimerWidget(entryWith(TimerMode::Idle), WidgetFamily::Small);
    EXPECT_EQ(small.size, QSizeF(170, 170));
    EXPECT_EQ(small.timeArea, QRectF(16, 16, 138, 138));
    EXPECT_TRUE(small.quickColumn.empty());
    const auto medium = layoutTimerWidget(entryWith(TimerMode::Idle), WidgetFamily::Medium);
    EXPECT_EQ(medium.size, QSizeF(364, 170));
    // The medium width of 364, less 32 of padding, a 12-point gap and a 108-point quick column,
    // leaves 212 for the time area.
    EXPECT_EQ(medium.timeArea, QRectF(16, 16, 364 - 32 - 12 - 108, 138));
    // A click in the padding opens the app.
    EXPECT_EQ(actionAt(medium, QPointF(4, 4)), WidgetAction(widgetURL));
    // (165, 85) lies in the small widget's right padding, past 16 + 138 = 154.
    EXPECT_EQ(actionAt(small, QPointF(165, 85)), WidgetAction(widgetURL));
}

TEST(TimerWidgetLayout, TheQuickColumnHoldsPresetsAndLinksInRows)
{
    TimerWidgetEntry entry = entryWith(TimerMode::Idle);
    entry.timerState.selectedPresetID = QStringLiteral("preset.deep-45");
    const auto layout = layoutTimerWidget(entry, WidgetFamily::Medium);
    // Six rows: the four fixed presets, an unlabelled settings link, and the custom link.
    ASSERT_EQ(layout.quickColumn.size(), 6u);
    const QStringList labels{"5m", "10m", "25m", "45m", "", "Custom"};
    const QStringList ids{"preset.quick-5", "preset.quick-10", "preset.classic-25", "preset.deep-45"};
    for (std::size_t i = 0; i < 6; ++i) {
        const WidgetControl& control = layout.quickColumn[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(control.label, labels[qsizetype(i)]);
        // With deep-45 selected, index 3 is the only marked control.
        EXPECT_EQ(control.selected, i == 3) << "only the selected preset is marked";
        EXPECT_EQ(actionAt(layout, control.rect.center()), control.action);
        // Every control stays inside the quick column, from 364 - 16 - 108 = 240 to 348 across and
        // from 16 to 154 down.
        EXPECT_GE(control.rect.left(), 364 - 16 - 108);
        EXPECT_LE(control.rect.right(), 364 - 16);
        EXPECT_GE(control.rect.top(), 16);
        EXPECT_LE(control.rect.bottom(), 170 - 16);
        // Only the first four controls are preset buttons. Each one's action carries the entity
        // that TimerWidgetLook builds from its id.
        if (i < 4) {
            EXPECT_EQ(control.action,
                      WidgetAction(WidgetIntent(SelectPresetIntent{Look::presetEntity(ids[qsizetype(i)])})));
        }
    }
    EXPECT_EQ(layout.quickColumn[4].action, WidgetAction(settingsURL));
    EXPECT_EQ(layout.quickColumn[5].action, WidgetAction(customURL));
    // The first two buttons share a top edge and the third starts below the second, so the presets
    // lie two to a row.
    EXPECT_EQ(layout.quickColumn[0].rect.top(), layout.quickColumn[1].rect.top());
    EXPECT_LT(layout.quickColumn[1].rect.bottom(), layout.quickColumn[2].rect.top());
}

TEST(TimerWidgetLayout, TheCustomLinkIsMarkedWhenTheCustomPresetIsSelected)
{
    TimerWidgetEntry entry = entryWith(TimerMode::Idle);
    entry.timerState.selectedPresetID = custom;
    const auto layout = layoutTimerWidget(entry, WidgetFamily::Medium);
    // When the custom preset is selected, only the sixth row, the custom link, is marked.
    EXPECT_TRUE(layout.quickColumn[5].selected);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FALSE(layout.quickColumn[i].selected);
}

TEST(TimerWidgetLayout, AStopwatchInTheMediumFamilyHasNoQuickColumn)
{
    TimerWidgetEntry entry = entryWith(TimerMode::Running);
    entry.timerState.direction = TimerDirection::CountUp;
    const auto layout = layoutTimerWidget(entry, WidgetFamily::Medium);
    // A count-up timer takes the column away, so the time area spans the whole inner width, 364 -
    // 32 = 332.
    EXPECT_TRUE(layout.quickColumn.empty());
    EXPECT_EQ(layout.timeArea, QRectF(16, 16, 332, 138));
}

struct DisplayTimeCase {
    TimerMode mode;
    TimerDirection direction;
    double remaining, duration, elapsed, expected;
};

TEST(TimerWidgetLook, DisplayTime)
{
    // Fields are mode, direction, remaining, duration, elapsed and expected. An idle countdown
    // with 0 remaining shows the full 1500, and with 300 remaining shows 300. A running one shows
    // remaining even at 0. Count-up shows elapsed whatever the mode or duration.
    const DisplayTimeCase cases[] = {
        {TimerMode::Idle, TimerDirection::Countdown, 0, 1500, 0, 1500},
        {TimerMode::Idle, TimerDirection::Countdown, 300, 1500, 0, 300},
        {TimerMode::Running, TimerDirection::Countdown, 0, 1500, 0, 0},
        {TimerMode::Paused, TimerDirection::Countdown, 42, 1500, 7, 42},
        {TimerMode::Running, TimerDirection::CountUp, 0, 0, 754, 754},
        {TimerMode::Idle, TimerDirection::CountUp, 0, 1500, 3, 3},
    };
    for (const auto& c : cases) {
        WidgetTimerState state = WidgetTimerState::idle();
        state.mode = c.mode;
        state.direction = c.direction;
        state.remaining = c.remaining;
        state.duration = c.duration;
        state.elapsed = c.elapsed;
        EXPECT_EQ(Look::displayTime(state), c.expected) << int(c.mode) << " " << c.remaining;
    }
}

TEST(TimerWidgetLook, CompletionShowsACheckmarkOrZeroAgainstTheDuration)
{
    TimerWidgetEntry entry = entryWith(TimerMode::Completed);
    entry.timerState.duration = 1500;
    // ShowCheckmark puts the checkmark string in place of the time, both in the text and as the
    // dot matrix's display override.
    entry.appearanceSettings.completionDisplayBehavior = CompletionBehavior::ShowCheckmark;
    EXPECT_EQ(Look::timeText(entry), QStringLiteral("\u2713"));
    EXPECT_EQ(Look::dotMatrixInputs(entry, WidgetFamily::Small, WidgetRenderingMode::FullColor).displayOverride,
              QStringLiteral("\u2713"));
    // FreezeAtZero with the standard format shows zeros instead.
    entry.appearanceSettings.completionDisplayBehavior = CompletionBehavior::FreezeAtZero;
    entry.appearanceSettings.timeFormat = TimeFormat::Standard;
    EXPECT_EQ(Look::timeText(entry), QStringLiteral("00:00"));

    // Still running to the app, over to the widget; its status says so.
    entry.timerState.mode = TimerMode::Running;
    entry.timerState.remaining = 0;
    EXPECT_EQ(Look::timeText(entry), QStringLiteral("00:00"));
    // The text still reads zero, while the status follows the mode and says Running.
    EXPECT_EQ(Look::statusText(entry.timerState.mode), QStringLiteral("Running"));
    entry.timerState.mode = TimerMode::Idle;
    // An idle entry gets no display override at all.
    EXPECT_FALSE(Look::dotMatrixInputs(entry, WidgetFamily::Small, WidgetRenderingMode::FullColor).displayOverride);
}

TEST(TimerWidgetLook, PomodoroStripAtThePhaseIndex)
{
    WidgetTimerState state = WidgetTimerState::idle();
    // Without an active Pomodoro there is no strip.
    EXPECT_EQ(Look::phaseIndicators(state), std::nullopt);
    state.pomodoroActive = true;
    state.pomodoroPhaseIndex = 3;
    const auto row = Look::phaseIndicators(state);
    ASSERT_TRUE(row);
    // Eight indicators alternate work and break colours. Those before the phase index are at 0.4
    // opacity, the current one at full, and later ones at 0.15. With index 3, that is 0 to 2 at
    // 0.4, 3 at 1.0, and 4 to 7 at 0.15.
    ASSERT_EQ(row->size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*row)[i].id, int(i));
        EXPECT_EQ((*row)[i].color, i % 2 == 0 ? Look::phaseWorkColor : Look::phaseBreakColor);
        EXPECT_DOUBLE_EQ((*row)[i].opacity, i < 3 ? 0.4 : i == 3 ? 1.0 : 0.15);
    }
}

TEST(TimerWidgetLook, DotStyleAndPalette)
{
    WidgetAppearanceSettings appearance;
    appearance.dotWeight = DotWeight::Bold;
    // Bold dots are 4.5 in the small family and 5.0 in the medium one, and the weight carries over
    // into the style.
    EXPECT_EQ(Look::dotStyle(WidgetFamily::Small, appearance).dotSize(), 4.5);
    EXPECT_EQ(Look::dotStyle(WidgetFamily::Medium, appearance).dotSize(), 5.0);
    EXPECT_EQ(Look::dotStyle(WidgetFamily::Medium, appearance).weight(), DotWeight::Bold);
    // There is no palette until digitMode is multicolor. Then it holds the colours
    // MulticolorPalette has for the id, in order.
    EXPECT_FALSE(Look::dotColorPalette(appearance));
    appearance.digitMode = QStringLiteral("multicolor");
    appearance.multicolorPaletteID = QStringLiteral("neon");
    const auto palette = Look::dotColorPalette(appearance);
    ASSERT_TRUE(palette);
    const auto neon = MulticolorPalette::palette(u"neon").colors();
    EXPECT_EQ(*palette, std::vector<QColor>(neon.begin(), neon.end()));
}

TEST(TimerWidgetLook, PresetEntityForAButton)
{
    // The four fixed lengths by their ids; every other id, the custom preset's
    // among them, is five minutes under its own id.
    const struct {
        const char* id;
        const char* name;
        int minutes;
    } cases[] = {
        {"preset.quick-5", "5 min", 5},      {"preset.quick-10", "10 min", 10},
        {"preset.classic-25", "25 min", 25}, {"preset.deep-45", "45 min", 45},
        {"preset.custom", "5 min", 5},       {"preset.other", "5 min", 5},
        {"PRESET.DEEP-45", "5 min", 5},      {"", "5 min", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Lookup is exact and case-sensitive. An upper-cased id or an empty id falls back to five
        // minutes under the id given.
        EXPECT_EQ(Look::presetEntity(QString::fromUtf8(c.id)),
                  (TimerPresetEntity{QString::fromUtf8(c.id), QString::fromUtf8(c.name), c.minutes}));
    }
}

} // namespace
