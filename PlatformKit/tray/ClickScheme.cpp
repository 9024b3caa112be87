// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/tray/ClickScheme.h"

namespace platform {

ClickScheme clickScheme(TrayRoad road, const QString& watcherProgram)
{
    if (road == TrayRoad::Notifier && watcherProgram == QLatin1String("gnome-shell"))
        return ClickScheme::MenuOnEitherClick;
    return ClickScheme::Standard;
}

} // namespace platform
