// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Private to the store: the connection to the database file, its opening
// and claim, the time a call may wait for another connection's lock, and
// following the file at the path when it was removed or replaced.

#include "PlatformKit/store/SqliteBackend.h"
#include "PlatformKit/store/SqliteFileChecks.h"
#include "PlatformKit/store/SqliteStatement.h"
#include "PlatformKit/store/StoreResult.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <chrono>
#include <optional>

namespace platform::detail {

using Clock = std::chrono::steady_clock;

// Failures that go away by themselves once another connection is done.
bool isTransient(int rc);
// Failures of the file itself to take a write: the change is kept for later.
bool isStorageFailure(int rc);
// The message of a step that failed with `rc`, the connection's own when it
// is still about that step.
QString errorText(sqlite3* db, int rc);

class SqliteConnection {
public:
    SqliteConnection(QString path, const SqliteOptions& options);
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection() { close(); }

    // Opens the file at the path, a file not ours refused: read-only when it
    // cannot be written, else claimed and set to its journal mode.
    StoreResult<> open();
    // The opening is complete, its statements prepared: closing may fold the
    // log into the file, and the open file is the one at the path from now on.
    void settle();
    // Whether the file at the path is another one that may take this one's
    // place; one that may not is warned of once and stayed with.
    bool replacedAtPath();
    // Lets go of the file for the one now at the path, and opens that.
    StoreResult<> reopen();
    // Closes without touching the files at the path, which may be another's
    // by now.
    void close();
    // In place of a file that could not be opened: an empty database in
    // memory, only read.
    void keepInMemory(const QString& reason);

    sqlite3* db() const { return m_db; }
    const QString& path() const { return m_path; }
    // Why the file is read and not written; empty when it is written.
    const QString& readOnlyReason() const { return m_readOnlyReason; }
    bool isReadOnly() const { return !m_readOnlyReason.isEmpty(); }
    // A transaction is open on the connection.
    bool inTransaction() const { return !sqlite3_get_autocommit(m_db); }
    QString errorText(int rc) const { return detail::errorText(m_db, rc); }

    // Starts the time a call (or the opening) may take in total.
    void startDeadline(std::chrono::milliseconds allowed) { m_deadline = Clock::now() + allowed; }
    // Whether a step that failed with `rc` is to be tried again: true, after
    // a short pause, for a transient failure before the deadline.
    bool retryAfter(int rc) const;
    // Prepares `statement`, retried while refused for a moment.
    int prepareRetrying(Statement& statement, const char* sql);
    // Setting up, with transient failures retried until the deadline.
    int execRetrying(const char* sql);
    int queryTextRetrying(const char* sql, QByteArray& firstColumn)
    {
        return queryTextRetrying(m_db, sql, firstColumn);
    }
    // `error` is the failed step's message, when a later step (a rollback)
    // has replaced the connection's own.
    void warn(const char* what, const QString& key, int rc, const QString& error = {}) const;

private:
    // SQLite's busy handler: waits for the lock in short pauses, for at most
    // the busy timeout within one step and never past the deadline.
    static int onBusy(void* connection, int earlierCalls);
    int queryTextRetrying(sqlite3* db, const char* sql, QByteArray& firstColumn);
    // Opens `name` with `flags` into `db` (set even on failure, for the caller
    // to close), its waiting for locks bounded by the deadline, and reads its
    // schema.
    StoreResult<> connect(const QByteArray& name, int flags, sqlite3*& db);
    // The connection that found the existing file, looked at read-only and
    // without a file made beside it, a healthy database of ours.
    StoreResult<Connection> probe(const FileHeader& header);
    // Whether the open file is ours to use; marks a new file (`isNew`) and
    // one of an earlier build as ours.
    StoreResult<> claim(bool isNew);
    StoreResult<> openWith(const FileHeader& header);

    const QString m_path;
    const SqliteOptions& m_options;
    sqlite3* m_db = nullptr;
    // When the current call gives up waiting for a lock, and when SQLite's
    // busy handler began waiting in the current step.
    Clock::time_point m_deadline;
    Clock::time_point m_busySince;
    QString m_readOnlyReason;
    // The file open, and a file at the path that could not replace it.
    std::optional<FileIdentity> m_file;
    bool m_refusedKnown = false;
    std::optional<FileIdentity> m_refused;
};

} // namespace platform::detail
