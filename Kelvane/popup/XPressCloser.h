// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Kelvane/popup/SignCloser.h"

// The road of X's raw pointer presses: every press on X, those on X windows
// on a Wayland session. A press on the window itself keeps it.
class XPressCloser final : public SignCloser {
public:
    using WatchPresses = Watch;

    XPressCloser(QWidget& window, WatchPresses watchPresses)
        : SignCloser(window, std::move(watchPresses), true)
    {
    }
};
