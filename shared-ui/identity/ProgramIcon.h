// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>

class QApplication;

// The program's icon, shared by both programs' windows and the About page.
namespace ProgramIcon {

// The installed icon theme's icon of the program, else the copy built in.
QIcon icon();

// The copy built in at one of the sizes it carries (16, 24, 32, 48, 64,
// 128), for a desktop that takes the picture itself rather than a theme's
// name; null at any other size.
QImage picture(int size);

// Makes `icon()` the icon of every window from the moment the first window
// a window manager handles is shown (the others are updated then). Reading
// the icon is put off until then: a theme's icon is read through Qt's image
// plugins, SVG support among them, which a program that lives in the tray
// should not carry all day for windows that show no icon (a tray icon's own,
// a popup, a tooltip).
void applyToWindowsOnceOneShows(QApplication& app);

} // namespace ProgramIcon
