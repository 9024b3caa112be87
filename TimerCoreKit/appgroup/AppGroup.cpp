// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/appgroup/AppGroup.h"

#include "TimerCoreKit/commands/TimerCommandQueue.h"

namespace AppGroup {

platform::UserDefaults& userDefaults()
{
    // A function-local static: created once even when first used from two threads.
    static const auto shared = platform::UserDefaults::openFile(storePath(), TimerCommandQueue::changeKinds());
    return *shared;
}

} // namespace AppGroup
