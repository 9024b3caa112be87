// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/status/ClickHintWords.h"

// Each case's lines and its spoken sentence name the same clicks in the same order; Standard
// breaks out of the switch and shares the ending return, as does any value not listed.
ClickHintWords ClickHintWords::forScheme(platform::ClickScheme scheme)
{
    switch (scheme) {
    case platform::ClickScheme::MenuOnEitherClick:
        return {{{1, QStringLiteral("Click"), QStringLiteral("\u2192  Menu")},
                 {2, QStringLiteral("Double-click"), QStringLiteral("\u2192  Controls")},
                 {1, QStringLiteral("Middle-click"), QStringLiteral("\u2192  Start / Stop")}},
                QStringLiteral("Welcome to Kelvane. Click for the menu. Double-click for controls. "
                               "Middle-click to start or stop.")};
    case platform::ClickScheme::MenuOnRightClick:
        return {{{1, QStringLiteral("Left-click"), QStringLiteral("\u2192  Controls")},
                 {2, QStringLiteral("Right-click"), QStringLiteral("\u2192  Menu")}},
                QStringLiteral("Welcome to Kelvane. Left-click for controls. Right-click for the menu.")};
    case platform::ClickScheme::Standard:
        break;
    }
    // The Standard wording: left-click for controls, right-click to start or stop.
    return {{{1, QStringLiteral("Left-click"), QStringLiteral("\u2192  Controls")},
             {2, QStringLiteral("Right-click"), QStringLiteral("\u2192  Start / Stop")}},
            QStringLiteral("Welcome to Kelvane. Left-click for controls. Right-click to start or stop.")};
}
