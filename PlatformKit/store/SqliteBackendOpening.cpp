// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/store/SqliteBackend_p.h"

namespace platform::detail {

StoreResult<> SqliteBackend::open()
{
    if (auto opened = m_connection.open(); !opened.ok())
        return opened;
    return openedLocked();
}

StoreResult<> SqliteBackend::openedLocked()
{
    // A file only read needs only its reading.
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
    if (m_connection.isReadOnly())
        m_problem = QStringLiteral("read-only: %1").arg(m_connection.readOnlyReason());
    m_connection.settle();
    return {};
}

std::optional<StoredEntries> SqliteBackend::entriesLocked()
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

void SqliteBackend::finalizeLocked()
{
    for (Statement* statement : {&m_select, &m_upsert, &m_delete, &m_begin, &m_commit, &m_rollback})
        statement->finalize();
}

void SqliteBackend::closeLocked()
{
    finalizeLocked();
    m_connection.close();
}

void SqliteBackend::keepUnlessChangedLocked(const StoredEntries& entries)
{
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (!m_pending.contains(it.key()))
            m_pending.set(it.key(), it.value());
    }
}

bool SqliteBackend::followFileLocked()
{
    if (m_transactionDepth > 0 || !m_connection.replacedAtPath())
        return false;
    const StoredEntries held = entriesLocked().value_or(StoredEntries());
    finalizeLocked();
    m_lockedSince.reset();
    auto reopened = m_connection.reopen();
    if (reopened.ok())
        reopened = openedLocked();
    if (!reopened.ok()) {
        closeLocked();
        const QString reason = QStringLiteral("the file that took its place cannot be used: %1").arg(reopened.reason());
        m_connection.keepInMemory(reason);
        m_select.prepare(m_connection.db(), "SELECT type, value FROM entries WHERE key = ?1");
        m_problem = reason;
        qCWarning(lcStore).noquote() << "Shared store" << m_connection.path() << *m_problem
                                     << "- keeping values in memory";
        keepUnlessChangedLocked(held);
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
    keepUnlessChangedLocked(carried);
    if (m_connection.isReadOnly())
        return false;
    m_connection.startDeadline(m_options.writeWait);
    return flushOrKeepLocked("write");
}

std::unique_ptr<KeyValueBackend> openSqliteBackend(const QString& path, const SqliteOptions& options, QString* failure)
{
    auto backend = std::make_unique<SqliteBackend>(path, options);
    if (const auto opened = backend->open(); !opened.ok()) {
        qCWarning(lcStore).noquote() << "Shared store" << path << opened.reason()
                                     << "- keeping this process's values in memory";
        if (failure)
            *failure = opened.reason();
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
