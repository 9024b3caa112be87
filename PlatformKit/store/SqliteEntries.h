// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Private to the store: the reads and writes of the entries table over an
// open connection, its statements, transactions and the update of one value.

#include "PlatformKit/store/SqliteConnection.h"
#include "PlatformKit/store/SqliteStatement.h"
#include "PlatformKit/store/StoreCarryOver.h"
#include "PlatformKit/store/UserDefaults.h"

#include <QString>

#include <optional>

namespace platform::detail {

// A value read from the file: the step's result code, and the value once the
// step is done.
struct EntryRead {
    int rc = SQLITE_OK;
    std::optional<StoredValue> value;

    bool ok() const { return rc == SQLITE_ROW || rc == SQLITE_DONE; }
};

// What an update in the file came to.
struct FileUpdate {
    enum class Kind {
        // The change left the value as it was; nothing was written.
        Unchanged,
        // `value` is in the file.
        Written,
        // Refused, or the lock not had in time; warned of.
        Dropped,
        // The file cannot take `value` (a full disk, an I/O error): `error`
        // says why, and the caller keeps it.
        NotTaken,
    };
    Kind kind = Kind::Dropped;
    std::optional<StoredValue> value;
    QString error;
};

class SqliteEntries {
public:
    explicit SqliteEntries(SqliteConnection& connection)
        : m_connection(connection)
    {
    }

    // Prepares the statements for the connection just opened; a file only
    // read gets only its reading.
    StoreResult<> prepare();
    void finalize();

    // One step, transient failures not retried.
    EntryRead read(const QString& key);
    // The file's value of `key`, absent when it cannot be read.
    std::optional<StoredValue> readOrAbsent(const QString& key) { return read(key).value; }
    // Retried until the deadline; absent, with a warning, past it.
    std::optional<StoredValue> readRetrying(const QString& key);
    // Sets `key`, or removes it when `value` is absent: the step's code,
    // SQLITE_DONE when done.
    int write(const QString& key, const std::optional<StoredValue>& value);
    // Every entry of the file; none when it cannot be read.
    std::optional<StoredEntries> all();

    // BEGIN IMMEDIATE, once or retried while refused for a moment, and
    // COMMIT, retried likewise; the last step's code. A refused COMMIT leaves
    // the transaction open.
    int beginOnce() { return stepOnce(m_begin); }
    int begin();
    int commit();
    void rollback();

    // Reads, changes and writes `key` in one transaction under the write
    // lock, tried again while refused for a moment.
    FileUpdate update(const QString& key, const ValueChange& change);

private:
    // One step of a statement that returns no rows, then reset.
    static int stepOnce(const Statement& statement);
    // Runs `statement` until it is not transiently refused or the deadline
    // has passed; false, with a warning, on failure.
    bool stepRetrying(const Statement& statement, const char* what, const QString& key);

    SqliteConnection& m_connection;
    Statement m_select;
    Statement m_upsert;
    Statement m_delete;
    Statement m_begin;
    Statement m_commit;
    Statement m_rollback;
};

} // namespace platform::detail
