// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Private to the store's own files: the backend class, a composition of the
// connection (SqliteConnection.h), its reads and writes (SqliteEntries.h), the
// changes kept in memory (PendingChanges.h) and the journals left at exit
// (StoreJournal.h); its lock waiting and journalling each live in a file of
// their own.

#include "PlatformKit/store/SqliteBackend.h"

#include "PlatformKit/core/Logging.h"
#include "PlatformKit/store/PendingChanges.h"
#include "PlatformKit/store/SqliteConnection.h"
#include "PlatformKit/store/SqliteEntries.h"
#include "PlatformKit/store/StoreCarryOver.h"
#include "PlatformKit/store/StoreJournal.h"

#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QTimer>

#include <sqlite3.h>

#include <mutex>

namespace platform::detail {

// Why the kept changes did not reach the file: the failed step's code, the
// key it wrote, and its message.
struct WriteFailure {
    int rc = SQLITE_OK;
    QString key;
    QString error;
};

class SqliteBackend final : public KeyValueBackend {
public:
    SqliteBackend(QString path, const SqliteOptions& options)
        : m_options(options)
        , m_connection(std::move(path), m_options)
        , m_retryTimer(std::make_unique<QTimer>())
    {
        m_retryTimer->setInterval(m_options.lockRetryInterval);
        QObject::connect(m_retryTimer.get(), &QTimer::timeout, m_retryTimer.get(), [this] { retryOnce(); });
    }
    ~SqliteBackend() override;

    // Opens the file at the path, or says why it cannot serve.
    StoreResult<> open();

    std::optional<StoredValue> read(const QString& key) override;
    void write(const QString& key, const StoredValue& value) override;
    void remove(const QString& key) override;
    void update(const QString& key, const ValueChange& change) override;
    ChangeOutcome updateOrKeep(const QString& key, const KeptChange& change) override;
    bool writeOrJournalKeptChanges() override;
    void setOnKeptChangesWritten(std::function<void()> onWritten) override;
    // Takes the journals left beside the file by earlier runs: written now,
    // or kept with the changes for the lock.
    void takeJournals();
    bool transact(const std::function<void()>& work) override;
    bool isShared() const override { return true; }
    std::optional<QString> persistenceProblem() const override;
    void setOnPersistenceProblem(std::function<void(const QString&)> onProblem) override;
    // Why the file is read and not written; empty when it is written.
    const QString& readOnlyReason() const { return m_connection.readOnlyReason(); }

private:
    using Lock = std::unique_lock<std::recursive_mutex>;

    // Sets or removes `key` (`what` names the step in a warning): kept with
    // the changes kept from earlier, then all of them written. True when the
    // caller is to announce a new problem.
    bool changeLocked(const char* what, const QString& key, const std::optional<StoredValue>& value);
    void change(const char* what, const QString& key, const std::optional<StoredValue>& value);
    // Writes the changes kept in memory, in a transaction of their own unless
    // one is open; why not, when they stay kept.
    std::optional<WriteFailure> flushLocked();
    // flushLocked, then what a failure means: waiting for the lock, a problem
    // of the file (true when new), or a change refused for good and dropped.
    bool flushOrKeepLocked(const char* what);
    // The kept changes are all in the file: a problem or a wait is over.
    void writtenAgainLocked();
    // The changes of a transaction that did not reach the file are kept.
    void keepTransactionLocked();
    // Another program holds the write lock: the retry timer tries again.
    void waitForLockLocked();
    void retryOnce();
    // One try, without waiting for the lock; true when nothing waits for it
    // any more. `isNew` is set when a problem is to be announced.
    bool retryLocked(bool& isNew);

    // The update's steps; see update().
    bool updateLocked(const QString& key, const ValueChange& change);
    // Announces a new problem, and kept changes that reached the file.
    void announce(bool isNew);
    // The value `key` reads as: the kept changes over the file's.
    std::optional<StoredValue> currentLocked(const QString& key);
    // Writes the journals taken and not yet in the file, within the open
    // transaction; the failed step's code.
    int writeJournalsLocked(QString& failedKey);
    // Writes the kept changes, waiting up to `wait`, else into a journal.
    bool writeOrJournalLocked(std::chrono::milliseconds wait);

    // Opens the file now at the path when it is not the one open; true when
    // a problem is to be announced.
    bool followFileLocked();
    // Prepares the statements of the connection just opened.
    StoreResult<> openedLocked();
    // Keeps the entries whose keys have no change kept.
    void keepUnlessChangedLocked(const StoredEntries& entries);
    // Finalizes the statements, and then closes the connection.
    void closeLocked();

    const SqliteOptions m_options;
    // The file open; its deadline bounds every call's waiting.
    SqliteConnection m_connection;
    // Recursive: a transaction holds it while its work uses the store.
    mutable std::recursive_mutex m_mutex;
    // The reads and writes of the open file.
    SqliteEntries m_entries{m_connection};
    // Changes not yet in the file, read in place of its values.
    PendingChanges m_pending;
    // Journals of earlier runs taken and not yet in the file, oldest first;
    // read under m_pending.
    struct TakenJournal {
        JournalFile file;
        PendingChanges changes;
    };
    QList<TakenJournal> m_journals;
    // Changes were kept since the file last took them all; they have reached
    // it since and the observer is to hear so.
    bool m_keptUnwritten = false;
    // The keys the last flush found nothing to change for.
    QStringList m_flushedUnchanged;
    bool m_writtenToTell = false;
    std::function<void()> m_onKeptWritten;
    std::optional<QString> m_problem;
    std::function<void(const QString&)> m_onProblem;

    // Transactions of `transact` open on this thread, and the changes written
    // in them, kept again when the transaction does not reach the file.
    int m_transactionDepth = 0;
    PendingChanges m_inTransaction;
    // Since when changes wait for another program's write lock.
    std::optional<Clock::time_point> m_lockedSince;
    // Lives on the thread that opened the store, whose event loop runs the
    // tries: each one looks at the lock without waiting, so nothing blocks.
    std::unique_ptr<QTimer> m_retryTimer;

    // The last value this process wrote to each key, carried over into a
    // file that takes this one's place.
    QHash<QString, std::optional<StoredValue>> m_written;
};

} // namespace platform::detail
