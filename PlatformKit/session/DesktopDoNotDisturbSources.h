// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/session/DoNotDisturbSource.h"

#include <QString>

#include <memory>
#include <vector>

namespace platform {

// The places a Linux desktop tells do-not-disturb by: the notification
// server's own flag, followed through its signals, and GNOME's banner
// setting. None of them is asked anything that could keep the caller waiting.
// Needs a QCoreApplication. GNOME's setting is read through GIO, which lives
// in a module of its own (`gnomeModulePath`) loaded by the first question:
// GIO is not mapped before then, and without the module the setting counts
// as off.
std::vector<std::unique_ptr<DoNotDisturbSource>> desktopDoNotDisturbSources(QString gnomeModulePath);

// The GNOME module's one export: `DoNotDisturbSource*
// kelvaneMakeGnomeBannerSetting()`, a source the caller owns.
inline constexpr auto gnomeBannerModuleEntry = "kelvaneMakeGnomeBannerSetting";

} // namespace platform
