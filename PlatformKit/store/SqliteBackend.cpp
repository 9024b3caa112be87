// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/store/SqliteBackend.h"

#include "PlatformKit/store/SqliteBackend_p.h"

namespace platform::detail {

SqliteBackend::~SqliteBackend()
{
    m_retryTimer.reset();
    {
        // What the user changed is written before the program ends, if the
        // other program lets go of the lock in time.
        const Lock lock(m_mutex);
        if (m_db && m_readOnlyReason.isEmpty() && !m_unsaved.isEmpty()) {
            startDeadline(m_options.accessDeadline);
            int rc = SQLITE_DONE;
            QString failedKey;
            QString error;
            if (!flushLocked(rc, failedKey, error)) {
                qCWarning(lcStore).noquote()
                    << "Shared store" << m_path << "lost" << m_unsaved.size() << "changes at exit:" << error;
            }
        }
    }
    closeLocked();
}

void SqliteBackend::warn(const char* what, const QString& key, int rc, const QString& error) const
{
    const QString gaveUp
        = isTransient(rc) ? QStringLiteral("; gave up after %1 ms").arg(m_options.accessDeadline.count()) : QString();
    qCWarning(lcStore).noquote() << "Shared store" << m_path << "could not" << what << key << ":"
                                 << (error.isEmpty() ? errorText(m_db, rc) : error) + gaveUp;
}

int SqliteBackend::stepOnce(const Statement& statement)
{
    int rc = sqlite3_step(statement.get());
    statement.reset();
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
}

bool SqliteBackend::stepRetrying(const Statement& statement, const char* what, const QString& key)
{
    for (;;) {
        const int rc = stepOnce(statement);
        if (rc == SQLITE_DONE || rc == SQLITE_OK)
            return true;
        if (!retryAfter(rc)) {
            warn(what, key, rc);
            return false;
        }
    }
}

int SqliteBackend::beginLocked()
{
    for (;;) {
        const int rc = stepOnce(m_begin);
        if (rc == SQLITE_DONE || !retryAfter(rc))
            return rc;
    }
}

int SqliteBackend::commitLocked()
{
    for (;;) {
        const int rc = stepOnce(m_commit);
        if (rc == SQLITE_DONE)
            return rc;
        // A busy COMMIT (readers of a rollback journal) keeps the transaction
        // open and can simply be tried again.
        if (sqlite3_get_autocommit(m_db) || !retryAfter(rc))
            return rc;
    }
}

SqliteBackend::Outcome SqliteBackend::readLocked(const QString& key, std::optional<StoredValue>& result, int& rc)
{
    bindText(m_select.get(), 1, key);
    rc = sqlite3_step(m_select.get());
    Outcome outcome = Outcome::Done;
    if (rc == SQLITE_ROW)
        result = columnValue(m_select.get(), 0, 1);
    else if (rc == SQLITE_DONE)
        result.reset();
    else
        outcome = isTransient(rc) ? Outcome::Retry : Outcome::Failed;
    m_select.reset();
    return outcome;
}

int SqliteBackend::writeLocked(const QString& key, const std::optional<StoredValue>& value)
{
    if (value) {
        bindText(m_upsert.get(), 1, key);
        bindValue(m_upsert.get(), 2, 3, *value);
        return stepOnce(m_upsert);
    }
    bindText(m_delete.get(), 1, key);
    return stepOnce(m_delete);
}

void SqliteBackend::rollbackLocked()
{
    if (!sqlite3_get_autocommit(m_db))
        stepOnce(m_rollback);
}

std::optional<StoredValue> SqliteBackend::read(const QString& key)
{
    bool isNew = false;
    std::optional<StoredValue> result;
    {
        const Lock lock(m_mutex);
        isNew = followFileLocked();
        if (const auto it = m_unsaved.constFind(key); it != m_unsaved.cend()) {
            result = *it;
        } else {
            startDeadline(m_options.accessDeadline);
            result = readRetryingLocked(key);
        }
    }
    announce(isNew);
    return result;
}

std::optional<StoredValue> SqliteBackend::readRetryingLocked(const QString& key)
{
    std::optional<StoredValue> result;
    int rc = SQLITE_OK;
    for (;;) {
        if (readLocked(key, result, rc) == Outcome::Done)
            return result;
        if (!retryAfter(rc)) {
            warn("read", key, rc);
            return std::nullopt;
        }
    }
}

bool SqliteBackend::flushLocked(int& rc, QString& failedKey, QString& error)
{
    rc = SQLITE_DONE;
    if (m_unsaved.isEmpty())
        return true;
    // Within a transaction of `transact` they join it; otherwise they are
    // written together, so the file never holds some of them alone.
    const bool own = m_transactionDepth == 0 || sqlite3_get_autocommit(m_db);
    const auto failed = [&](const QString& key) {
        failedKey = key;
        error = errorText(m_db, rc);
        if (own)
            rollbackLocked();
        return false;
    };
    if (own && (rc = beginLocked()) != SQLITE_DONE)
        return failed(m_unsaved.cbegin().key());
    for (auto it = m_unsaved.cbegin(); it != m_unsaved.cend(); ++it) {
        if ((rc = writeLocked(it.key(), it.value())) != SQLITE_DONE)
            return failed(it.key());
    }
    if (own && (rc = commitLocked()) != SQLITE_DONE)
        return failed(m_unsaved.cbegin().key());
    if (!own)
        m_inTransaction.insert(m_unsaved);
    m_unsaved.clear();
    if (own)
        writtenAgainLocked();
    return true;
}

void SqliteBackend::writtenAgainLocked()
{
    if (!m_unsaved.isEmpty() || !m_readOnlyReason.isEmpty())
        return;
    if (m_problem || m_lockedSince)
        qCWarning(lcStore).noquote() << "Shared store" << m_path << "takes changes again";
    m_problem.reset();
    m_lockedSince.reset();
}

void SqliteBackend::keepTransactionLocked()
{
    // Later changes, kept after a failure within, are the newer ones.
    for (auto it = m_inTransaction.cbegin(); it != m_inTransaction.cend(); ++it) {
        if (!m_unsaved.contains(it.key()))
            m_unsaved.insert(it.key(), it.value());
    }
    m_inTransaction.clear();
}

bool SqliteBackend::flushOrKeepLocked(const char* what)
{
    int rc = SQLITE_DONE;
    QString failedKey;
    QString error;
    if (flushLocked(rc, failedKey, error))
        return false;
    if (m_transactionDepth > 0 && sqlite3_get_autocommit(m_db))
        keepTransactionLocked(); // the failure ended the transaction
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
        qCWarning(lcStore).noquote() << "Shared store" << m_path << "could not" << what << failedKey << ":" << error
                                     << "- keeping changes in memory until it takes them";
        return true;
    }
    // Refused for good: written again, it would be refused again.
    warn(what, failedKey, rc, error);
    m_unsaved.remove(failedKey);
    return false;
}

bool SqliteBackend::changeLocked(const char* what, const QString& key, const std::optional<StoredValue>& value)
{
    m_written.insert(key, value);
    m_unsaved.insert(key, value);
    // A file only read keeps every change here; while another program holds
    // the lock, the retry timer writes them once it is free.
    if (!m_readOnlyReason.isEmpty() || (m_lockedSince && m_transactionDepth == 0))
        return false;
    startDeadline(m_options.writeWait);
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
    if (!isNew)
        return;
    std::function<void(const QString&)> onProblem;
    QString reason;
    {
        const Lock lock(m_mutex);
        onProblem = m_onProblem;
        reason = m_problem.value_or(QString());
    }
    if (onProblem)
        onProblem(reason);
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
        if (!m_readOnlyReason.isEmpty()) {
            work();
        } else {
            if (m_lockedSince)
                return false;
            startDeadline(m_options.writeWait);
            const int rc = beginLocked();
            if (isTransient(rc)) {
                waitForLockLocked();
                return false;
            }
            if (rc != SQLITE_DONE) {
                // Each change is then written, or kept, on its own.
                warn("begin a transaction", QString(), rc);
                work();
            } else {
                ++m_transactionDepth;
                try {
                    work();
                } catch (...) {
                    --m_transactionDepth;
                    m_inTransaction.clear();
                    rollbackLocked();
                    throw;
                }
                --m_transactionDepth;
                startDeadline(m_options.accessDeadline);
                const int committed = sqlite3_get_autocommit(m_db) ? SQLITE_DONE : commitLocked();
                if (committed == SQLITE_DONE) {
                    m_inTransaction.clear();
                    writtenAgainLocked();
                } else {
                    const QString error = errorText(m_db, committed);
                    rollbackLocked();
                    keepTransactionLocked();
                    if (isTransient(committed)) {
                        waitForLockLocked();
                    } else if (!m_problem) {
                        m_problem = error;
                        qCWarning(lcStore).noquote() << "Shared store" << m_path << "could not commit:" << error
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
        std::optional<StoredValue> current;
        if (const auto it = m_unsaved.constFind(key); it != m_unsaved.cend()) {
            current = *it;
        } else {
            startDeadline(m_options.accessDeadline);
            current = readRetryingLocked(key);
        }
        const auto next = change(current);
        return next != current && changeLocked("update", key, next);
    };
    if (!m_readOnlyReason.isEmpty() || m_transactionDepth > 0)
        return inMemory();

    // The value is the file's newest only once the kept changes are in it.
    startDeadline(m_options.accessDeadline);
    int rc = SQLITE_DONE;
    QString failedKey;
    QString error;
    if (!flushLocked(rc, failedKey, error)) {
        if (isTransient(rc)) {
            warn("update", key, rc, error);
            waitForLockLocked();
            return false;
        }
        if (isStorageFailure(rc))
            return inMemory();
        warn("write", failedKey, rc, error);
        m_unsaved.remove(failedKey);
    }
    std::optional<std::optional<StoredValue>> computed;
    QString storageError;
    updateInFileLocked(key, change, computed, storageError);
    if (storageError.isEmpty())
        return false;
    m_written.insert(key, *computed);
    m_unsaved.insert(key, *computed);
    if (m_problem)
        return false;
    m_problem = storageError;
    qCWarning(lcStore).noquote() << "Shared store" << m_path << "could not update" << key << ":" << storageError
                                 << "- keeping changes in memory until it takes them";
    return true;
}

void SqliteBackend::updateInFileLocked(const QString& key, const ValueChange& change,
                                       std::optional<std::optional<StoredValue>>& computed, QString& storageError)
{
    // Ends the transaction after a step failed with `rc`: true when the
    // update is to be tried again, else false with a warning that names the
    // step's own error, which the rollback replaces on the connection. A
    // change the file cannot take is left for the caller to keep.
    const auto rolledBackForRetry = [&](int rc, const char* what) {
        const QString error = errorText(m_db, rc);
        rollbackLocked();
        if (retryAfter(rc))
            return true;
        if (computed && isStorageFailure(rc)) {
            storageError = error;
            return false;
        }
        warn(what, key, rc, error);
        return false;
    };
    for (;;) {
        computed.reset();
        // The write lock first, so no other writer can come between the read
        // and the write and the snapshot read below is the newest.
        if (!stepRetrying(m_begin, "begin updating", key))
            return;

        std::optional<StoredValue> current;
        int rc = SQLITE_OK;
        if (readLocked(key, current, rc) != Outcome::Done) {
            if (!rolledBackForRetry(rc, "read for updating"))
                return;
            continue;
        }

        try {
            computed = change(current);
        } catch (...) {
            rollbackLocked();
            throw;
        }
        if (*computed == current) {
            // Nothing to write: end the transaction without touching the file.
            rollbackLocked();
            return;
        }

        rc = writeLocked(key, *computed);
        if (rc != SQLITE_DONE) {
            if (!rolledBackForRetry(rc, "write for updating"))
                return;
            continue;
        }

        rc = commitLocked();
        if (rc == SQLITE_DONE) {
            m_written.insert(key, *computed);
            return;
        }
        if (!rolledBackForRetry(rc, "commit"))
            return;
    }
}

} // namespace platform::detail
