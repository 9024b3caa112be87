// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/session/DesktopProgram.h"

#include "PlatformKit/session/TerminationSignals.h"
#include "PlatformKit/window/SessionPlatform.h"
#include "PlatformKit/window/WindowImagesOverSocket.h"

#include <QApplication>

#include <optional>

namespace platform {

int runDesktopProgram(int& argc, char** argv, const std::function<int(QApplication&)>& program)
{
    std::optional<SessionPlatformChoice> platformChoice(std::in_place);
    std::optional<WindowImagesOverSocket> imagesOverSocket(std::in_place);
    QApplication app(argc, argv);
    imagesOverSocket.reset();
    platformChoice.reset();
    // Ended by the session, the program quits as after its own Quit; a
    // signal that comes before the event loop runs is taken once it does.
    TerminationSignals terminationSignals([] { QCoreApplication::quit(); });
    terminationSignals.holdUntilExit();
    return program(app);
}

} // namespace platform
