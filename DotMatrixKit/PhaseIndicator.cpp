// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/PhaseIndicator.h"

std::vector<PhaseIndicator> PhaseIndicator::row(const QList<QColor>& colors, int current)
{
    std::vector<PhaseIndicator> result;
    result.reserve(static_cast<std::size_t>(colors.size()));
    for (qsizetype i = 0; i < colors.size(); ++i) {
        // Example: four colours with current 1 give Completed, Active, Future, Future. A negative
        // current makes all of them Future, and one at or past the end makes all of them
        // Completed.
        const auto state = i < current ? State::Completed : i == current ? State::Active : State::Future;
        result.push_back({colors[i], state});
    }
    return result;
}
