// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/app/CompositionRoot.h"

#include "PlatformKit/window/SessionPlatform.h"
#include "PlatformKit/window/WindowImagesOverSocket.h"
#include "shared-ui/accessibility/AccessibleApplication.h"
#include "shared-ui/identity/ProgramIcon.h"

#include <QApplication>

#include <optional>

int main(int argc, char** argv)
{
    sharedui::installAccessibleApplication();
    std::optional<platform::SessionPlatformChoice> platformChoice(std::in_place);
    std::optional<platform::WindowImagesOverSocket> imagesOverSocket(std::in_place);
    QApplication app(argc, argv);
    imagesOverSocket.reset();
    platformChoice.reset();
    // Every window's title bar and task: desktops that do not find it by the
    // desktop file show a generic icon otherwise.
    ProgramIcon::applyToWindowsOnceOneShows(app);
    return CompositionRoot(app).run();
}
