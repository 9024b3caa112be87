// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Private to PlatformKit: a stored value in the store's two columns, a type
// tag and the value (see SqliteBackend.h for the layout).

#include "PlatformKit/store/UserDefaults.h"

#include <sqlite3.h>

#include <optional>

namespace platform::detail {

void bindText(sqlite3_stmt* stmt, int index, const QString& text);
void bindValue(sqlite3_stmt* stmt, int typeIndex, int valueIndex, const StoredValue& value);
// None for a row of a type this version does not know.
std::optional<StoredValue> columnValue(sqlite3_stmt* stmt, int typeIndex, int valueIndex);

} // namespace platform::detail
