// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Kelvane/popup/SignCloser.h"

// The road of a click on a Wayland window to an X client on a Wayland
// session: the X server's active window changes as the click activates it.
// The card takes no focus, so the change is never its own.
class ActiveWindowCloser final : public SignCloser {
public:
    ActiveWindowCloser(QWidget& window, Watch watchActiveWindow)
        : SignCloser(window, std::move(watchActiveWindow), false)
    {
    }
};
