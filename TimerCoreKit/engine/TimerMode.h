// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/core/RawValueEnum.h"

// Each case is paired with a raw string in the RawValues specialization below, so a case added
// here has no raw string until a row is added there.
enum class TimerMode { Idle, Running, Paused, Completed };

namespace timercore {

// Running and paused timers are active; idle and completed ones are not.
constexpr bool isActive(TimerMode mode)
{
    // Idle and Completed both fall through to false.
    return mode == TimerMode::Running || mode == TimerMode::Paused;
}

} // namespace timercore

// The raw strings for this enum are in the last table of this header.
enum class TimerDirection { Countdown, CountUp };

template <>
struct platform::RawValues<TimerMode> {
    // Each mode maps to one distinct lower-case string, so a stored string maps back to at most
    // one mode.
    static constexpr std::array cases{
        std::pair{TimerMode::Idle, std::string_view{"idle"}},
        std::pair{TimerMode::Running, std::string_view{"running"}},
        std::pair{TimerMode::Paused, std::string_view{"paused"}},
        std::pair{TimerMode::Completed, std::string_view{"completed"}},
    };
};

template <>
struct platform::RawValues<TimerDirection> {
    // The strings keep the case names' spelling, including the capital U in "countUp", unlike the
    // all-lower-case mode strings.
    static constexpr std::array cases{
        std::pair{TimerDirection::Countdown, std::string_view{"countdown"}},
        std::pair{TimerDirection::CountUp, std::string_view{"countUp"}},
    };
};
