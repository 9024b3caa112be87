// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/tray/TrayWatch.h"

#include <QString>

#include <optional>

namespace platform {

enum class PanelShade { Light, Dark };

// The shade of the panel the item sits on where the host is known to draw it
// whatever the application palette says; none where the palette is the best
// guess. GNOME Shell's top bar is dark in its light style too. Its program,
// where the watcher's owner is known, decides; else the session's own panel
// (`sessionPanelDark`, GNOME Shell's).
std::optional<PanelShade> knownPanelShade(TrayRoad road, const QString& watcherProgram, bool sessionPanelDark);

} // namespace platform
