// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/tray/TrayHostQuirks.h"

#include <QLatin1StringView>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

struct TrayHost {
    QLatin1StringView watcherProgram;
    TrayHostQuirks quirks;
};

// A new host with ways of its own is one row here.
constexpr TrayHost trayHosts[] = {
    // Plasma 5 and 6: the watcher in kded, the items in plasmashell.
    {QLatin1StringView("kded5"), {.watcherStandsApart = true, .passesRightClick = true}},
    {QLatin1StringView("kded6"), {.watcherStandsApart = true, .passesRightClick = true}},
    {QLatin1StringView("plasmashell"), {.passesRightClick = true}},
    // GNOME Shell's AppIndicator extension; its top bar is dark in the light
    // style too, and its XEmbed tray comes and goes with its watcher.
    {QLatin1StringView("gnome-shell"),
     {.darkPanel = true, .menuOnEitherClick = true, .xembedTrayGoesWithWatcher = true}},
};

} // namespace

TrayHostQuirks trayHostQuirks(const QString& watcherProgram)
{
    const auto host = std::find_if(std::begin(trayHosts), std::end(trayHosts),
                                   [&](const TrayHost& row) { return row.watcherProgram == watcherProgram; });
    return host == std::end(trayHosts) ? TrayHostQuirks() : host->quirks;
}

} // namespace platform
