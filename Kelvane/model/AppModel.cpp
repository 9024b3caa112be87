// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/model/AppModel.h"

#include "TimerCoreKit/engine/TimerPersistence.h"

// Members are built in declaration order. The player, the settings and the engine come from the
// initializer list. The sessions and the store are made in the body, after the engine and settings
// they take references to. Each call of the one-shot-timer factory gives its owner a timer of its
// own.
AppModel::AppModel(Parts parts)
    : m_animationPlayer(std::make_unique<AnimationPlayer>(parts.makeOneShotTimer()))
    , m_settings(std::make_unique<AppSettings>(*parts.defaults))
    , m_engine(std::make_unique<TimerEngine>(TimerPersistence(*parts.defaults), std::move(parts.ticker), parts.clock,
                                             std::move(parts.monotonicSeconds)))
{
    // Set before any session exists, so every change of the engine from here
    // on reloads the widget.
    m_engine->setOnWidgetRefresh(std::move(parts.onWidgetRefresh));
    // Follows both the engine and the settings, since it takes the engine and the pomodoro
    // settings.
    m_pomodoro = std::make_unique<PomodoroSession>(*m_engine, m_settings->pomodoroSettings(), *parts.sessionSounds,
                                                   *parts.defaults, parts.makeOneShotTimer());
    // Uses the same defaults store and wall clock as the engine.
    m_customTimers = std::make_unique<CustomTimerStore>(*parts.defaults, parts.clock);
    // Made last, since it needs the store as well as the engine. It receives the timer factory
    // itself rather than one timer made from it.
    m_customSession = std::make_unique<CustomTimerSession>(*m_engine, *parts.sessionSounds, *m_customTimers,
                                                           *parts.defaults, parts.makeOneShotTimer);
}

// The unique_ptr members are destroyed in reverse order, so the sessions go before the engine they
// hold references to.
AppModel::~AppModel() = default;
