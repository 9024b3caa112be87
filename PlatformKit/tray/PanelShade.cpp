// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/tray/PanelShade.h"

#include "PlatformKit/tray/TrayHostQuirks.h"

#include <QStringList>

namespace platform {

std::optional<PanelShade> knownPanelShade(TrayRoad road, const QString& watcherProgram, const QString& currentDesktop)
{
    // The strip draws its own background; an XEmbed tray is never GNOME Shell's.
    if (road != TrayRoad::Notifier)
        return std::nullopt;
    if (trayHostQuirks(watcherProgram).darkPanel)
        return PanelShade::Dark;
    if (!watcherProgram.isEmpty())
        return std::nullopt;
    const QStringList desktops = currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (desktops.contains(QLatin1String("GNOME"), Qt::CaseInsensitive)
        && !desktops.contains(QLatin1String("GNOME-Flashback"), Qt::CaseInsensitive))
        return PanelShade::Dark;
    return std::nullopt;
}

} // namespace platform
