// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Private to PlatformKit (and its tests): the changes a store could not write
// before its program ended, kept in small files beside the store's file,
// named after it ("<store>.pending-<id>"), each written whole or not at all.

#include "PlatformKit/store/StoreResult.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform::detail {

struct JournalFile {
    QString path;
    // Unique to this journal: the file records which journals it has taken.
    QString id;
    QByteArray data;
};

// The journals beside the store at `storePath`, oldest first.
QList<JournalFile> journalsBeside(const QString& storePath);
// A new journal beside `storePath` holding `data`, written atomically; the
// journal's path and id are set.
StoreResult<> writeJournal(const QString& storePath, JournalFile& journal);
// The key under which the store's file records the journals it has taken.
inline constexpr const char* appliedJournalsKey = "kelvane.store.appliedJournals";

} // namespace platform::detail
