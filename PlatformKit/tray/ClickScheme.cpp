// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/tray/ClickScheme.h"

#include "PlatformKit/tray/TrayHostQuirks.h"

namespace platform {

ClickScheme clickScheme(TrayRoad road, const QString& watcherProgram)
{
    if (road == TrayRoad::Notifier && trayHostQuirks(watcherProgram).menuOnEitherClick)
        return ClickScheme::MenuOnEitherClick;
    return ClickScheme::Standard;
}

} // namespace platform
