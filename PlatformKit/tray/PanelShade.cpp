// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/tray/PanelShade.h"

#include "PlatformKit/tray/TrayHostQuirks.h"

namespace platform {

std::optional<PanelShade> knownPanelShade(TrayRoad road, const QString& watcherProgram, bool sessionPanelDark)
{
    // The strip draws its own background; an XEmbed tray is never GNOME Shell's.
    if (road != TrayRoad::Notifier)
        return std::nullopt;
    if (trayHostQuirks(watcherProgram).darkPanel)
        return PanelShade::Dark;
    if (watcherProgram.isEmpty() && sessionPanelDark)
        return PanelShade::Dark;
    return std::nullopt;
}

} // namespace platform
