// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/input/PointerPressWatch.h"

#include <QByteArray>

#include <memory>

namespace platform {

class X11RawInput;

// Hears the X server's pointer presses without taking them from the window
// they go to: XInput 2 raw button events on the root window, also while
// another client grabs the pointer (an open menu).
class X11PointerPressWatch final : public PointerPressWatch {
public:
    // Null when the display cannot be reached or lacks XInput 2.2. An empty
    // display name means $DISPLAY.
    static std::unique_ptr<X11PointerPressWatch> connect(const QByteArray& displayName, PointerPressed onPressed);
    ~X11PointerPressWatch() override;

private:
    X11PointerPressWatch(std::unique_ptr<X11RawInput> input, PointerPressed onPressed);

    std::unique_ptr<X11RawInput> m_input;
    PointerPressed m_onPressed;
};

} // namespace platform
