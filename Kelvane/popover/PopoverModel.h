// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class AppModel;
class AppSettings;
class CustomTimerSession;
class CustomTimerStore;
class PomodoroSession;
class TimerCommandPerformer;
class TimerEngine;

// The objects the popover shows, read only, and the performer every one of
// its actions goes through; all outlive it.
struct PopoverModel {
    const TimerEngine& engine;
    const AppSettings& settings;
    const PomodoroSession& pomodoro;
    const CustomTimerStore& customTimers;
    const CustomTimerSession& customSession;
    TimerCommandPerformer& commands;

    static PopoverModel of(AppModel& model, TimerCommandPerformer& commands);
};
