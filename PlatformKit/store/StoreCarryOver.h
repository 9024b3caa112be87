// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Private to PlatformKit (and its tests): what a process writes into the
// store file that took the place of the one it had open (the file removed, or
// another copy renamed over it).

#include "PlatformKit/store/UserDefaults.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace platform::detail {

using StoredEntries = QHash<QString, StoredValue>;

// The values of `held` (the file the process had open) that go into the new
// file: those of keys the new file lacks (`newFileHas` says), so a removed
// store comes back whole, and those this process wrote last, so what the user
// set stays set. `written` is the last value this process wrote to each key:
// a value another process has changed since is not this process's any more.
StoredEntries valuesToCarryOver(const StoredEntries& held, const std::function<bool(const QString&)>& newFileHas,
                                const QHash<QString, std::optional<StoredValue>>& written);

} // namespace platform::detail
