// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/tray/ClickScheme.h"

#include <QList>
#include <QString>

// What the first-run card says, true to what the host does with each click.
struct ClickHintWords {
    struct Line {
        // Click rings drawn beside the pointer.
        int rings = 1;
        QString click;
        QString effect;
        bool operator==(const Line&) const = default;
    };
    QList<Line> lines;
    // The whole card in one sentence, for assistive technologies.
    QString spoken;

    static ClickHintWords forScheme(platform::ClickScheme scheme);
};
