// SPDX-License-Identifier: GPL-3.0-or-later
// Another process holds the store's file locked for longer than a call may
// wait: reads and updates give up at the access deadline, well within a bound
// the GUI thread can live with; changes are kept, read back, and written as
// soon as the lock is gone (or at exit), the user told once when that takes
// long. (Shorter locks are waited out: see SqliteLockTests.)
#include "PlatformKit/store/SqliteBackend.h"
#include "PlatformKit/store/UserDefaults.h"
#include "support/StoreFiles.h"
#include "support/StoreWarnings.h"
#include "support/StoredCounter.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;
using platform::StoredValue;
using platform::UserDefaults;
using platform::detail::SqliteOptions;
using platform::test::incremented;
using platform::test::RawConnection;
using platform::test::StoreWarnings;

namespace {

// A call on a locked store returns within this: a fault path's bound, not a
// speed goal.
constexpr auto bound = 4s;
// A change on a locked store returns within this: well below the access
// deadline, so it did not wait the lock out.
constexpr auto changeBound = 1s;
const auto accessDeadline = SqliteOptions{}.accessDeadline;
// A call that gives up took at least the deadline (less a little for the
// rounding of two clocks).
const auto gaveUpAfter = accessDeadline - 10ms;

// The helper program holding the file's write lock (see StoreLockHolder.cpp)
// until `release`, or for a minute at most.
class OtherProcessLock {
public:
    OtherProcessLock(const QString& path, const char* mode)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(KELVANE_STORE_LOCK_HELPER),
                        {path, QString::fromLatin1(mode), QStringLiteral("60")});
        EXPECT_TRUE(m_process.waitForStarted(10000));
        m_locked = readLine() == "locked";
    }
    ~OtherProcessLock()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    OtherProcessLock(const OtherProcessLock&) = delete;
    OtherProcessLock& operator=(const OtherProcessLock&) = delete;

    bool isLocked() const { return m_locked; }

    // Ends the other process's transaction and waits for it to exit.
    void release()
    {
        m_process.write("release\n");
        m_process.closeWriteChannel();
        EXPECT_EQ(readLine(), "released");
        EXPECT_TRUE(m_process.waitForFinished(10000));
        EXPECT_EQ(m_process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_process.exitCode(), 0);
    }

private:
    QByteArray readLine()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000))
                return {};
        }
        return m_process.readLine().trimmed();
    }

    QProcess m_process;
    bool m_locked = false;
};

template <typename F>
std::chrono::milliseconds timed(F&& f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return std::chrono::milliseconds(timer.elapsed());
}

// A store file of its own in a fresh directory, for each test.
class StoreDeadline : public ::testing::Test {
protected:
    // What another program reading the file now finds.
    // What another program reading the file now finds, as text; empty when
    // absent. Read through SQLite alone: a second store of this process on
    // the file would look at its bytes, and closing that gives up the
    // process's locks on it.
    std::string inTheFile(const char* key) const
    {
        const std::string sql = std::string("SELECT value FROM entries WHERE key = '") + key + "'";
        return platform::test::queryOn(path, sql.c_str());
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite"));
};

TEST_F(StoreDeadline, ChangesWhileAnotherProcessHoldsTheWriteLockAreKeptAndWrittenOnceItEnds)
{
    // The store as the programs open it: write-ahead log, default options.
    const auto defaults = UserDefaults::openFile(path);
    ASSERT_TRUE(defaults->isShared());
    defaults->setInteger(QStringLiteral("kept"), 1);
    defaults->setInteger(QStringLiteral("removed"), 1);

    OtherProcessLock other(path, "immediate");
    ASSERT_TRUE(other.isLocked());
    StoreWarnings warnings;

    // A change does not hold the caller up for the lock...
    for (int value = 2; value <= 4; ++value) {
        EXPECT_LT(timed([&] { defaults->setInteger(QStringLiteral("changed"), value); }), changeBound);
    }
    EXPECT_LT(timed([&] { defaults->remove(QStringLiteral("removed")); }), changeBound);
    // ...and reads as made meanwhile, though the file does not have it yet.
    EXPECT_EQ(defaults->object(QStringLiteral("changed")), StoredValue(qint64{4}));
    EXPECT_FALSE(defaults->object(QStringLiteral("removed")));
    EXPECT_EQ(inTheFile("changed"), "");
    EXPECT_EQ(inTheFile("removed"), "1");
    EXPECT_FALSE(defaults->persistenceProblem()) << "a short lock is not yet a problem";

    // An update has to read the file's newest value: it waits, and gives up.
    const auto update = timed([&] { defaults->update(QStringLiteral("kept"), incremented); });
    EXPECT_LT(update, bound);
    EXPECT_GE(update, gaveUpAfter) << "gave up before the deadline";
    EXPECT_EQ(StoreWarnings::mentioning(QStringLiteral("update kept")), 1) << StoreWarnings::all().toStdString();

    // A transaction is refused at once, its work not run.
    bool ran = false;
    EXPECT_FALSE(defaults->transact([&] { ran = true; }));
    EXPECT_FALSE(ran);

    other.release();
    EXPECT_TRUE(platform::test::waitUntil([&] { return inTheFile("changed") == "4"; }, 10s))
        << "the kept change was not written once the lock was gone";
    EXPECT_EQ(inTheFile("removed"), "");
    EXPECT_EQ(inTheFile("kept"), "1");
    EXPECT_EQ(StoreWarnings::mentioning(QStringLiteral("locked by another program")), 1)
        << StoreWarnings::all().toStdString();
    EXPECT_EQ(StoreWarnings::mentioning(QStringLiteral("takes changes again")), 1)
        << StoreWarnings::all().toStdString();

    // Nothing is stuck: changes go straight to the file again.
    EXPECT_TRUE(defaults->transact([&] { defaults->update(QStringLiteral("kept"), incremented); }));
    defaults->setInteger(QStringLiteral("changed"), 5);
    EXPECT_EQ(inTheFile("kept"), "2");
    EXPECT_EQ(inTheFile("changed"), "5");
}

TEST_F(StoreDeadline, ALockHeldLongIsAProblemToldOnceAndOverWhenTheChangesAreWritten)
{
    SqliteOptions options;
    options.lockProblemAfter = 300ms;
    UserDefaults defaults(platform::detail::openSqliteBackend(path, options).valueOr(nullptr), path, std::nullopt);
    ASSERT_TRUE(defaults.isShared());
    std::atomic<int> told = 0;
    defaults.setOnPersistenceProblem([&](const platform::PersistenceProblem& problem) {
        EXPECT_EQ(problem.path, path);
        ++told;
    });

    OtherProcessLock other(path, "immediate");
    ASSERT_TRUE(other.isLocked());
    defaults.setString(QStringLiteral("theme"), QStringLiteral("dark"));
    EXPECT_TRUE(platform::test::waitUntil([&] { return told > 0; }, 10s)) << "the user was never told";
    ASSERT_TRUE(defaults.persistenceProblem());
    EXPECT_TRUE(defaults.persistenceProblem()->reason.contains(QStringLiteral("locked")))
        << defaults.persistenceProblem()->reason.toStdString();
    defaults.setString(QStringLiteral("theme"), QStringLiteral("light"));
    platform::test::expectNothingWithin(500ms, "the same problem told twice");
    EXPECT_EQ(told, 1);

    other.release();
    EXPECT_TRUE(platform::test::waitUntil([&] { return !defaults.persistenceProblem(); }, 10s));
    EXPECT_EQ(inTheFile("theme"), "light");
    EXPECT_EQ(told, 1);
}

TEST_F(StoreDeadline, ChangesKeptForTheLockAreWrittenAtExitWhenItEndsInTime)
{
    SqliteOptions options;
    options.lockRetryInterval = 1h; // only the exit writes them
    auto defaults = std::make_unique<UserDefaults>(platform::detail::openSqliteBackend(path, options).valueOr(nullptr));
    ASSERT_TRUE(defaults->isShared());

    RawConnection other(path);
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    defaults->setInteger(QStringLiteral("k"), 7);
    std::thread releaser([&] {
        std::this_thread::sleep_for(300ms); // how long the other connection holds its lock
        EXPECT_EQ(other.exec("ROLLBACK"), SQLITE_OK);
    });
    const auto exit = timed([&] { defaults.reset(); });
    releaser.join();
    EXPECT_LT(exit, bound);
    EXPECT_EQ(inTheFile("k"), "7");
}

TEST_F(StoreDeadline, ReadsGiveUpWhileAnotherProcessHoldsReadersOffAndWorkOnceItEnds)
{
    // A rollback journal, whose exclusive lock holds readers off too; the
    // other options as the programs have them.
    SqliteOptions options;
    options.writeAheadLog = false;
    UserDefaults defaults(platform::detail::openSqliteBackend(path, options).valueOr(nullptr));
    ASSERT_TRUE(defaults.isShared());
    defaults.setInteger(QStringLiteral("k"), 7);

    OtherProcessLock other(path, "exclusive");
    ASSERT_TRUE(other.isLocked());
    StoreWarnings warnings;

    std::optional<StoredValue> read = StoredValue(false);
    const auto elapsed = timed([&] { read = defaults.object(QStringLiteral("k")); });
    EXPECT_LT(elapsed, bound);
    EXPECT_GE(elapsed, gaveUpAfter) << "gave up before the deadline";
    // As a read of a failing file: absent, with a warning.
    EXPECT_FALSE(read);
    EXPECT_EQ(StoreWarnings::mentioning(QStringLiteral("read k")), 1) << StoreWarnings::all().toStdString();

    // A change is kept and read back meanwhile.
    EXPECT_LT(timed([&] { defaults.setInteger(QStringLiteral("k"), 8); }), changeBound);
    EXPECT_EQ(defaults.object(QStringLiteral("k")), StoredValue(qint64{8}));

    other.release();
    EXPECT_TRUE(platform::test::waitUntil([&] { return inTheFile("k") == "8"; }, 10s));
    defaults.setInteger(QStringLiteral("k"), 9);
    EXPECT_EQ(defaults.object(QStringLiteral("k")), StoredValue(qint64{9}));
    EXPECT_EQ(StoreWarnings::mentioning(QStringLiteral("Shared store")), 3) << StoreWarnings::all().toStdString();
}

TEST_F(StoreDeadline, OpeningAFileHeldLockedFallsBackToMemoryInTime)
{
    {
        SqliteOptions options;
        options.writeAheadLog = false;
        UserDefaults(platform::detail::openSqliteBackend(path, options).valueOr(nullptr))
            .setInteger(QStringLiteral("k"), 4);
    }
    OtherProcessLock other(path, "exclusive");
    ASSERT_TRUE(other.isLocked());

    std::unique_ptr<UserDefaults> defaults;
    const auto elapsed = timed([&] { defaults = UserDefaults::openFile(path); });
    EXPECT_LT(elapsed, bound);
    EXPECT_FALSE(defaults->isShared());

    other.release();
    EXPECT_EQ(UserDefaults::openFile(path)->integer(QStringLiteral("k")), 4);
}

} // namespace

namespace {

// A change that may wait past the quit: adds its argument (a number) to the
// key's integer.
const platform::ChangeKind addNumber = [](const std::optional<StoredValue>& current, const QByteArray& argument) {
    const qint64* value = current ? std::get_if<qint64>(&*current) : nullptr;
    return StoredValue(qint64{(value ? *value : 0) + argument.toLongLong()});
};
const platform::ChangeKinds kinds{{QStringLiteral("add"), addNumber}};

platform::KeptChange add(int amount)
{
    return platform::KeptChange::of(QStringLiteral("add"), addNumber, QByteArray::number(amount));
}

QStringList journalsIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList({QStringLiteral("store.sqlite.pending-*")}, QDir::Files);
}

} // namespace

TEST_F(StoreDeadline, AnUpdateThatMayWaitIsKeptWithoutWaitingAndRunOnceWhenTheLockEnds)
{
    const auto defaults = UserDefaults::openFile(path, kinds);
    ASSERT_TRUE(defaults->isShared());
    defaults->setInteger(QStringLiteral("count"), 10);
    std::atomic<int> heard = 0;
    std::string inFileWhenHeard;
    const auto observation = defaults->observeKeptChangesWritten([&] {
        ++heard;
        inFileWhenHeard = inTheFile("count");
    });

    OtherProcessLock other(path, "immediate");
    ASSERT_TRUE(other.isLocked());
    for (const int amount : {1, 2, 3}) {
        platform::ChangeOutcome outcome{};
        EXPECT_LT(timed([&] { outcome = defaults->updateOrKeep(QStringLiteral("count"), add(amount)); }), changeBound)
            << "the caller waited for the lock";
        EXPECT_EQ(outcome, platform::ChangeOutcome::Kept);
    }
    // Read back over the file's value, which does not have them yet.
    EXPECT_EQ(defaults->object(QStringLiteral("count")), StoredValue(qint64{16}));
    EXPECT_EQ(inTheFile("count"), "10");
    EXPECT_EQ(heard, 0);

    other.release();
    EXPECT_TRUE(platform::test::waitUntil([&] { return heard > 0; }, 10s)) << "never told the changes were written";
    EXPECT_EQ(inTheFile("count"), "16");
    EXPECT_EQ(inFileWhenHeard, "16") << "told before the file had them";
    platform::test::expectNothingWithin(300ms, "a kept change written a second time");
    EXPECT_EQ(inTheFile("count"), "16") << "a kept change ran twice";
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(defaults->updateOrKeep(QStringLiteral("count"), add(1)), platform::ChangeOutcome::Written);
    EXPECT_EQ(inTheFile("count"), "17");
}

TEST_F(StoreDeadline, ChangesKeptWhenTheLockOutlastsTheQuitAreJournalledAndTakenOnceByTheNextStart)
{
    {
        const auto defaults = UserDefaults::openFile(path, kinds);
        ASSERT_TRUE(defaults->isShared());
        defaults->setInteger(QStringLiteral("count"), 10);
    }
    QByteArray journal;
    QString journalName;
    {
        OtherProcessLock other(path, "immediate");
        ASSERT_TRUE(other.isLocked());
        StoreWarnings warnings;
        {
            const auto defaults = UserDefaults::openFile(path, kinds);
            defaults->setString(QStringLiteral("theme"), QStringLiteral("dark"));
            EXPECT_EQ(defaults->updateOrKeep(QStringLiteral("count"), add(5)), platform::ChangeOutcome::Kept);
            EXPECT_TRUE(defaults->writeOrJournalKeptChanges());
            // Read on from the journal while the program still runs.
            EXPECT_EQ(defaults->object(QStringLiteral("count")), StoredValue(qint64{15}));
            EXPECT_EQ(defaults->string(QStringLiteral("theme")), QStringLiteral("dark"));
        } // the exit: nothing more to keep, and no second wait
        const QStringList journals = journalsIn(dir);
        ASSERT_EQ(journals.size(), 1) << StoreWarnings::all().toStdString();
        journalName = journals.constFirst();
        EXPECT_EQ(StoreWarnings::mentioning(QStringLiteral("for the next start")), 1)
            << StoreWarnings::all().toStdString();
        EXPECT_EQ(StoreWarnings::mentioning(QStringLiteral("lost")), 0) << StoreWarnings::all().toStdString();
        EXPECT_EQ(inTheFile("count"), "10");
        QFile file(dir.filePath(journals.constFirst()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        journal = file.readAll();
        other.release();
    }

    // The next start takes the journal first, and its program hears of it.
    std::atomic<int> heard = 0;
    {
        const auto defaults = UserDefaults::openFile(path, kinds);
        const auto observation = defaults->observeKeptChangesWritten([&] { ++heard; });
        EXPECT_EQ(inTheFile("count"), "15");
        EXPECT_EQ(inTheFile("theme"), "dark");
        EXPECT_TRUE(journalsIn(dir).isEmpty());
        EXPECT_TRUE(platform::test::waitUntil([&] { return heard > 0; }, 10s));
    }

    // The same journal again (a start killed between taking and removing
    // it): taken once only.
    QFile again(dir.filePath(journalName));
    ASSERT_TRUE(again.open(QIODevice::WriteOnly));
    again.write(journal);
    again.close();
    {
        const auto defaults = UserDefaults::openFile(path, kinds);
        EXPECT_EQ(defaults->integer(QStringLiteral("count")), 15);
    }
    EXPECT_EQ(inTheFile("count"), "15");
    EXPECT_TRUE(journalsIn(dir).isEmpty());
}

TEST_F(StoreDeadline, AJournalFoundWhileTheLockIsStillHeldIsReadAndWrittenOnceItEnds)
{
    {
        const auto defaults = UserDefaults::openFile(path, kinds);
        defaults->setInteger(QStringLiteral("count"), 10);
    }
    OtherProcessLock other(path, "immediate");
    ASSERT_TRUE(other.isLocked());
    {
        const auto defaults = UserDefaults::openFile(path, kinds);
        defaults->updateOrKeep(QStringLiteral("count"), add(1));
    } // journalled at exit
    ASSERT_EQ(journalsIn(dir).size(), 1);

    // The other program starts while the lock is still held.
    std::unique_ptr<UserDefaults> next;
    EXPECT_LT(timed([&] { next = UserDefaults::openFile(path, kinds); }), changeBound);
    ASSERT_TRUE(next->isShared());
    EXPECT_EQ(next->integer(QStringLiteral("count")), 11);
    EXPECT_EQ(next->updateOrKeep(QStringLiteral("count"), add(1)), platform::ChangeOutcome::Kept);
    EXPECT_EQ(next->integer(QStringLiteral("count")), 12) << "its own change runs over the journal's";
    std::atomic<int> heard = 0;
    const auto observation = next->observeKeptChangesWritten([&] { ++heard; });

    other.release();
    EXPECT_TRUE(platform::test::waitUntil([&] { return heard > 0; }, 10s));
    EXPECT_EQ(inTheFile("count"), "12");
    EXPECT_TRUE(journalsIn(dir).isEmpty());
}
