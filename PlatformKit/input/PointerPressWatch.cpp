// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/input/PointerPressWatch.h"

#include "PlatformKit/core/Logging.h"
#include "PlatformKit/input/X11PointerPressWatch.h"

namespace platform {

std::unique_ptr<PointerPressWatch> watchPointerPresses(PointerPressed onPressed)
{
    auto watch = X11PointerPressWatch::connect({}, std::move(onPressed));
    // A null watch is passed on as it is. The caller then hears no presses, and the log says why.
    if (!watch)
        qCWarning(lcInput) << "no clicks heard outside the program: the X server offers no raw pointer events";
    return watch;
}

} // namespace platform
