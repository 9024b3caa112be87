// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/window/CurrentDesktop.h"

#include <QStringTokenizer>

namespace platform {

bool currentDesktopsInclude(QStringView currentDesktops, QStringView desktop)
{
    // Each colon-separated name is compared whole and case-insensitively, so "GNOME" matches
    // "gnome" but not "GNOME-Flashback".
    for (const QStringView name : currentDesktops.tokenize(u':')) {
        if (name.compare(desktop, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace platform
