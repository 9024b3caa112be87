// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TimerCoreKit/engine/TimerMode.h"
#include "TimerCoreKit/sessions/CustomTimer.h"

#include <QString>

struct DeepLinkAction;
class TimerCommand;

// One thing asked of the timer, whichever road it came by: a kelvane:// link,
// a command the widget queued, a click, a shortcut, a button of the popover.
struct TimerAction {
    enum class Kind {
        Nothing,
        Toggle,
        Start, // from idle or paused only
        Pause, // while running only
        Resume, // while paused only
        StartAgain, // from the full length, whatever the mode
        Reset,
        OpenSettings,
        AskCustomDuration,
        SelectPreset,
        ChoosePreset, // ignored during a Pomodoro
        EnterTimerMode,
        StartCustomDuration,
        SetCustomDuration, // the custom preset's length; nothing starts
        SwitchDirection, // only while idle
        SkipPhase,
        StartPomodoro, // whatever the plain timer does
        StartPomodoroIfIdle, // only while the timer is idle or completed
        StopPomodoro,
        StartCustomTimer, // the one whose cycle already runs is left as it is
        StopCustomTimer,
        SaveCustomTimer, // replaces the stored one of its id, else adds it
        DuplicateCustomTimer,
        DeleteCustomTimer, // ends its cycle first when it runs
    };

    Kind kind = Kind::Nothing;
    QString presetID; // SelectPreset, ChoosePreset, EnterTimerMode
    bool autoStart = false; // EnterTimerMode
    double seconds = 0; // StartCustomDuration, SetCustomDuration
    TimerDirection direction = TimerDirection::Countdown; // SwitchDirection
    CustomTimer customTimer; // the custom timer kinds

    // A link's preset that is not in the catalogue asks for nothing.
    static TimerAction of(const DeepLinkAction& link);
    // A command selecting the custom preset asks for its length first.
    static TimerAction of(const TimerCommand& command);

    friend bool operator==(const TimerAction&, const TimerAction&) = default;
};
