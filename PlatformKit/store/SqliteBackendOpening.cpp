// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/store/SqliteBackend_p.h"

namespace platform::detail {

// The connection judges the file and opens it writable or read-only; its failure is returned as it
// stands, before any statement is prepared.
StoreResult<> SqliteBackend::open()
{
    if (auto opened = m_connection.open(); !opened.ok())
        return opened;
    return openedLocked();
}

// Calls settle only once the statements are prepared, so the file identity that replacedAtPath
// compares against is that of the file just opened.
StoreResult<> SqliteBackend::openedLocked()
{
    if (auto prepared = m_entries.prepare(); !prepared.ok())
        return prepared;
    if (m_connection.isReadOnly())
        m_problem = QStringLiteral("read-only: %1").arg(m_connection.readOnlyReason());
    m_connection.settle();
    return {};
}

// Statements are finalized first so the connection can close now.
void SqliteBackend::closeLocked()
{
    m_entries.finalize();
    m_connection.close();
}

void SqliteBackend::keepUnlessChangedLocked(const StoredEntries& entries)
{
    // A key with a change already kept keeps that change; the entry offered for it is dropped.
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        if (!m_pending.contains(it.key()))
            m_pending.set(it.key(), it.value());
    }
}

bool SqliteBackend::followFileLocked()
{
    // Nothing switches inside an open transaction, or unless the connection accepts a different
    // file at the path.
    if (m_transactionDepth > 0 || !m_connection.replacedAtPath())
        return false;
    // The old file's values are read before its statements go; a failed read leaves none to carry.
    const StoredEntries held = m_entries.all().value_or(StoredEntries());
    m_entries.finalize();
    m_lockedSince.reset();
    auto reopened = m_connection.reopen();
    if (reopened.ok())
        reopened = openedLocked();
    // On failure an empty in-memory database serves reads, the old values kept over it, and the
    // caller announces the problem.
    if (!reopened.ok()) {
        closeLocked();
        const QString reason = QStringLiteral("the file that took its place cannot be used: %1").arg(reopened.reason());
        m_connection.keepInMemory(reason);
        // Only its reading, which cannot fail in memory.
        (void)m_entries.prepare();
        m_problem = reason;
        qCWarning(lcStore).noquote() << "Shared store" << m_connection.path() << *m_problem
                                     << "- keeping values in memory";
        keepUnlessChangedLocked(held);
        return true;
    }
    // A key counts as present in the new file when it has a value there or its read failed.
    const StoredEntries carried = valuesToCarryOver(
        held,
        [this](const QString& key) {
            const EntryRead read = m_entries.read(key);
            return !read.ok() || read.value.has_value();
        },
        m_written);
    keepUnlessChangedLocked(carried);
    if (m_connection.isReadOnly())
        return false;
    // Carried values are written, waiting at most writeWait for the lock.
    m_connection.startDeadline(m_options.writeWait);
    return flushOrKeepLocked("write");
}

StoreResult<std::unique_ptr<KeyValueBackend>> openSqliteBackend(const QString& path, const SqliteOptions& options)
{
    auto backend = std::make_unique<SqliteBackend>(path, options);
    if (const auto opened = backend->open(); !opened.ok()) {
        qCWarning(lcStore).noquote() << "Shared store" << path << opened.reason()
                                     << "- keeping this process's values in memory";
        return StoreFailure{opened.reason()};
    }
    if (!backend->readOnlyReason().isEmpty()) {
        qCWarning(lcStore).noquote() << "Shared store" << path << "is read-only:" << backend->readOnlyReason()
                                     << "- reading it and keeping changes in memory";
    }
    // Journals are taken only once the file opened.
    backend->takeJournals();
    return std::unique_ptr<KeyValueBackend>(std::move(backend));
}

} // namespace platform::detail
