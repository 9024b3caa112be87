// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/store/SqliteBackend_p.h"

namespace platform::detail {

int SqliteBackend::execRetrying(const char* sql)
{
    for (;;) {
        const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
        if (!retryAfter(rc))
            return rc;
    }
}

int SqliteBackend::queryTextRetrying(sqlite3* db, const char* sql, QByteArray& firstColumn)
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

QString SqliteBackend::connect(const QByteArray& name, int flags, sqlite3*& db)
{
    int rc = sqlite3_open_v2(name.constData(), &db, flags | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK)
        return QStringLiteral("cannot open: %1").arg(errorText(db, rc));
    sqlite3_extended_result_codes(db, 1);
    // Until the file has proven ours, closing must not write to it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_handler(db, &SqliteBackend::onBusy, this);
    // Reading the schema reads the header and the first page: "file is not a
    // database" shows here.
    QByteArray answer;
    rc = queryTextRetrying(db, "SELECT count(*) FROM sqlite_master", answer);
    if (rc != SQLITE_OK)
        return QStringLiteral("cannot read: %1").arg(errorText(db, rc));
    return {};
}

QString SqliteBackend::probe(const FileHeader& header, Connection& kept)
{
    // A log that another connection still uses must be read for the file's
    // true state, through its shared memory, which then exists. Otherwise the
    // file alone holds everything, and is read immutable: nothing is made
    // beside it and no journal mode can change.
    const bool logInUse = header.writeAheadLog && QFile::exists(m_path + QStringLiteral("-wal"))
        && QFile::exists(m_path + QStringLiteral("-shm"));
    const bool immutable = header.writeAheadLog && !logInUse;
    sqlite3* raw = nullptr;
    const QString failure = connect(readOnlyUri(m_path, immutable), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, raw);
    Connection db(raw);
    if (!failure.isEmpty())
        return failure;

    QByteArray answer;
    int rc = queryTextRetrying(raw, "PRAGMA quick_check(1)", answer);
    if (rc != SQLITE_OK)
        return QStringLiteral("cannot check: %1").arg(errorText(raw, rc));
    if (answer != "ok")
        return QStringLiteral("damaged: %1").arg(QString::fromUtf8(answer));

    Ownership ownership = Ownership::Foreign;
    QString why;
    rc = judgeOwnership([&](const char* sql, QByteArray& text) { return queryTextRetrying(raw, sql, text); }, ownership,
                        why);
    if (rc != SQLITE_OK)
        return QStringLiteral("cannot read the schema: %1").arg(errorText(raw, rc));
    if (!mayClaim(ownership, false))
        return notOurs(ownership, why);
    kept = std::move(db);
    return {};
}

QString SqliteBackend::claim(bool isNew)
{
    const auto judge = [this](Ownership& ownership, QString& why) {
        return judgeOwnership([this](const char* sql, QByteArray& text) { return queryTextRetrying(m_db, sql, text); },
                              ownership, why);
    };
    Ownership ownership = Ownership::Foreign;
    QString why;
    int rc = judge(ownership, why);
    if (rc != SQLITE_OK)
        return QStringLiteral("cannot read the schema: %1").arg(errorText(m_db, rc));
    if (ownership == Ownership::Ours)
        return {};
    if (!mayClaim(ownership, isNew))
        return notOurs(ownership, why);

    // The mark is set under the write lock, and the file judged again there:
    // the other program may be setting up the same file.
    rc = execRetrying("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        return QStringLiteral("cannot take the write lock: %1").arg(errorText(m_db, rc));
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
    const QString error = errorText(m_db, rc);
    if (!sqlite3_get_autocommit(m_db))
        execRetrying("ROLLBACK");
    if (rc != SQLITE_OK)
        return QStringLiteral("cannot mark the file as ours: %1").arg(error);
    return notOurs(ownership, why);
}

QString SqliteBackend::open()
{
    // A file of other bytes is judged before SQLite opens it, so nothing (not
    // even a journal beside it) is made for it.
    const FileHeader header = settledHeader(m_path);
    if (!header.reason.isEmpty())
        return header.reason;
    const QString failure = openWith(header);
    if (failure.isEmpty())
        m_file = identityOf(m_path);
    return failure;
}

QString SqliteBackend::openWith(const FileHeader& header)
{
    // Set before any step: SQLite's own waiting counts towards the deadline.
    startDeadline(m_options.openDeadline);
    // An existing file is judged read-only first, so a foreign or damaged
    // one is never written to.
    if (!header.isNew) {
        Connection readOnly;
        const QString reason = probe(header, readOnly);
        if (!reason.isEmpty())
            return reason;
        // A file that is ours but cannot be written is read through the
        // probe's connection, which makes nothing beside it.
        if (m_readOnlyReason = whyNotWritable(m_path); !m_readOnlyReason.isEmpty()) {
            m_db = readOnly.release();
            int rc = SQLITE_OK;
            do {
                rc = m_select.prepare(m_db, "SELECT type, value FROM entries WHERE key = ?1");
            } while (retryAfter(rc));
            if (rc != SQLITE_OK)
                return QStringLiteral("not a store of ours: %1").arg(errorText(m_db, rc));
            m_problem = QStringLiteral("read-only: %1").arg(m_readOnlyReason);
            return {};
        }
    }

    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("cannot create the directory %1").arg(info.absolutePath());

    if (const QString failure = connect(QFile::encodeName(m_path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, m_db);
        !failure.isEmpty())
        return failure;
    if (sqlite3_db_readonly(m_db, "main") == 1)
        return QStringLiteral("read-only");
    if (const QString reason = claim(header.isNew); !reason.isEmpty())
        return reason;

    QByteArray answer;
    int rc = queryTextRetrying(m_db, m_options.writeAheadLog ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE",
                               answer);
    if (rc != SQLITE_OK)
        return QStringLiteral("cannot set the journal mode: %1").arg(errorText(m_db, rc));
    if (answer == "wal") {
        // Safe with a write-ahead log: a power cut may lose the last changes,
        // never the database.
        execRetrying("PRAGMA synchronous=NORMAL");
    }
    if (m_options.maxPageCount) {
        const QByteArray limit = "PRAGMA max_page_count = " + QByteArray::number(*m_options.maxPageCount);
        queryTextRetrying(m_db, limit.constData(), answer);
    }

    const std::pair<Statement*, const char*> statements[] = {
        {&m_select, "SELECT type, value FROM entries WHERE key = ?1"},
        {&m_upsert, "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)"},
        {&m_delete, "DELETE FROM entries WHERE key = ?1"},
        {&m_begin, "BEGIN IMMEDIATE"},
        {&m_commit, "COMMIT"},
        {&m_rollback, "ROLLBACK"},
    };
    for (const auto& [statement, sql] : statements) {
        do {
            rc = statement->prepare(m_db, sql);
        } while (retryAfter(rc));
        if (rc != SQLITE_OK)
            return QStringLiteral("not a store of ours: %1").arg(errorText(m_db, rc));
    }
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

std::optional<StoredEntries> SqliteBackend::entriesLocked()
{
    Statement all;
    if (all.prepare(m_db, "SELECT key, type, value FROM entries") != SQLITE_OK)
        return std::nullopt;
    StoredEntries entries;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 0));
        if (auto value = columnValue(all.get(), 1, 2); key && value)
            entries.insert(QString::fromUtf8(key), *value);
    }
    if (rc != SQLITE_DONE)
        return std::nullopt;
    return entries;
}

void SqliteBackend::closeLocked()
{
    for (Statement* statement : {&m_select, &m_upsert, &m_delete, &m_begin, &m_commit, &m_rollback})
        statement->finalize();
    if (m_db && m_file && identityOf(m_path) != m_file) {
        // Closing folds the log into the file and deletes it, by its name:
        // that name may be the log of the file that took this one's place.
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void SqliteBackend::keepInMemoryLocked(const QString& reason)
{
    sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    sqlite3_exec(m_db, entriesTableSql, nullptr, nullptr, nullptr);
    m_select.prepare(m_db, "SELECT type, value FROM entries WHERE key = ?1");
    m_readOnlyReason = reason;
    m_problem = reason;
}

bool SqliteBackend::followFileLocked()
{
    if (m_transactionDepth > 0 || !m_readOnlyReason.isEmpty())
        return false;
    const auto current = identityOf(m_path);
    if (current == m_file || (m_refused && *m_refused == current))
        return false;
    return reopenLocked(current);
}

bool SqliteBackend::reopenLocked(const std::optional<FileIdentity>& current)
{
    // What is at the path is judged before this file is let go of.
    const FileHeader header = settledHeader(m_path);
    if (!header.reason.isEmpty()) {
        qCWarning(lcStore).noquote() << "Shared store" << m_path << "was replaced by a file that is" << header.reason
                                     << "- staying with the one open";
        m_refused = current;
        return false;
    }
    qCWarning(lcStore).noquote() << "Shared store" << m_path
                                 << "was removed or replaced while open - using the file now at the path";
    const StoredEntries held = entriesLocked().value_or(StoredEntries());
    // This file's log is folded into it and emptied: left at the path, it
    // would be read as the log of the file that took its place.
    startDeadline(m_options.accessDeadline);
    QByteArray answer;
    queryTextRetrying(m_db, "PRAGMA wal_checkpoint(TRUNCATE)", answer);
    closeLocked();
    m_file.reset();
    m_refused.reset();
    m_lockedSince.reset();

    if (const QString failure = open(); !failure.isEmpty()) {
        closeLocked();
        keepInMemoryLocked(QStringLiteral("the file that took its place cannot be used: %1").arg(failure));
        qCWarning(lcStore).noquote() << "Shared store" << m_path << *m_problem << "- keeping values in memory";
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            if (!m_pending.contains(it.key()))
                m_pending.set(it.key(), it.value());
        }
        return true;
    }
    const StoredEntries carried = valuesToCarryOver(
        held,
        [this](const QString& key) {
            std::optional<StoredValue> value;
            int rc = SQLITE_OK;
            return readLocked(key, value, rc) != Outcome::Done || value.has_value();
        },
        m_written);
    for (auto it = carried.cbegin(); it != carried.cend(); ++it) {
        if (!m_pending.contains(it.key()))
            m_pending.set(it.key(), it.value());
    }
    if (!m_readOnlyReason.isEmpty())
        return false;
    startDeadline(m_options.writeWait);
    return flushOrKeepLocked("write");
}

std::unique_ptr<KeyValueBackend> openSqliteBackend(const QString& path, const SqliteOptions& options, QString* failure)
{
    auto backend = std::make_unique<SqliteBackend>(path, options);
    const QString reason = backend->open();
    if (!reason.isEmpty()) {
        qCWarning(lcStore).noquote() << "Shared store" << path << reason << "- keeping this process's values in memory";
        if (failure)
            *failure = reason;
        return nullptr;
    }
    if (!backend->readOnlyReason().isEmpty()) {
        qCWarning(lcStore).noquote() << "Shared store" << path << "is read-only:" << backend->readOnlyReason()
                                     << "- reading it and keeping changes in memory";
    }
    backend->takeJournals();
    return backend;
}

} // namespace platform::detail
