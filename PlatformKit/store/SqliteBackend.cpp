// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/store/SqliteBackend.h"

#include "PlatformKit/core/Logging.h"
#include "PlatformKit/store/SqliteFileChecks.h"
#include "PlatformKit/store/SqliteOwnership.h"
#include "PlatformKit/store/SqliteStatement.h"
#include "PlatformKit/store/SqliteValueCodec.h"
#include "PlatformKit/store/StoreCarryOver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <mutex>
#include <thread>

namespace platform::detail {
namespace {

using Clock = std::chrono::steady_clock;

// Failures that go away by themselves once another connection is done.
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

// Failures of the file itself to take a write: the change is kept for later.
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

class SqliteBackend final : public KeyValueBackend {
public:
    SqliteBackend(QString path, const SqliteOptions& options)
        : m_path(std::move(path))
        , m_options(options)
        , m_retryTimer(std::make_unique<QTimer>())
    {
        m_retryTimer->setInterval(m_options.lockRetryInterval);
        QObject::connect(m_retryTimer.get(), &QTimer::timeout, m_retryTimer.get(), [this] { retryOnce(); });
    }
    ~SqliteBackend() override;

    // Empty on success, else why the file cannot serve.
    QString open();

    std::optional<StoredValue> read(const QString& key) override;
    void write(const QString& key, const StoredValue& value) override;
    void remove(const QString& key) override;
    void update(const QString& key, const ValueChange& change) override;
    bool transact(const std::function<void()>& work) override;
    bool isShared() const override { return true; }
    std::optional<QString> persistenceProblem() const override;
    void setOnPersistenceProblem(std::function<void(const QString&)> onProblem) override;
    // Why the file is read and not written; empty when it is written.
    const QString& readOnlyReason() const { return m_readOnlyReason; }

private:
    enum class Outcome { Done, Retry, Failed };
    using Lock = std::unique_lock<std::recursive_mutex>;

    // SQLite's busy handler: waits for the lock in short pauses, for at most
    // the busy timeout within one step and never past the deadline.
    static int onBusy(void* backend, int earlierCalls);
    // Starts the time a call (or the opening) may take in total.
    void startDeadline(std::chrono::milliseconds allowed) { m_deadline = Clock::now() + allowed; }
    // Whether a step that failed with `rc` is to be tried again: true, after
    // a short pause, for a transient failure before the deadline.
    bool retryAfter(int rc) const;
    // One step of a statement that returns no rows, then reset.
    int stepOnce(const Statement& statement);
    // Runs `statement` until it is not transiently refused or the deadline
    // has passed; false on failure.
    bool stepRetrying(const Statement& statement, const char* what, const QString& key);
    // BEGIN IMMEDIATE and COMMIT, retried while refused for a moment; the
    // last step's result code. A refused COMMIT leaves the transaction open.
    int beginLocked();
    int commitLocked();
    Outcome readLocked(const QString& key, std::optional<StoredValue>& result, int& rc);
    int writeLocked(const QString& key, const std::optional<StoredValue>& value);
    std::optional<StoredValue> readRetryingLocked(const QString& key);

    // Sets or removes `key` (`what` names the step in a warning): kept with
    // the changes kept from earlier, then all of them written. True when the
    // caller is to announce a new problem.
    bool changeLocked(const char* what, const QString& key, const std::optional<StoredValue>& value);
    void change(const char* what, const QString& key, const std::optional<StoredValue>& value);
    // Writes the changes kept in memory, in a transaction of their own unless
    // one is open; false, with the failed step's code, key and message, when
    // they stay kept.
    bool flushLocked(int& rc, QString& failedKey, QString& error);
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
    void updateInFileLocked(const QString& key, const ValueChange& change,
                            std::optional<std::optional<StoredValue>>& computed, QString& storageError);
    // Announces a new problem.
    void announce(bool isNew);
    void rollbackLocked();
    // `error` is the failed step's message, when a later step (a rollback)
    // has replaced the connection's own.
    void warn(const char* what, const QString& key, int rc, const QString& error = {}) const;

    // Opens the file now at the path when it is not the one open; true when
    // a problem is to be announced.
    bool followFileLocked();
    bool reopenLocked(const std::optional<FileIdentity>& current);
    // Every entry of the open file; none when it cannot be read.
    std::optional<StoredEntries> entriesLocked();
    // Closes the connection without touching the files at the path, which
    // may be another's by now.
    void closeLocked();
    // In place of a file that could not be opened: a connection to an empty
    // database in memory, and every change kept here.
    void keepInMemoryLocked(const QString& reason);

    // Setting up, with transient failures retried until the deadline.
    int execRetrying(const char* sql);
    int queryTextRetrying(sqlite3* db, const char* sql, QByteArray& firstColumn);
    // Opens `name` with `flags` into `db` (set even on failure, for the caller
    // to close), its waiting for locks bounded by the deadline, and reads its
    // schema. Empty on success, else why it failed.
    QString connect(const QByteArray& name, int flags, sqlite3*& db);
    // Empty when the existing file at m_path, looked at read-only and without a
    // file made beside it, is a healthy database of ours.
    QString probe(const FileHeader& header, Connection& kept);
    // Empty when the open file is ours to use; marks a new file (`isNew`) and
    // one of an earlier build as ours.
    QString claim(bool isNew);
    QString openWith(const FileHeader& header);

    const QString m_path;
    const SqliteOptions m_options;
    // Recursive: a transaction holds it while its work uses the store.
    mutable std::recursive_mutex m_mutex;
    sqlite3* m_db = nullptr;
    // When the current call gives up waiting for a lock, and when SQLite's
    // busy handler began waiting in the current step. Used under m_mutex.
    Clock::time_point m_deadline;
    Clock::time_point m_busySince;
    Statement m_select;
    Statement m_upsert;
    Statement m_delete;
    Statement m_begin;
    Statement m_commit;
    Statement m_rollback;
    // Why the file is only read; changes then all stay in m_unsaved.
    QString m_readOnlyReason;
    // Changes not yet in the file (none: removed), read in place of its values.
    QHash<QString, std::optional<StoredValue>> m_unsaved;
    std::optional<QString> m_problem;
    std::function<void(const QString&)> m_onProblem;

    // Transactions of `transact` open on this thread, and the changes written
    // in them, kept again when the transaction does not reach the file.
    int m_transactionDepth = 0;
    QHash<QString, std::optional<StoredValue>> m_inTransaction;
    // Since when changes wait for another program's write lock.
    std::optional<Clock::time_point> m_lockedSince;
    // Lives on the thread that opened the store, whose event loop runs the
    // tries: each one looks at the lock without waiting, so nothing blocks.
    std::unique_ptr<QTimer> m_retryTimer;

    // The file open, the last value this process wrote to each key, and a
    // file at the path that could not replace it.
    std::optional<FileIdentity> m_file;
    QHash<QString, std::optional<StoredValue>> m_written;
    std::optional<std::optional<FileIdentity>> m_refused;
};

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

int SqliteBackend::onBusy(void* backend, int earlierCalls)
{
    auto* self = static_cast<SqliteBackend*>(backend);
    const auto now = Clock::now();
    if (earlierCalls == 0)
        self->m_busySince = now;
    const auto until = std::min(self->m_busySince + self->m_options.busyTimeout, self->m_deadline);
    if (now >= until)
        return 0; // the step returns busy
    std::this_thread::sleep_for(std::min<Clock::duration>(self->m_options.retryPause, until - now));
    return 1; // SQLite looks at the lock again
}

bool SqliteBackend::retryAfter(int rc) const
{
    if (!isTransient(rc))
        return false;
    const auto left = m_deadline - Clock::now();
    if (left <= Clock::duration::zero())
        return false;
    std::this_thread::sleep_for(std::min<Clock::duration>(m_options.retryPause, left));
    return true;
}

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

void SqliteBackend::waitForLockLocked()
{
    if (!m_lockedSince) {
        m_lockedSince = Clock::now();
        qCWarning(lcStore).noquote() << "Shared store" << m_path
                                     << "is locked by another program - keeping changes in memory until it is free";
    }
    if (!m_retryTimer)
        return; // closing: the last flush has had its try
    // A change made on another thread starts the timer on its own thread.
    QMetaObject::invokeMethod(m_retryTimer.get(), [timer = m_retryTimer.get()] {
        if (!timer->isActive())
            timer->start();
    });
}

void SqliteBackend::retryOnce()
{
    bool isNew = false;
    bool done = false;
    {
        const Lock lock(m_mutex);
        done = retryLocked(isNew);
    }
    if (done)
        m_retryTimer->stop();
    announce(isNew);
}

bool SqliteBackend::retryLocked(bool& isNew)
{
    isNew = followFileLocked();
    if (!m_lockedSince)
        return true;
    // One look at the lock, so the thread running the tries never waits.
    startDeadline(std::chrono::milliseconds::zero());
    if (!m_unsaved.isEmpty()) {
        isNew = flushOrKeepLocked("write") || isNew;
    } else if (stepOnce(m_begin) == SQLITE_DONE) {
        // Only a refused transaction waited: the lock is free again.
        rollbackLocked();
        writtenAgainLocked();
    }
    if (!m_lockedSince)
        return true;
    const auto waited = Clock::now() - *m_lockedSince;
    if (!m_problem && waited >= m_options.lockProblemAfter) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(waited).count();
        m_problem = QStringLiteral("another program has kept it locked for %1 s").arg(seconds);
        qCWarning(lcStore).noquote() << "Shared store" << m_path << "cannot take changes:" << *m_problem;
        isNew = true;
    }
    return false;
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
            if (!m_unsaved.contains(it.key()))
                m_unsaved.insert(it.key(), it.value());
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
        if (!m_unsaved.contains(it.key()))
            m_unsaved.insert(it.key(), it.value());
    }
    if (!m_readOnlyReason.isEmpty())
        return false;
    startDeadline(m_options.writeWait);
    return flushOrKeepLocked("write");
}

} // namespace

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
    return backend;
}

} // namespace platform::detail
