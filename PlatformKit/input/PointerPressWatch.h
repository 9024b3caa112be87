// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

namespace platform {

// Hears pointer button presses for as long as it lives.
class PointerPressWatch {
public:
    virtual ~PointerPressWatch() = default;
    PointerPressWatch(const PointerPressWatch&) = delete;
    PointerPressWatch& operator=(const PointerPressWatch&) = delete;

protected:
    PointerPressWatch() = default;
};

// Called on the main thread after a button press anywhere on the screen, in
// this program's windows too; turning the wheel is no press.
using PointerPressed = std::function<void()>;

// Presses on every X window, which still receives them: XInput 2. Null where
// the X server cannot be reached or offers no raw events. On a Wayland
// session only the X windows' presses are heard.
std::unique_ptr<PointerPressWatch> watchPointerPresses(PointerPressed onPressed);

} // namespace platform
