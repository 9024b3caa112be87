// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/store/SqliteEntries.h"

#include "PlatformKit/store/SqliteValueCodec.h"

#include <utility>

namespace platform::detail {

StoreResult<> SqliteEntries::prepare()
{
    const std::pair<Statement*, const char*> statements[] = {
        {&m_select, "SELECT type, value FROM entries WHERE key = ?1"},
        {&m_upsert, "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)"},
        {&m_delete, "DELETE FROM entries WHERE key = ?1"},
        {&m_begin, "BEGIN IMMEDIATE"},
        {&m_commit, "COMMIT"},
        {&m_rollback, "ROLLBACK"},
    };
    for (const auto& [statement, sql] : statements) {
        if (const int rc = m_connection.prepareRetrying(*statement, sql); rc != SQLITE_OK)
            return StoreFailure{QStringLiteral("not a store of ours: %1").arg(m_connection.errorText(rc))};
        if (m_connection.isReadOnly())
            break;
    }
    return {};
}

void SqliteEntries::finalize()
{
    for (Statement* statement : {&m_select, &m_upsert, &m_delete, &m_begin, &m_commit, &m_rollback})
        statement->finalize();
}

int SqliteEntries::stepOnce(const Statement& statement)
{
    int rc = sqlite3_step(statement.get());
    statement.reset();
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
}

bool SqliteEntries::stepRetrying(const Statement& statement, const char* what, const QString& key)
{
    for (;;) {
        const int rc = stepOnce(statement);
        if (rc == SQLITE_DONE || rc == SQLITE_OK)
            return true;
        if (!m_connection.retryAfter(rc)) {
            m_connection.warn(what, key, rc);
            return false;
        }
    }
}

int SqliteEntries::begin()
{
    for (;;) {
        const int rc = stepOnce(m_begin);
        if (rc == SQLITE_DONE || !m_connection.retryAfter(rc))
            return rc;
    }
}

int SqliteEntries::commit()
{
    for (;;) {
        const int rc = stepOnce(m_commit);
        if (rc == SQLITE_DONE)
            return rc;
        // A busy COMMIT (readers of a rollback journal) keeps the transaction
        // open and can simply be tried again.
        if (!m_connection.inTransaction() || !m_connection.retryAfter(rc))
            return rc;
    }
}

void SqliteEntries::rollback()
{
    if (m_connection.inTransaction())
        stepOnce(m_rollback);
}

EntryRead SqliteEntries::read(const QString& key)
{
    bindText(m_select.get(), 1, key);
    EntryRead result{sqlite3_step(m_select.get()), std::nullopt};
    if (result.rc == SQLITE_ROW)
        result.value = columnValue(m_select.get(), 0, 1);
    m_select.reset();
    return result;
}

std::optional<StoredValue> SqliteEntries::readRetrying(const QString& key)
{
    for (;;) {
        EntryRead result = read(key);
        if (result.ok())
            return std::move(result.value);
        if (!m_connection.retryAfter(result.rc)) {
            m_connection.warn("read", key, result.rc);
            return std::nullopt;
        }
    }
}

int SqliteEntries::write(const QString& key, const std::optional<StoredValue>& value)
{
    if (value) {
        bindText(m_upsert.get(), 1, key);
        bindValue(m_upsert.get(), 2, 3, *value);
        return stepOnce(m_upsert);
    }
    bindText(m_delete.get(), 1, key);
    return stepOnce(m_delete);
}

std::optional<StoredEntries> SqliteEntries::all()
{
    Statement all;
    if (all.prepare(m_connection.db(), "SELECT key, type, value FROM entries") != SQLITE_OK)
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

FileUpdate SqliteEntries::update(const QString& key, const ValueChange& change)
{
    using Kind = FileUpdate::Kind;
    // Ends the transaction after a step failed with `rc`: none when the
    // update is to be tried again, else what it came to, with a warning that
    // names the step's own error, which the rollback replaces on the
    // connection. A value the file cannot take is left for the caller to keep.
    // `computed` is null before the change has run.
    const auto rolledBack
        = [&](int rc, const char* what, const std::optional<StoredValue>* computed) -> std::optional<FileUpdate> {
        const QString error = m_connection.errorText(rc);
        rollback();
        if (m_connection.retryAfter(rc))
            return std::nullopt;
        if (computed && isStorageFailure(rc))
            return FileUpdate{Kind::NotTaken, *computed, error};
        m_connection.warn(what, key, rc, error);
        return FileUpdate{};
    };
    for (;;) {
        // The write lock first, so no other writer can come between the read
        // and the write and the snapshot read below is the newest.
        if (!stepRetrying(m_begin, "begin updating", key))
            return {};

        const EntryRead current = read(key);
        if (!current.ok()) {
            if (auto done = rolledBack(current.rc, "read for updating", nullptr))
                return *done;
            continue;
        }

        std::optional<StoredValue> computed;
        try {
            computed = change(current.value);
        } catch (...) {
            rollback();
            throw;
        }
        if (computed == current.value) {
            // Nothing to write: end the transaction without touching the file.
            rollback();
            return {Kind::Unchanged, std::move(computed), {}};
        }

        if (const int rc = write(key, computed); rc != SQLITE_DONE) {
            if (auto done = rolledBack(rc, "write for updating", &computed))
                return *done;
            continue;
        }

        if (const int rc = commit(); rc != SQLITE_DONE) {
            if (auto done = rolledBack(rc, "commit", &computed))
                return *done;
            continue;
        }
        return {Kind::Written, std::move(computed), {}};
    }
}

} // namespace platform::detail
