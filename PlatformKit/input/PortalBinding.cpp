// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/input/PortalBinding.h"

#include <algorithm>

namespace platform {

PortalBinding portalBinding(unsigned response, const std::optional<QStringList>& listed, const QStringList& asked,
                            bool idRefused)
{
    const bool listsOurs
        = listed && std::any_of(asked.cbegin(), asked.cend(), [&](const QString& id) { return listed->contains(id); });
    if (response == 0)
        // A portal that lists nothing of its own leaves the keys to its dialog.
        return !listed || listsOurs ? PortalBinding::Bound : PortalBinding::Unserved;
    if (listsOurs)
        return PortalBinding::Bound;
    // Without its id GNOME's portal refuses every binding; with it, a
    // refusal is the user's answer.
    return idRefused ? PortalBinding::Unserved : PortalBinding::Declined;
}

} // namespace platform
