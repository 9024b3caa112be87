// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QApplication;

namespace platform {

// The start both programs share: the session's platform and how the windows'
// pictures travel are chosen just before the application exists; then the
// session's termination signals quit its event loop, and stay caught until
// the process is gone, so that nothing cuts off the program's last writes.
// Runs `program` with the application; its result is the exit code.
int runDesktopProgram(int& argc, char** argv, const std::function<int(QApplication&)>& program);

} // namespace platform
