// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The application id the program's windows carry (Wayland's app_id, from Qt's
// desktop file name). Desktops name a program after the desktop entry of that
// id; where none is installed (the program run from its build folder) GNOME
// names it after the id itself, and titles its banners so. The installed
// entry's id where there is one, so that the windows match it; the program's
// plain name otherwise.
QString windowAppID(const QString& applicationID, const QString& name);
