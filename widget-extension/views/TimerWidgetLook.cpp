// SPDX-License-Identifier: GPL-3.0-or-later
#include "widget-extension/views/TimerWidgetLook.h"

#include "shared-ui/desktopwidget/WidgetThemeLibrary.h"

#include "DotMatrixKit/PhaseStrip.h"
#include "DotMatrixKit/TimeFormatter.h"

using namespace Qt::Literals::StringLiterals;

namespace TimerWidgetLook {

double displayTime(const WidgetTimerState& state)
{
    // The direction is checked before the mode, so a count-up shows its elapsed time in every
    // mode, idle and completed included.
    if (state.direction == TimerDirection::CountUp)
        return state.elapsed;
    // An idle countdown with nothing remaining shows its full length instead of zeros: duration
    // 300 and remaining 0 give 300, while remaining 120 gives 120.
    if (state.mode == TimerMode::Idle)
        return state.remaining == 0 ? state.duration : state.remaining;
    return state.remaining;
}

QString completionText(const TimerWidgetEntry& entry)
{
    const WidgetAppearanceSettings& appearance = entry.appearanceSettings;
    if (appearance.completionDisplayBehavior == CompletionBehavior::ShowCheckmark)
        return u"\u2713"_s;
    // The duration is passed as the reference here, as in timeText and dotMatrixInputs, so the
    // zero is formatted against the same value as the running time.
    return TimeFormatter::format(0, appearance.timeFormat, appearance.showLeadingZero, entry.timerState.duration);
}

QString statusText(TimerMode mode)
{
    switch (mode) {
    case TimerMode::Idle:
        return u"Timer"_s;
    case TimerMode::Running:
        return u"Running"_s;
    case TimerMode::Paused:
        return u"Paused"_s;
    case TimerMode::Completed:
        return u"Complete"_s;
    }
    // Reached only for a value outside the four cases, such as one cast from an integer; it gives
    // an empty string.
    return {};
}

QString timeText(const TimerWidgetEntry& entry)
{
    // Completion is checked first, so a completed timer shows the completion text whatever
    // displayTime would give.
    if (entry.timerState.isCompleted())
        return completionText(entry);
    const WidgetAppearanceSettings& appearance = entry.appearanceSettings;
    return TimeFormatter::format(displayTime(entry.timerState), appearance.timeFormat, appearance.showLeadingZero,
                                 entry.timerState.duration);
}

DotStyle dotStyle(WidgetFamily family, const WidgetAppearanceSettings& appearance)
{
    // The first DotStyle argument is 4.5 for the small family and 5.0 for any other; weight and
    // shape come straight from the settings.
    return DotStyle(family == WidgetFamily::Small ? 4.5 : 5.0, appearance.dotWeight, appearance.dotShape);
}

std::optional<std::vector<WidgetPhaseIndicator>> phaseIndicators(const WidgetTimerState& state)
{
    if (!state.pomodoroActive)
        return std::nullopt;
    std::vector<WidgetPhaseIndicator> row;
    const auto phases = state.pomodoroPhaseSequence();
    // Each phase's state depends on its position relative to pomodoroPhaseIndex. With four phases
    // and index 2, phases 0 and 1 are Completed, 2 is Active and 3 is Future; an index past the
    // end marks every phase Completed.
    for (qsizetype i = 0; i < phases.size(); ++i) {
        const QColor color = phases[i] == WidgetPomodoroPhase::Work ? phaseWorkColor : phaseBreakColor;
        const auto where = i < state.pomodoroPhaseIndex ? PhaseIndicator::State::Completed
            : i == state.pomodoroPhaseIndex             ? PhaseIndicator::State::Active
                                                        : PhaseIndicator::State::Future;
        row.push_back({static_cast<int>(i), color, dotmatrix::phaseOpacity(where)});
    }
    return row;
}

std::optional<std::vector<QColor>> dotColorPalette(const WidgetAppearanceSettings& appearance)
{
    const auto palette = WidgetThemeLibrary::resolvedPalette(appearance);
    // With no resolved palette the digits get no colour list.
    if (!palette)
        return std::nullopt;
    const auto colors = palette->colors();
    return std::vector<QColor>(colors.begin(), colors.end());
}

WidgetDotMatrixInputs dotMatrixInputs(const TimerWidgetEntry& entry, WidgetFamily family,
                                      WidgetRenderingMode renderingMode)
{
    const WidgetAppearanceSettings& appearance = entry.appearanceSettings;
    WidgetDotMatrixInputs inputs;
    inputs.time = displayTime(entry.timerState);
    inputs.style = dotStyle(family, appearance);
    inputs.colonMode = appearance.colonMode;
    inputs.theme = WidgetThemeLibrary::resolvedTheme(appearance);
    // Only a completed timer gets an override; time still holds displayTime, so a completed
    // count-up keeps its elapsed seconds underneath.
    if (entry.timerState.isCompleted())
        inputs.displayOverride = completionText(entry);
    inputs.timeFormat = appearance.timeFormat;
    inputs.showLeadingZero = appearance.showLeadingZero;
    inputs.referenceTime = entry.timerState.duration;
    // Any mode other than FullColor, which today means Accented, counts as tinted.
    inputs.isTintedMode = renderingMode != WidgetRenderingMode::FullColor;
    inputs.phaseIndicators = phaseIndicators(entry.timerState);
    inputs.dotColorPalette = dotColorPalette(appearance);
    return inputs;
}

TimerPresetEntity presetEntity(const QString& id)
{
    // Only the fixed lengths have buttons; any other id, the custom one
    // included (its length is the app's), starts the shortest.
    int minutes = 5;
    // Every preset is scanned, and a later non-custom match would overwrite an earlier one. An id
    // with no match keeps 5 and is labelled "5 min".
    for (const TimerPreset& preset :
         TimerPresetLibrary::presets(TimerPresetLibrary::Constants::defaultCustomDuration)) {
        if (!preset.isCustom && preset.id == id)
            minutes = TimerPresetEntity::from(preset).durationMinutes;
    }
    return {id, QString::number(minutes) + u" min"_s, minutes};
}

} // namespace TimerWidgetLook
