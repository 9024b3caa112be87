// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/system/SystemReactions.h"

#include "Kelvane/animation/AnimationLibrary.h"
#include "Kelvane/animation/BuiltInAnimationFrames.h"
#include "Kelvane/commands/TimerCommandPerformer.h"
#include "Kelvane/model/AppModel.h"
#include "Kelvane/model/AppWindows.h"
#include "Kelvane/system/FocusGate.h"
#include "Kelvane/system/SystemManagers.h"

#include <QPointer>

// The constructor connects to the model and applies the start-up state for ticks, the floating
// panel and the shortcuts. followShortcuts comes last, so the hotkey callbacks are set before the
// hotkeys can be enabled.
SystemReactions::SystemReactions(AppModel& model, SystemManagers& managers, const FocusGate& focusGate,
                                 FloatingPanelSwitch& floatingPanel, TimerCommandPerformer& commands,
                                 platform::ElapsedClock monotonicSeconds, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_managers(managers)
    , m_focusGate(focusGate)
    , m_floatingPanel(floatingPanel)
    , m_monotonicSeconds(std::move(monotonicSeconds))
{
    followCompletion();
    followTicks();
    followSettings();
    followSleepPrevention();
    followShortcuts(commands);
}

void SystemReactions::followCompletion()
{
    // Only changes count: a timer restored as completed plays nothing.
    connect(&m_model.engine().state(), &TimerState::modeChanged, this, &SystemReactions::handleModeChange);
    // A timer restored in any mode other than Running starts with its ticks stopped.
    if (m_model.engine().state().mode() != TimerMode::Running)
        m_managers.tickSounds->stop();
}

void SystemReactions::followTicks()
{
    CompletionSettings& completion = m_model.settings().completionSettings();
    m_managers.tickSounds->setStyle(completion.tickStyle());
    connect(&completion, &CompletionSettings::tickStyleChanged, this,
            [this] { m_managers.tickSounds->setStyle(m_model.settings().completionSettings().tickStyle()); });
    const TimerState& state = m_model.engine().state();
    // Both signals go through tickIfDue with their own direction, so only the signal that matches
    // the timer's direction can tick.
    connect(&state, &TimerState::remainingChanged, this, [this] { tickIfDue(TimerDirection::Countdown); });
    connect(&state, &TimerState::elapsedChanged, this, [this] { tickIfDue(TimerDirection::CountUp); });
}

void SystemReactions::followSettings()
{
    // The floating panel, sleep prevention and the shortcuts follow their
    // settings; the store tells only that something changed.
    m_floatingDisplayEnabled = m_model.settings().floatingDisplayEnabled();
    // These cached values let handleSettingsChange act only when a setting actually flips.
    m_preventSleepWhileRunning = m_model.settings().preventSleepWhileRunning();
    connect(&m_model.settings(), &AppSettings::changed, this, &SystemReactions::handleSettingsChange);
    if (m_floatingDisplayEnabled)
        m_floatingPanel.showPanel();
}

void SystemReactions::followSleepPrevention()
{
    // Only changes count: the values at start-up are not applied.
    connect(&m_model.engine().state(), &TimerState::modeChanged, this, [this] {
        // Entering Running with the setting on starts prevention. Every other mode releases it.
        if (m_model.engine().state().mode() == TimerMode::Running && m_model.settings().preventSleepWhileRunning())
            m_managers.sleepPrevention->beginPreventingSleep();
        else
            releaseSleepPrevention();
    });
}

void SystemReactions::followShortcuts(TimerCommandPerformer& commands)
{
    // The hotkey callbacks may outlive the performer. Once the performer is destroyed, the
    // QPointer is null and a shortcut does nothing.
    QPointer<TimerCommandPerformer> performer(&commands);
    m_managers.hotkeys->setOnToggleTimer([performer] {
        if (performer)
            performer->perform({.kind = TimerAction::Kind::Toggle});
    });
    m_managers.hotkeys->setOnResetTimer([performer] {
        if (performer)
            performer->perform({.kind = TimerAction::Kind::Reset});
    });
    // This comes after both callbacks are set, so an enabled shortcut always has something to
    // call.
    applyGlobalShortcuts(m_model.settings().globalShortcutsEnabled());
}

void SystemReactions::handleModeChange()
{
    const TimerMode mode = m_model.engine().state().mode();
    if (mode != TimerMode::Running)
        m_managers.tickSounds->stop();
    // Any mode other than Completed stops the animation, for example a reset after completion.
    if (mode != TimerMode::Completed) {
        m_model.animationPlayer().stop();
        return;
    }
    playCompletionAnimation();
    // The animation plays even while the focus gate holds. Only the sound and the notification are
    // held back.
    if (m_focusGate.holds())
        return;
    const CompletionSettings& completion = m_model.settings().completionSettings();
    m_managers.sounds->play(completion.selectedSound());
    if (completion.showNotification())
        m_managers.notifications->sendTimerCompletedNotification();
}

void SystemReactions::playCompletionAnimation()
{
    const CompletionSettings& completion = m_model.settings().completionSettings();
    if (completion.displayBehavior() != CompletionBehavior::PlayAnimation)
        return;
    std::optional<QString> id = completion.selectedAnimationID();
    // When no animation is selected, the library's first one plays. An empty library plays
    // nothing.
    if (!id) {
        if (AnimationLibrary::animations().isEmpty())
            return;
        id = AnimationLibrary::animations().first().id;
    }
    const auto animation = AnimationLibrary::animation(*id);
    if (!animation)
        return;
    const auto frames = builtInAnimationFrames(*animation, trayAnimationHeight);
    if (!frames)
        return;
    AnimationPlayer& player = m_model.animationPlayer();
    player.load(frames->frames, frames->delays, completion.animationLoopsEnabled());
    QPointer<AnimationPlayer> loaded(&player);
    // The player stops itself when it reports completion. The QPointer skips the stop if the
    // player is already gone.
    player.setOnComplete([loaded] {
        if (loaded)
            loaded->stop();
    });
}

void SystemReactions::tickIfDue(TimerDirection direction)
{
    // A clock that cannot step back: a wall clock set back would silence the
    // ticks until it caught up.
    const double now = m_monotonicSeconds();
    // Ticks are spaced out. If the last tick was at 10.0 s, a change at or before 10.0 s plus
    // minimumTickSpacing is ignored.
    if (m_lastTickTime && now - *m_lastTickTime <= minimumTickSpacing)
        return;
    const TimerState& state = m_model.engine().state();
    if (state.mode() != TimerMode::Running || state.direction() != direction)
        return;
    if (m_model.settings().completionSettings().tickStyle() == TickStyle::None || m_focusGate.holds())
        return;
    // The time is recorded only when a tick actually plays, so a change that was skipped does not
    // push the next tick back.
    m_lastTickTime = now;
    m_managers.tickSounds->tick();
}

void SystemReactions::handleSettingsChange()
{
    const AppSettings& settings = m_model.settings();
    if (const bool floating = settings.floatingDisplayEnabled(); floating != m_floatingDisplayEnabled) {
        m_floatingDisplayEnabled = floating;
        if (floating)
            m_floatingPanel.showPanel();
        else
            m_floatingPanel.hidePanel();
    }
    if (const bool prevent = settings.preventSleepWhileRunning(); prevent != m_preventSleepWhileRunning) {
        m_preventSleepWhileRunning = prevent;
        // Turning the setting off releases prevention in any mode. Turning it on starts prevention
        // at once, but only while the timer is running.
        if (!prevent)
            releaseSleepPrevention();
        else if (m_model.engine().state().mode() == TimerMode::Running)
            m_managers.sleepPrevention->beginPreventingSleep();
    }
    // This runs on every settings change. applyGlobalShortcuts ignores calls that would not change
    // anything.
    applyGlobalShortcuts(settings.globalShortcutsEnabled());
}

void SystemReactions::releaseSleepPrevention()
{
    // The manager is told to release only while it is active.
    if (m_managers.sleepPrevention->isActive())
        m_managers.sleepPrevention->release();
}

void SystemReactions::applyGlobalShortcuts(bool enabled)
{
    // m_hotkeysEnabled keeps enable() and disable() from being called twice in a row.
    if (enabled && !m_hotkeysEnabled) {
        m_hotkeysEnabled = true;
        m_managers.hotkeys->enable();
    } else if (!enabled && m_hotkeysEnabled) {
        m_hotkeysEnabled = false;
        m_managers.hotkeys->disable();
    }
}
