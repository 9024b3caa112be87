// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popover/PopoverRules.h"

#include "shared-ui/accessibility/AccessibilityHints.h"
#include "shared-ui/accessibility/AccessibilityIdentifiers.h"
#include "shared-ui/accessibility/AccessibilityLabels.h"
#include "shared-ui/looks/PomodoroPhaseColors.h"

#include "TimerCoreKit/engine/TimerPreset.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PopoverRules {

namespace {

QString roundText(int round, int total)
{
    // Gives for example "Round 2 of 4" for the right side of the status line.
    return QStringLiteral("Round %1 of %2").arg(round).arg(total);
}

// Stands in wherever a custom phase has no name, in the status line and in the strip label.
const QString enDash = QStringLiteral("\u2013");

} // namespace

int wholeMinutes(double seconds)
{
    // Out-of-range or non-finite lengths must not reach the int conversion.
    if (!std::isfinite(seconds))
        return 0;
    // Truncates toward zero, so 89 s gives 1 and -90 s gives -1; the clamp to plus or minus
    // INT_MAX keeps a value such as 1e12 s from overflowing the cast.
    const double minutes = std::trunc(seconds / 60);
    constexpr double limit = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(minutes, -limit, limit));
}

int customMinutes(double customDuration)
{
    // Only the lower bound applies here: 30 s gives 0, raised to 1, and 900 s gives 15.
    return std::max(customMinutesMin, wholeMinutes(customDuration));
}

int clampCustomMinutes(qint64 minutes)
{
    // Clamped while still 64-bit, so a huge typed value cannot wrap in the narrowing cast: 0 gives
    // 1 and 500 gives 180.
    return static_cast<int>(std::clamp<qint64>(minutes, customMinutesMin, customMinutesMax));
}

QString stateWord(TimerMode mode)
{
    switch (mode) {
    case TimerMode::Idle:
        return QStringLiteral("Ready");
    case TimerMode::Running:
        return QStringLiteral("Running");
    case TimerMode::Paused:
        return QStringLiteral("Paused");
    case TimerMode::Completed:
        return QStringLiteral("Completed");
    }
    // A value outside the listed enumerators yields an empty word.
    return {};
}

QString pomodoroPhaseName(PomodoroPhase phase)
{
    switch (phase) {
    case PomodoroPhase::Work:
        return QStringLiteral("Work");
    case PomodoroPhase::ShortBreak:
        return QStringLiteral("Short Break");
    case PomodoroPhase::LongBreak:
        return QStringLiteral("Long Break");
    }
    return {};
}

QColor pomodoroPhaseColor(PomodoroPhase phase)
{
    return PomodoroPhaseColors::of(phase);
}

QColor pomodoroButtonTextColor(PomodoroPhase phase)
{
    return timercore::isBreak(phase) ? QColor(Qt::black) : QColor(Qt::white);
}

StatusLine statusLine(TimerMode mode, const PomodoroView& pomodoro, const CustomView& custom)
{
    // Checked first, so an active Pomodoro hides any custom timer's phase and rounds.
    if (pomodoro.active) {
        return {StatusLine::Dot::Phase, pomodoroPhaseColor(pomodoro.phase), pomodoroPhaseName(pomodoro.phase),
                roundText(pomodoro.currentRound, pomodoro.totalRounds)};
    }
    if (custom.active) {
        // Without a phase name the dot falls back to Muted with an invalid colour, and the text
        // falls back to the en dash.
        const bool hasPhase = custom.phaseName.has_value();
        return {hasPhase ? StatusLine::Dot::Phase : StatusLine::Dot::Muted, hasPhase ? custom.phaseColor : QColor(),
                custom.phaseName.value_or(enDash), roundText(custom.currentRound, custom.totalRounds)};
    }
    // For the plain timer only Running lights the dot in the caller's running colour, and there is
    // never a round text.
    return {mode == TimerMode::Running ? StatusLine::Dot::TimerRunning : StatusLine::Dot::Muted, QColor(),
            stateWord(mode), QString()};
}

Sections sections(TimerDirection direction, bool pomodoroActive, bool customActive)
{
    // Under the stopwatch every flag stays false. In a countdown with no session, only the presets
    // and the Pomodoro footer row show; an active Pomodoro swaps that footer row for its strip,
    // controls and stop button. Both sessions active set both strips and both stop flags.
    const bool countdown = direction == TimerDirection::Countdown;
    Sections shown;
    shown.pomodoroStrip = countdown && pomodoroActive;
    shown.customStrip = countdown && customActive;
    shown.presets = countdown;
    shown.pomodoroControls = countdown && pomodoroActive;
    shown.stopPomodoro = countdown && pomodoroActive;
    shown.stopCustomTimer = countdown && customActive;
    shown.pomodoroFooterRow = countdown && !pomodoroActive;
    return shown;
}

bool modePickerEnabled(TimerMode mode)
{
    // Always the opposite of showsResetButton, since both hinge on the same isActive test.
    return !timercore::isActive(mode);
}

PrimaryButton primaryButton(TimerMode mode)
{
    const QString play = QStringLiteral("play.fill");
    switch (mode) {
    case TimerMode::Idle:
        return {play, QStringLiteral("Start"), TimerAction::Kind::Start};
    case TimerMode::Running:
        return {QStringLiteral("pause.fill"), QStringLiteral("Pause"), TimerAction::Kind::Pause};
    case TimerMode::Paused:
        return {play, QStringLiteral("Resume"), TimerAction::Kind::Resume};
    case TimerMode::Completed:
        // Completed keeps the play symbol but asks StartAgain; an unlisted mode falls through to
        // an empty symbol and text with the default Start action.
        return {play, QStringLiteral("Start Again"), TimerAction::Kind::StartAgain};
    }
    return {};
}

SpokenButton spokenPrimaryButton(TimerMode mode)
{
    namespace Ids = AccessibilityIdentifiers::Popover;
    namespace Labels = AccessibilityLabels::Popover;
    namespace Hints = AccessibilityHints::Popover;
    switch (mode) {
    case TimerMode::Running:
        return {Ids::pauseButton, Labels::pauseButton, Hints::pauseButton};
    case TimerMode::Paused:
        return {Ids::resumeButton, Labels::resumeButton, Hints::resumeButton};
    // Idle and Completed both fall through to the Start identifier, label and hint.
    case TimerMode::Idle:
    case TimerMode::Completed:
        break;
    }
    return {Ids::startButton, Labels::startButton, Hints::startButton};
}

bool showsResetButton(TimerMode mode)
{
    return timercore::isActive(mode);
}

PomodoroButton pomodoroButton(TimerMode mode)
{
    const bool running = mode == TimerMode::Running;
    // The hint reads pause only while running and resume in every other mode.
    const QString hint = QStringLiteral("Double-tap to %1 the Pomodoro timer")
                             .arg(running ? QStringLiteral("pause") : QStringLiteral("resume"));
    switch (mode) {
    case TimerMode::Idle:
        return {QStringLiteral("Start"), hint, TimerAction::Kind::Start, true};
    case TimerMode::Running:
        return {QStringLiteral("Pause"), hint, TimerAction::Kind::Pause, true};
    case TimerMode::Paused:
        // Paused shows "Resume" but asks the Start action; Completed disables the button and asks
        // Nothing.
        return {QStringLiteral("Resume"), hint, TimerAction::Kind::Start, true};
    case TimerMode::Completed:
        return {QStringLiteral("Start"), hint, TimerAction::Kind::Nothing, false};
    }
    return {};
}

QString presetDisplayName(bool isCustom, double duration)
{
    if (isCustom)
        return QStringLiteral("Custom...");
    // The duration is in seconds, so 1500 gives "25 minutes".
    return QStringLiteral("%1 minutes").arg(wholeMinutes(duration));
}

QString customTimerSummary(const CustomTimer& timer)
{
    double seconds = 0;
    for (const CustomTimerPhase& phase : timer.phases)
        seconds += phase.duration;
    // A round's length is the sum of its phase lengths, so 1500 + 300 s gives 30m and a timer with
    // no phases reads 0m; exactly one round reads "round", any other count "rounds".
    return QStringLiteral("%1m per round \u00b7 %2 %3")
        .arg(wholeMinutes(seconds))
        .arg(timer.rounds)
        .arg(timer.rounds == 1 ? QStringLiteral("round") : QStringLiteral("rounds"));
}

QString stripLabel(int currentIndex, int count, const std::optional<QString>& phaseName)
{
    // currentIndex is zero-based and shown one-based: index 0 of 3 with no name reads "Phase 1 of
    // 3, –".
    return QStringLiteral("Phase %1 of %2, %3").arg(currentIndex + 1).arg(count).arg(phaseName.value_or(enDash));
}

CustomRowChange selectedPresetChanged(const std::optional<QString>& newID, double customDuration)
{
    // An absent ID never equals the custom preset's ID, so it hides the row. Selecting the custom
    // preset shows the row with the custom length in minutes, at least 1, so 900 s gives 15; any
    // other preset leaves minutes unset.
    if (newID == QString(TimerPresetLibrary::Constants::customPresetID))
        return {true, customMinutes(customDuration)};
    return {false, std::nullopt};
}

CustomTimer newCustomTimer(platform::Date now)
{
    CustomTimer timer;
    // Every call draws fresh UUIDs for the timer and both of its phases; the phase lengths are in
    // seconds, 1500 and 300.
    timer.id = QUuid::createUuid();
    timer.phases = {
        {QUuid::createUuid(), QStringLiteral("Work"), 1500, 0},
        {QUuid::createUuid(), QStringLiteral("Break"), 300, 1},
    };
    timer.rounds = 4;
    timer.createdAt = now;
    return timer;
}

} // namespace PopoverRules
