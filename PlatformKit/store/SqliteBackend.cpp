// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/store/SqliteBackend.h"

#include "PlatformKit/store/SqliteBackend_p.h"

#include <bit>

namespace platform::detail {

namespace {

// Whether writing `next` over `current` would leave the file as it is: a
// double's sign and bits count (-0 is not 0).
bool leavesAsItIs(const std::optional<StoredValue>& current, const std::optional<StoredValue>& next)
{
    if (current && next && std::holds_alternative<double>(*current) && std::holds_alternative<double>(*next)) {
        return std::bit_cast<quint64>(std::get<double>(*current)) == std::bit_cast<quint64>(std::get<double>(*next));
    }
    return current == next;
}

} // namespace

SqliteBackend::~SqliteBackend()
{
    m_retryTimer.reset();
    {
        // What the user changed is written before the program ends, if the
        // other program lets go of the lock in time, or else journalled.
        const Lock lock(m_mutex);
        writeOrJournalLocked(m_options.accessDeadline);
    }
    closeLocked();
}

std::optional<StoredValue> SqliteBackend::read(const QString& key)
{
    bool isNew = false;
    std::optional<StoredValue> result;
    {
        const Lock lock(m_mutex);
        isNew = followFileLocked();
        result = currentLocked(key);
    }
    announce(isNew);
    return result;
}

std::optional<StoredValue> SqliteBackend::currentLocked(const QString& key)
{
    const auto fileValue = [this](const QString& fileKey) {
        m_connection.startDeadline(m_options.accessDeadline);
        return m_entries.readRetrying(fileKey);
    };
    if (auto kept = m_pending.valueOf(key, [&](const QString& underKey) {
            // The journals of earlier runs lie between the file and this run.
            for (auto it = m_journals.crbegin(); it != m_journals.crend(); ++it) {
                if (it->changes.contains(underKey))
                    return it->changes.resolved(underKey, fileValue);
            }
            return fileValue(underKey);
        }))
        return *kept;
    for (auto it = m_journals.crbegin(); it != m_journals.crend(); ++it) {
        if (auto kept = it->changes.valueOf(key, fileValue))
            return *kept;
    }
    return fileValue(key);
}

std::optional<WriteFailure> SqliteBackend::flushLocked()
{
    int rc = SQLITE_DONE;
    // Within a transaction of `transact` they join it; otherwise they are
    // written together, so the file never holds some of them alone.
    const bool own = m_transactionDepth == 0 || !m_connection.inTransaction();
    // Journals are taken in a transaction of their own making only: they are
    // removed once it is committed.
    const bool journals = own && !m_journals.isEmpty();
    if (m_pending.isEmpty() && !journals)
        return std::nullopt;
    const auto failed = [&](const QString& key) {
        WriteFailure failure{rc, key, m_connection.errorText(rc)};
        if (own)
            m_entries.rollback();
        return failure;
    };
    const QString anyKey = m_pending.isEmpty() ? QString() : m_pending.keys().constFirst();
    if (own && (rc = m_entries.begin()) != SQLITE_DONE)
        return failed(anyKey);
    if (journals) {
        QString journalKey;
        if ((rc = writeJournalsLocked(journalKey)) != SQLITE_DONE)
            return failed(journalKey);
    }
    const auto fileValue = [this](const QString& key) { return m_entries.readOrAbsent(key); };
    QHash<QString, std::optional<StoredValue>> written;
    m_flushedUnchanged.clear();
    for (const QString& key : m_pending.keys()) {
        const auto value = m_pending.resolved(key, fileValue);
        if (leavesAsItIs(fileValue(key), value)) {
            m_flushedUnchanged.append(key);
            continue;
        }
        if ((rc = m_entries.write(key, value)) != SQLITE_DONE)
            return failed(key);
        written.insert(key, value);
    }
    if (own && (rc = m_entries.commit()) != SQLITE_DONE)
        return failed(anyKey);
    m_written.insert(written);
    if (journals) {
        for (const TakenJournal& journal : std::as_const(m_journals))
            QFile::remove(journal.file.path);
        m_journals.clear();
    }
    if (!own)
        m_inTransaction.takeNewer(std::move(m_pending));
    m_pending.clear();
    if (own)
        writtenAgainLocked();
    return std::nullopt;
}

void SqliteBackend::writtenAgainLocked()
{
    if (!m_pending.isEmpty() || !m_journals.isEmpty() || m_connection.isReadOnly())
        return;
    if (m_keptUnwritten) {
        m_keptUnwritten = false;
        m_writtenToTell = true;
    }
    if (m_problem || m_lockedSince)
        qCWarning(lcStore).noquote() << "Shared store" << m_connection.path() << "takes changes again";
    m_problem.reset();
    m_lockedSince.reset();
}

void SqliteBackend::keepTransactionLocked()
{
    // Later changes, kept after a failure within, are the newer ones.
    m_pending.keepOlder(m_inTransaction);
    m_inTransaction.clear();
}

bool SqliteBackend::flushOrKeepLocked(const char* what)
{
    const auto failure = flushLocked();
    if (!failure)
        return false;
    const auto& [rc, failedKey, error] = *failure;
    if (m_transactionDepth > 0 && !m_connection.inTransaction())
        keepTransactionLocked(); // the failure ended the transaction
    m_keptUnwritten = true;
    if (isTransient(rc)) {
        waitForLockLocked();
        return false;
    }
    if (isStorageFailure(rc)) {
        // The lock is not what holds them up now.
        m_lockedSince.reset();
        if (m_problem)
            return false;
        m_problem = error;
        qCWarning(lcStore).noquote() << "Shared store" << m_connection.path() << "could not" << what << failedKey << ":"
                                     << error << "- keeping changes in memory until it takes them";
        return true;
    }
    // Refused for good: written again, it would be refused again.
    m_connection.warn(what, failedKey, rc, error);
    m_pending.remove(failedKey);
    return false;
}

bool SqliteBackend::changeLocked(const char* what, const QString& key, const std::optional<StoredValue>& value)
{
    m_written.insert(key, value);
    m_pending.set(key, value);
    // A file only read keeps every change here; while another program holds
    // the lock, the retry timer writes them once it is free.
    if (m_connection.isReadOnly() || (m_lockedSince && m_transactionDepth == 0))
        return false;
    m_connection.startDeadline(m_options.writeWait);
    return flushOrKeepLocked(what);
}

void SqliteBackend::change(const char* what, const QString& key, const std::optional<StoredValue>& value)
{
    bool isNew = false;
    {
        const Lock lock(m_mutex);
        isNew = followFileLocked();
        isNew = changeLocked(what, key, value) || isNew;
    }
    announce(isNew);
}

void SqliteBackend::write(const QString& key, const StoredValue& value)
{
    change("write", key, value);
}

void SqliteBackend::remove(const QString& key)
{
    change("remove", key, std::nullopt);
}

void SqliteBackend::announce(bool isNew)
{
    std::function<void(const QString&)> onProblem;
    std::function<void()> onWritten;
    QString reason;
    {
        const Lock lock(m_mutex);
        if (isNew)
            onProblem = m_onProblem;
        reason = m_problem.value_or(QString());
        if (m_writtenToTell && m_onKeptWritten && m_transactionDepth == 0) {
            m_writtenToTell = false;
            onWritten = m_onKeptWritten;
        }
    }
    if (onProblem)
        onProblem(reason);
    if (onWritten)
        onWritten();
}

std::optional<QString> SqliteBackend::persistenceProblem() const
{
    const Lock lock(m_mutex);
    return m_problem;
}

void SqliteBackend::setOnPersistenceProblem(std::function<void(const QString&)> onProblem)
{
    const Lock lock(m_mutex);
    m_onProblem = std::move(onProblem);
}

bool SqliteBackend::transact(const std::function<void()>& work)
{
    bool isNew = false;
    {
        const Lock lock(m_mutex);
        if (m_transactionDepth > 0) {
            work();
            return true;
        }
        isNew = followFileLocked();
        if (m_connection.isReadOnly()) {
            work();
        } else {
            if (m_lockedSince)
                return false;
            m_connection.startDeadline(m_options.writeWait);
            const int rc = m_entries.begin();
            if (isTransient(rc)) {
                waitForLockLocked();
                return false;
            }
            if (rc != SQLITE_DONE) {
                // Each change is then written, or kept, on its own.
                m_connection.warn("begin a transaction", QString(), rc);
                work();
            } else {
                ++m_transactionDepth;
                try {
                    work();
                } catch (...) {
                    --m_transactionDepth;
                    m_inTransaction.clear();
                    m_entries.rollback();
                    throw;
                }
                --m_transactionDepth;
                m_connection.startDeadline(m_options.accessDeadline);
                const int committed = !m_connection.inTransaction() ? SQLITE_DONE : m_entries.commit();
                if (committed == SQLITE_DONE) {
                    m_inTransaction.clear();
                    writtenAgainLocked();
                } else {
                    const QString error = m_connection.errorText(committed);
                    m_entries.rollback();
                    keepTransactionLocked();
                    if (isTransient(committed)) {
                        waitForLockLocked();
                    } else if (!m_problem) {
                        m_problem = error;
                        qCWarning(lcStore).noquote()
                            << "Shared store" << m_connection.path() << "could not commit:" << error
                            << "- keeping changes in memory until it takes them";
                        isNew = true;
                    }
                }
            }
        }
    }
    announce(isNew);
    return true;
}

ChangeOutcome SqliteBackend::updateOrKeep(const QString& key, const KeptChange& change)
{
    bool isNew = false;
    ChangeOutcome outcome = ChangeOutcome::Written;
    {
        const Lock lock(m_mutex);
        isNew = followFileLocked();
        if (m_connection.isReadOnly() || m_transactionDepth > 0) {
            isNew = updateLocked(key, change.run) || isNew;
        } else {
            // Run over the file's value when the kept changes are written:
            // now, or once the lock or the file lets them.
            m_pending.add(key, change);
            // While the lock is known to be held, one look at it: no wait.
            m_connection.startDeadline(m_lockedSince ? std::chrono::milliseconds::zero() : m_options.writeWait);
            isNew = flushOrKeepLocked("update") || isNew;
            if (m_pending.contains(key))
                outcome = ChangeOutcome::Kept;
            else if (m_flushedUnchanged.contains(key))
                outcome = ChangeOutcome::Unchanged;
        }
    }
    announce(isNew);
    return outcome;
}

void SqliteBackend::update(const QString& key, const ValueChange& change)
{
    bool isNew = false;
    {
        const Lock lock(m_mutex);
        isNew = followFileLocked();
        isNew = updateLocked(key, change) || isNew;
    }
    announce(isNew);
}

bool SqliteBackend::updateLocked(const QString& key, const ValueChange& change)
{
    // Within a transaction the file's value is the newest; a file only read,
    // or one that cannot take the kept changes, keeps this one here too.
    const auto inMemory = [&] {
        const std::optional<StoredValue> current = currentLocked(key);
        const auto next = change(current);
        return next != current && changeLocked("update", key, next);
    };
    if (m_connection.isReadOnly() || m_transactionDepth > 0)
        return inMemory();

    // The value is the file's newest only once the kept changes are in it.
    m_connection.startDeadline(m_options.accessDeadline);
    if (const auto failure = flushLocked()) {
        const auto& [rc, failedKey, error] = *failure;
        if (isTransient(rc)) {
            m_connection.warn("update", key, rc, error);
            waitForLockLocked();
            return false;
        }
        if (isStorageFailure(rc))
            return inMemory();
        m_connection.warn("write", failedKey, rc, error);
        m_pending.remove(failedKey);
    }
    const FileUpdate updated = m_entries.update(key, change);
    if (updated.kind == FileUpdate::Kind::Written)
        m_written.insert(key, updated.value);
    if (updated.kind != FileUpdate::Kind::NotTaken)
        return false;
    // The file cannot take the value: kept, to be written before the next change.
    m_written.insert(key, updated.value);
    m_pending.set(key, updated.value);
    m_keptUnwritten = true;
    if (m_problem)
        return false;
    m_problem = updated.error;
    qCWarning(lcStore).noquote() << "Shared store" << m_connection.path() << "could not update" << key << ":"
                                 << updated.error << "- keeping changes in memory until it takes them";
    return true;
}

} // namespace platform::detail
