// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

namespace platform {

// Whether XDG_CURRENT_DESKTOP's colon-separated list (`currentDesktops`)
// names `desktop`, in any case.
bool currentDesktopsInclude(QStringView currentDesktops, QStringView desktop);

} // namespace platform
