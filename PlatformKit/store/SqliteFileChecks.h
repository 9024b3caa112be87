// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Private to PlatformKit: what the store's file is, looked at from outside
// SQLite's own handling: its header, whether it may be written, and which
// file a path names.

#include "PlatformKit/store/StoreResult.h"

#include <QString>

#include <optional>

#include <sys/types.h>

namespace platform::detail {

// Whether the existing file at `path` can be written, or why not. A journal
// or log is made beside the file, so its folder must be writable too.
StoreResult<> checkWritable(const QString& path);

// What the bytes of the file say before SQLite sees it.
struct FileHeader {
    // Missing or empty: a new database to SQLite.
    bool isNew = false;
    // The header asks for a write-ahead log.
    bool writeAheadLog = false;
};

StoreResult<FileHeader> readHeader(const QString& path);

// Where a file is: two names with the same identity are the same file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// None when nothing is at `path`.
std::optional<FileIdentity> identityOf(const QString& path);

// The header of the file at `path`, looked at again for a moment while it
// says the file cannot be ours: a database being created by the other program
// can look short for an instant.
StoreResult<FileHeader> settledHeader(const QString& path);

} // namespace platform::detail
