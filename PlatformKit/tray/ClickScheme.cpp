// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/tray/ClickScheme.h"

#include "PlatformKit/tray/TrayHostQuirks.h"

namespace platform {

ClickScheme clickScheme(TrayRoad road, const QString& watcherProgram)
{
    // An XEmbed icon and the strip are windows of the program's own.
    if (road != TrayRoad::Notifier)
        return ClickScheme::Standard;
    const TrayHostQuirks quirks = trayHostQuirks(watcherProgram);
    if (quirks.menuOnEitherClick)
        return ClickScheme::MenuOnEitherClick;
    return quirks.passesRightClick ? ClickScheme::Standard : ClickScheme::MenuOnRightClick;
}

} // namespace platform
