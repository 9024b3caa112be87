// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/engine/RestoreBounds.h"

#include <algorithm>
#include <cmath>

namespace timercore {

TimerStateSnapshot withinRestoreBounds(TimerStateSnapshot snapshot, double presetDuration)
{
    // The duration is fixed first because the clamp of remaining uses it as its upper bound, and
    // that bound must be finite and not negative.
    if (!std::isfinite(snapshot.duration))
        snapshot.duration = presetDuration;
    snapshot.duration = std::max(snapshot.duration, 0.0);
    // For duration 60, a remaining of 90 becomes 60, -5 becomes 0 and NaN becomes 60.
    snapshot.remaining = std::isfinite(snapshot.remaining) ? std::clamp(snapshot.remaining, 0.0, snapshot.duration)
                                                           : snapshot.duration;
    snapshot.elapsed = std::isfinite(snapshot.elapsed) ? std::max(snapshot.elapsed, 0.0) : 0.0;
    return snapshot;
}

} // namespace timercore
