// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

class QApplication;

// The program's icon, shared by both programs' windows and the About page.
namespace ProgramIcon {

// The installed icon theme's icon of the program, else the copy built in.
QIcon icon();

// Makes `icon()` the icon of every window from the moment the first window
// a window manager handles is shown (the others are updated then). Reading
// the icon is put off until then: a theme's icon is read through Qt's image
// plugins, SVG support among them, which a program that lives in the tray
// should not carry all day for windows that show no icon (a tray icon's own,
// a popup, a tooltip).
void applyToWindowsOnceOneShows(QApplication& app);

} // namespace ProgramIcon
