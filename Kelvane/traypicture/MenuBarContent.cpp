// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/traypicture/MenuBarContent.h"

#include "shared-ui/looks/PomodoroPhaseColors.h"

#include "Kelvane/animation/AnimationPlayer.h"
#include "Kelvane/settings/AppSettings.h"

#include "DotMatrixKit/TimeFormatter.h"
#include "TimerCoreKit/engine/TimerEngine.h"
#include "TimerCoreKit/sessions/CustomTimerSession.h"
#include "TimerCoreKit/sessions/PomodoroSession.h"

#include "PlatformKit/core/SaturatingCast.h"

#include <algorithm>
#include <cmath>

namespace {

bool showsStrip(PomodoroIndicator indicator)
{
    return indicator == PomodoroIndicator::Strip || indicator == PomodoroIndicator::Both;
}

bool showsTint(PomodoroIndicator indicator)
{
    return indicator == PomodoroIndicator::Tint || indicator == PomodoroIndicator::Both;
}

} // namespace

// Fills a value snapshot from the engine's state, the settings and the animation player. The phase
// bar row and the tint give a running custom timer precedence over the pomodoro. primaryColor and
// panel are not set here and keep their defaults.
MenuBarContent MenuBarContent::of(const TimerEngine& engine, AppSettings& settings, const AnimationPlayer& player,
                                  const PomodoroSession& pomodoro, const CustomTimerSession& customTimer,
                                  bool updateAvailable)
{
    const TimerState& state = engine.state();
    MenuBarContent content;
    content.displayMode = settings.menuBarDisplayMode();
    content.mode = state.mode();
    content.direction = state.direction();
    content.duration = state.duration();
    content.remaining = state.remaining();
    content.elapsed = state.elapsed();
    content.displayType = settings.displayType();
    content.scale = settings.displayScale();
    content.style = settings.styleConfig();
    content.timeFormat = settings.timeFormat();
    content.showLeadingZero = settings.showLeadingZero();
    content.color = settings.colorManager().resolvedDisplayColor();
    content.palette = settings.colorManager().activePalette();
    content.completionBehavior = settings.completionSettings().displayBehavior();
    content.animationFrame = player.currentFrame();
    content.animationCompleted = player.hasCompleted();
    content.updateAvailable = updateAvailable;

    // The indicator setting gates only the pomodoro's strip and tint; an active custom timer gets
    // its bar row whatever this says.
    const PomodoroIndicator indicator = settings.pomodoroSettings().indicator();
    // When neither session qualifies, phaseIndicators stays unset and no bar row is made at all,
    // unlike an empty list.
    if (customTimer.isActive()) {
        QList<QColor> colors;
        for (const Phase& phase : customTimer.phaseSequence())
            colors.append(phase.color);
        content.phaseIndicators = PhaseIndicator::row(colors, customTimer.currentPhaseIndex());
    } else if (pomodoro.isActive() && showsStrip(indicator)) {
        QList<QColor> colors;
        for (const PomodoroPhase phase : pomodoro.phaseSequence())
            colors.append(PomodoroPhaseColors::of(phase));
        content.phaseIndicators = PhaseIndicator::row(colors, pomodoro.currentPhaseIndex());
    }
    // An active custom timer with no current phase falls through to the pomodoro test. With
    // neither, phaseTint stays unset.
    if (customTimer.isActive() && customTimer.currentPhase())
        content.phaseTint = customTimer.currentPhase()->color;
    else if (pomodoro.isActive() && showsTint(indicator))
        content.phaseTint = PomodoroPhaseColors::of(pomodoro.currentPhase());
    return content;
}

double MenuBarContent::displayTime() const
{
    // A completed count-up keeps showing its elapsed time; only idle reads 0.
    if (direction == TimerDirection::CountUp)
        return mode == TimerMode::Idle ? 0 : elapsed;
    switch (mode) {
    case TimerMode::Idle:
        return duration;
    case TimerMode::Running:
    case TimerMode::Paused:
        return remaining;
    case TimerMode::Completed:
        return 0;
    }
    // Reached only for a mode outside the listed values.
    return duration;
}

double MenuBarContent::referenceTime() const
{
    // Example: a count-up at 12 s gives 60, so the text is sized as if a minute showed. At 125 s
    // it gives 125.
    return direction == TimerDirection::CountUp ? std::max(elapsed, 60.0) : duration;
}

bool MenuBarContent::finishedCountdown() const
{
    return mode == TimerMode::Completed && direction == TimerDirection::Countdown;
}

bool MenuBarContent::blinkDisplay() const
{
    return finishedCountdown() && completionBehavior == CompletionBehavior::BlinkDots;
}

bool MenuBarContent::showsAnimation() const
{
    // With PlayAnimation but no frame loaded, neither the animation nor the check mark shows. The
    // display then falls to rendererOverride, which gives the zero text only once
    // animationCompleted is set.
    return finishedCountdown() && completionBehavior == CompletionBehavior::PlayAnimation && !animationFrame.isNull();
}

bool MenuBarContent::showsCheckmark() const
{
    return !showsAnimation() && finishedCountdown() && completionBehavior == CompletionBehavior::ShowCheckmark;
}

std::optional<QString> MenuBarContent::rendererOverride() const
{
    if (!finishedCountdown())
        return std::nullopt;
    // Zero is formatted with the display's own format and leading-zero options, with duration
    // passed along, so it matches what the running display drew.
    const QString zero = TimeFormatter::format(0, timeFormat, showLeadingZero, duration);
    switch (completionBehavior) {
    case CompletionBehavior::FreezeAtZero:
    case CompletionBehavior::BlinkDots:
        return zero;
    case CompletionBehavior::ShowCheckmark:
        return std::nullopt;
    case CompletionBehavior::PlayAnimation:
        // While the animation is still playing there is no text override; once it has finished,
        // the display freezes at zero.
        return animationCompleted ? std::optional(zero) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> MenuBarContent::iconOverride() const
{
    if (!finishedCountdown())
        return std::nullopt;
    switch (completionBehavior) {
    case CompletionBehavior::FreezeAtZero:
    case CompletionBehavior::BlinkDots:
        // iconView always formats with TimeFormat::Minimal, so the icon forms' zero is this fixed
        // short text rather than the full display's formatted zero.
        return QStringLiteral("0m");
    case CompletionBehavior::ShowCheckmark:
        return std::nullopt;
    case CompletionBehavior::PlayAnimation:
        return animationCompleted ? std::optional(QStringLiteral("0m")) : std::nullopt;
    }
    return std::nullopt;
}

// The single bundle handed to the renderer. displayText, samePicture, nextLookChange and
// renderNatural all build their drawing from it.
DisplayFrame MenuBarContent::frame() const
{
    DisplayFrame frame;
    frame.time = displayTime();
    frame.color = color;
    frame.style = style;
    frame.scale = scale;
    // Paused and completed timers both count as not running.
    frame.isRunning = mode == TimerMode::Running;
    frame.blinkDisplay = blinkDisplay();
    frame.displayOverride = rendererOverride();
    frame.timeFormat = timeFormat;
    frame.showLeadingZero = showLeadingZero;
    frame.referenceTime = referenceTime();
    return frame;
}

QString MenuBarContent::displayText() const
{
    return frame().text();
}

DisplayLookSettings MenuBarContent::lookSettings() const
{
    DisplayLookSettings settings;
    settings.phaseTintColor = phaseTint;
    settings.palette = palette;
    return settings;
}

QString MenuBarContent::spokenTime(double seconds)
{
    // Truncates toward zero, clamped to the qint64 range. Example: 125.9 gives 125, then "2
    // minutes 5 seconds"; 59.9 gives "59 seconds". A negative value also takes the seconds branch.
    const auto n = platform::saturatingCast<qint64>(std::trunc(seconds));
    if (n < 60)
        return QStringLiteral("%1 seconds").arg(n);
    return QStringLiteral("%1 minutes %2 seconds").arg(n / 60).arg(n % 60);
}

QString MenuBarContent::accessibilityLabel(const QString& subject) const
{
    // A completed timer's label carries no time at all, only the subject and "completed".
    const QString spoken = spokenTime(displayTime());
    const QString which
        = direction == TimerDirection::CountUp ? QStringLiteral("elapsed") : QStringLiteral("remaining");
    switch (mode) {
    case TimerMode::Idle:
        return QStringLiteral("%1 ready: %2").arg(subject, spoken);
    case TimerMode::Running:
        return QStringLiteral("%1 running: %2 %3").arg(subject, spoken, which);
    case TimerMode::Paused:
        return QStringLiteral("%1 paused: %2 %3").arg(subject, spoken, which);
    case TimerMode::Completed:
        return subject + QStringLiteral(" completed");
    }
    // An empty label, reached only for a mode outside the listed values.
    return {};
}
