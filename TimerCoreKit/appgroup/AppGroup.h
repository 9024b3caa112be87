// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TimerCoreKit/store/SharedDefaultsKeys.h"

namespace AppGroup {

// The shared store as both programs open it: created on first use, then the
// same object for the life of the process, and able to run again the changes
// it journalled (the command queue's appends). When the shared database cannot
// be opened this is a store of this process alone. Only a program's
// composition root asks for it; libraries are handed a store.
platform::UserDefaults& userDefaults();

} // namespace AppGroup
