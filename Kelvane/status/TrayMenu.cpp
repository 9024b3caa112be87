// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/status/TrayMenu.h"

namespace TrayMenu {

QString toggleLabel(TimerMode mode)
{
    switch (mode) {
    case TimerMode::Idle:
        break;
    case TimerMode::Running:
        return QStringLiteral("Pause");
    case TimerMode::Paused:
        return QStringLiteral("Resume");
    case TimerMode::Completed:
        return QStringLiteral("Reset");
    }
    return QStringLiteral("Start");
}

QList<platform::StatusMenuEntry> entries(TimerMode mode, const Actions& actions)
{
    QList<platform::StatusMenuEntry> entries{{toggleLabel(mode), true, actions.toggle}};
    // A completed timer resets from the first entry, which then says so: a
    // second "Reset" would only repeat it. An idle one has nothing to reset.
    if (mode != TimerMode::Completed)
        entries.append({QStringLiteral("Reset"), timercore::isActive(mode), actions.reset});
    entries.append({QStringLiteral("Open Kelvane"), true, actions.openControls});
    entries.append({QStringLiteral("Settings…"), true, actions.openSettings});
    entries.append({QStringLiteral("Quit Kelvane"), true, actions.quit});
    return entries;
}

} // namespace TrayMenu
