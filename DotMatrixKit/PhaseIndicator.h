// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>

#include <vector>

// One segment of the phase strip under the digits: a phase of the running
// session in its colour, marked by where it stands.
struct PhaseIndicator {
    enum class State { Future, Active, Completed };

    QColor color;
    State state = State::Future;

    // One indicator per colour: completed before `current`, active at it,
    // future after it.
    static std::vector<PhaseIndicator> row(const QList<QColor>& colors, int current);

    friend bool operator==(const PhaseIndicator&, const PhaseIndicator&) = default;
};
