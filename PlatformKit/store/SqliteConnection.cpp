// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/store/SqliteConnection.h"

#include "PlatformKit/core/Logging.h"
#include "PlatformKit/store/SqliteOwnership.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <thread>
#include <utility>

namespace platform::detail {

bool isTransient(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY: // includes SQLITE_BUSY_SNAPSHOT, SQLITE_BUSY_RECOVERY
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        return true;
    default:
        return false;
    }
}

bool isStorageFailure(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return true;
    default:
        return false;
    }
}

QString errorText(sqlite3* db, int rc)
{
    // The connection's own message is the more precise one, unless a later
    // step (a rollback) has replaced it.
    const char* message = db && sqlite3_extended_errcode(db) == rc ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(message)).arg(rc);
}

SqliteConnection::SqliteConnection(QString path, const SqliteOptions& options)
    : m_path(std::move(path))
    , m_options(options)
{
}

int SqliteConnection::onBusy(void* connection, int earlierCalls)
{
    auto* self = static_cast<SqliteConnection*>(connection);
    const auto now = Clock::now();
    if (earlierCalls == 0)
        self->m_busySince = now;
    const auto until = std::min(self->m_busySince + self->m_options.busyTimeout, self->m_deadline);
    if (now >= until)
        return 0; // the step returns busy
    std::this_thread::sleep_for(std::min<Clock::duration>(self->m_options.retryPause, until - now));
    return 1; // SQLite looks at the lock again
}

bool SqliteConnection::retryAfter(int rc) const
{
    if (!isTransient(rc))
        return false;
    const auto left = m_deadline - Clock::now();
    if (left <= Clock::duration::zero())
        return false;
    std::this_thread::sleep_for(std::min<Clock::duration>(m_options.retryPause, left));
    return true;
}

void SqliteConnection::warn(const char* what, const QString& key, int rc, const QString& error) const
{
    const QString gaveUp
        = isTransient(rc) ? QStringLiteral("; gave up after %1 ms").arg(m_options.accessDeadline.count()) : QString();
    qCWarning(lcStore).noquote() << "Shared store" << m_path << "could not" << what << key << ":"
                                 << (error.isEmpty() ? errorText(rc) : error) + gaveUp;
}

int SqliteConnection::prepareRetrying(Statement& statement, const char* sql)
{
    for (;;) {
        const int rc = statement.prepare(m_db, sql);
        if (!retryAfter(rc))
            return rc;
    }
}

int SqliteConnection::execRetrying(const char* sql)
{
    for (;;) {
        const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        if (!retryAfter(rc))
            return rc;
    }
}

int SqliteConnection::queryTextRetrying(sqlite3* db, const char* sql, QByteArray& firstColumn)
{
    Statement statement;
    for (;;) {
        int rc = statement.get() ? SQLITE_OK : statement.prepare(db, sql);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement.get());
            if (rc == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
                firstColumn = QByteArray(text ? text : "");
                statement.reset();
                return SQLITE_OK;
            }
            statement.reset();
            if (rc == SQLITE_DONE) {
                firstColumn.clear();
                return SQLITE_OK;
            }
        }
        if (!retryAfter(rc))
            return rc;
    }
}

StoreResult<> SqliteConnection::connect(const QByteArray& name, int flags, sqlite3*& db)
{
    int rc = sqlite3_open_v2(name.constData(), &db, flags | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK)
        return StoreFailure{QStringLiteral("cannot open: %1").arg(detail::errorText(db, rc))};
    sqlite3_extended_result_codes(db, 1);
    // Until the file has proven ours, closing must not write to it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_handler(db, &SqliteConnection::onBusy, this);
    // Reading the schema reads the header and the first page: "file is not a
    // database" shows here.
    QByteArray answer;
    rc = queryTextRetrying(db, "SELECT count(*) FROM sqlite_master", answer);
    if (rc != SQLITE_OK)
        return StoreFailure{QStringLiteral("cannot read: %1").arg(detail::errorText(db, rc))};
    return {};
}

StoreResult<Connection> SqliteConnection::probe(const FileHeader& header)
{
    // A log that another connection still uses must be read for the file's
    // true state, through its shared memory, which then exists. Otherwise the
    // file alone holds everything, and is read immutable: nothing is made
    // beside it and no journal mode can change.
    const bool logInUse = header.writeAheadLog && QFile::exists(m_path + QStringLiteral("-wal"))
        && QFile::exists(m_path + QStringLiteral("-shm"));
    const bool immutable = header.writeAheadLog && !logInUse;
    sqlite3* raw = nullptr;
    const auto connected = connect(readOnlyUri(m_path, immutable), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, raw);
    Connection db(raw);
    if (!connected.ok())
        return StoreFailure{connected.reason()};

    QByteArray answer;
    int rc = queryTextRetrying(raw, "PRAGMA quick_check(1)", answer);
    if (rc != SQLITE_OK)
        return StoreFailure{QStringLiteral("cannot check: %1").arg(detail::errorText(raw, rc))};
    if (answer != "ok")
        return StoreFailure{QStringLiteral("damaged: %1").arg(QString::fromUtf8(answer))};

    Ownership ownership = Ownership::Foreign;
    QString why;
    rc = judgeOwnership([&](const char* sql, QByteArray& text) { return queryTextRetrying(raw, sql, text); }, ownership,
                        why);
    if (rc != SQLITE_OK)
        return StoreFailure{QStringLiteral("cannot read the schema: %1").arg(detail::errorText(raw, rc))};
    if (!mayClaim(ownership, false))
        return StoreFailure{notOurs(ownership, why)};
    return db;
}

StoreResult<> SqliteConnection::claim(bool isNew)
{
    const auto judge = [this](Ownership& ownership, QString& why) {
        return judgeOwnership([this](const char* sql, QByteArray& text) { return queryTextRetrying(sql, text); },
                              ownership, why);
    };
    Ownership ownership = Ownership::Foreign;
    QString why;
    int rc = judge(ownership, why);
    if (rc != SQLITE_OK)
        return StoreFailure{QStringLiteral("cannot read the schema: %1").arg(errorText(rc))};
    if (ownership == Ownership::Ours)
        return {};
    if (!mayClaim(ownership, isNew))
        return StoreFailure{notOurs(ownership, why)};

    // The mark is set under the write lock, and the file judged again there:
    // the other program may be setting up the same file.
    rc = execRetrying("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        return StoreFailure{QStringLiteral("cannot take the write lock: %1").arg(errorText(rc))};
    rc = judge(ownership, why);
    const bool claimed = rc == SQLITE_OK && mayClaim(ownership, isNew);
    if (claimed && ownership != Ownership::Ours) {
        const QByteArray mark = "PRAGMA application_id = " + QByteArray::number(storeApplicationId);
        rc = execRetrying(mark.constData());
        if (rc == SQLITE_OK && ownership == Ownership::Blank)
            rc = execRetrying(entriesTableSql);
    }
    if (claimed && rc == SQLITE_OK)
        rc = execRetrying("COMMIT");
    if (claimed && rc == SQLITE_OK)
        return {};
    const QString error = errorText(rc);
    if (inTransaction())
        execRetrying("ROLLBACK");
    if (rc != SQLITE_OK)
        return StoreFailure{QStringLiteral("cannot mark the file as ours: %1").arg(error)};
    return StoreFailure{notOurs(ownership, why)};
}

StoreResult<> SqliteConnection::open()
{
    // A file of other bytes is judged before SQLite opens it, so nothing (not
    // even a journal beside it) is made for it.
    const auto header = settledHeader(m_path);
    if (!header.ok())
        return StoreFailure{header.reason()};
    return openWith(header.value());
}

StoreResult<> SqliteConnection::openWith(const FileHeader& header)
{
    // Set before any step: SQLite's own waiting counts towards the deadline.
    startDeadline(m_options.openDeadline);
    // An existing file is judged read-only first, so a foreign or damaged
    // one is never written to.
    if (!header.isNew) {
        auto probed = probe(header);
        if (!probed.ok())
            return StoreFailure{probed.reason()};
        // A file that is ours but cannot be written is read through the
        // probe's connection, which makes nothing beside it.
        if (const auto writable = checkWritable(m_path); !writable.ok()) {
            m_readOnlyReason = writable.reason();
            m_db = probed.value().release();
            return {};
        }
    }

    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        return StoreFailure{QStringLiteral("cannot create the directory %1").arg(info.absolutePath())};

    if (auto connected = connect(QFile::encodeName(m_path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, m_db);
        !connected.ok())
        return connected;
    if (sqlite3_db_readonly(m_db, "main") == 1)
        return StoreFailure{QStringLiteral("read-only")};
    if (auto claimed = claim(header.isNew); !claimed.ok())
        return claimed;

    QByteArray answer;
    const int rc
        = queryTextRetrying(m_options.writeAheadLog ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE", answer);
    if (rc != SQLITE_OK)
        return StoreFailure{QStringLiteral("cannot set the journal mode: %1").arg(errorText(rc))};
    if (answer == "wal") {
        // Safe with a write-ahead log: a power cut may lose the last changes,
        // never the database.
        execRetrying("PRAGMA synchronous=NORMAL");
    }
    if (m_options.maxPageCount) {
        const QByteArray limit = "PRAGMA max_page_count = " + QByteArray::number(*m_options.maxPageCount);
        queryTextRetrying(limit.constData(), answer);
    }
    return {};
}

void SqliteConnection::settle()
{
    if (!isReadOnly())
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    m_file = identityOf(m_path);
}

bool SqliteConnection::replacedAtPath()
{
    if (isReadOnly())
        return false;
    const auto current = identityOf(m_path);
    if (current == m_file || (m_refusedKnown && m_refused == current))
        return false;
    // What is at the path is judged before this file is let go of.
    if (const auto header = settledHeader(m_path); !header.ok()) {
        qCWarning(lcStore).noquote() << "Shared store" << m_path << "was replaced by a file that is" << header.reason()
                                     << "- staying with the one open";
        m_refusedKnown = true;
        m_refused = current;
        return false;
    }
    return true;
}

StoreResult<> SqliteConnection::reopen()
{
    qCWarning(lcStore).noquote() << "Shared store" << m_path
                                 << "was removed or replaced while open - using the file now at the path";
    // This file's log is folded into it and emptied: left at the path, it
    // would be read as the log of the file that took its place.
    startDeadline(m_options.accessDeadline);
    QByteArray answer;
    queryTextRetrying("PRAGMA wal_checkpoint(TRUNCATE)", answer);
    close();
    m_file.reset();
    m_refusedKnown = false;
    m_refused.reset();
    return open();
}

void SqliteConnection::close()
{
    if (m_db && m_file && identityOf(m_path) != m_file) {
        // Closing folds the log into the file and deletes it, by its name:
        // that name may be the log of the file that took this one's place.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void SqliteConnection::keepInMemory(const QString& reason)
{
    sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    sqlite3_exec(m_db, entriesTableSql, nullptr, nullptr, nullptr);
    m_readOnlyReason = reason;
}

} // namespace platform::detail
