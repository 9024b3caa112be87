// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/sessions/PomodoroPhase.h"

#include "PlatformKit/core/OptionTable.h"
#include "TimerCoreKit/color/CustomTimerPalette.h"

#include <algorithm>

namespace {

// paletteIndex picks a CustomTimerPalette colour, and duration is in seconds.
struct PomodoroPhaseRow {
    PomodoroPhase option;
    std::string_view displayName;
    int paletteIndex;
    double duration;
};

// Work lasts 1500 s (25 minutes), a short break 300 s (5 minutes) and a long break 900 s (15
// minutes). The three kinds use palette entries 0 to 2.
constexpr std::array pomodoroPhases{
    PomodoroPhaseRow{PomodoroPhase::Work, "Work", 0, 1500},
    PomodoroPhaseRow{PomodoroPhase::ShortBreak, "Break", 1, 300},
    PomodoroPhaseRow{PomodoroPhase::LongBreak, "Long Break", 2, 900},
};

// Fixes the table, so the functions below pass only the phase.
const PomodoroPhaseRow& rowFor(PomodoroPhase phase)
{
    return optiontable::rowFor(pomodoroPhases, phase);
}

} // namespace

namespace timercore {

QString displayName(PomodoroPhase phase)
{
    return optiontable::text(rowFor(phase).displayName);
}

QColor color(PomodoroPhase phase)
{
    return CustomTimerPalette::color(rowFor(phase).paletteIndex);
}

double duration(PomodoroPhase phase)
{
    return rowFor(phase).duration;
}

// For example, 3 rounds give Work, ShortBreak, Work, ShortBreak, Work, LongBreak: six entries.
QList<PomodoroPhase> pomodoroSequence(int rounds)
{
    rounds = std::max(rounds, 1);
    QList<PomodoroPhase> sequence;
    sequence.reserve(2 * rounds);
    for (int round = 1; round <= rounds; ++round) {
        sequence.append(PomodoroPhase::Work);
        sequence.append(round < rounds ? PomodoroPhase::ShortBreak : PomodoroPhase::LongBreak);
    }
    return sequence;
}

} // namespace timercore
