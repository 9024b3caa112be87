// SPDX-License-Identifier: GPL-3.0-or-later
#include "widget-extension/host/WidgetCompositionRoot.h"

#include "PlatformKit/session/DesktopProgram.h"
#include "shared-ui/identity/ProgramIcon.h"

#include <QApplication>

int main(int argc, char** argv)
{
    return platform::runDesktopProgram(argc, argv, [](QApplication& app) {
        // Every widget's window: desktops that do not find it by the desktop
        // file show a generic icon otherwise.
        ProgramIcon::applyToWindowsOnceOneShows(app);
        return WidgetCompositionRoot(app).run();
    });
}
