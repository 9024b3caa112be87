// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/app/CompositionRoot.h"

#include "PlatformKit/session/DesktopProgram.h"
#include "shared-ui/accessibility/AccessibleApplication.h"
#include "shared-ui/identity/ProgramIcon.h"

#include <QApplication>

int main(int argc, char** argv)
{
    sharedui::installAccessibleApplication();
    return platform::runDesktopProgram(argc, argv, [](QApplication& app) {
        // Every window's title bar and task: desktops that do not find it by
        // the desktop file show a generic icon otherwise.
        ProgramIcon::applyToWindowsOnceOneShows(app);
        return CompositionRoot(app).run();
    });
}
