// SPDX-License-Identifier: GPL-3.0-or-later
// A store whose file cannot take the user's changes: read-only, full, a
// symbolic link. The user's own values are kept for the run, nothing is made
// beside a file that is only read, and the problem is said once.
#include "PlatformKit/store/SqliteBackend.h"
#include "PlatformKit/store/UserDefaults.h"

#include "support/StoreFiles.h"
#include "support/StoreWarnings.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using platform::StoredValue;
using platform::UserDefaults;
using platform::detail::SqliteOptions;
using platform::test::fileHash;
using platform::test::filesBeside;
using platform::test::queryOn;
using platform::test::StoreWarnings;

namespace {

// What the reader helper printed, one entry per line, and its exit code; the code stays -1 when
// the helper did not finish within 30 seconds, so the caller's check on it fails.
struct ReaderRun {
    QStringList lines;
    int exitCode = -1;
};

// The store reader helper on `path`: reads `key`, sets it to `value`.
ReaderRun runReader(const QString& path, const QString& key, const QString& value)
{
    QProcess reader;
    reader.start(QStringLiteral(KELVANE_STORE_READER_HELPER), {path, key, value});
    ReaderRun run;
    // On a timeout the run is returned without lines, and the QProcess destructor then ends the
    // helper.
    if (!reader.waitForFinished(30000))
        return run;
    run.exitCode = reader.exitCode();
    // SkipEmptyParts drops the empty piece after the last newline, so three printed lines compare
    // equal to a three-entry list.
    run.lines = QString::fromLocal8Bit(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Standard error is added as a last line only on failure, so it shows in the test's message
    // without changing the lines a passing run is compared with.
    if (run.exitCode != 0)
        run.lines << QString::fromLocal8Bit(reader.readAllStandardError());
    return run;
}

void setMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

TEST(StoreProblems, AReadOnlyStoreIsReadAsItIsAndChangesStayInMemory)
{
    // The helper runs as nobody when this test runs as root, for whom no
    // file is read-only; the file and folder stay root's.
    const bool root = ::geteuid() == 0;
    // Each case makes exactly one of the file and its folder unwritable to whoever runs the
    // helper.
    struct Case {
        const char* name;
        mode_t folder;
        mode_t file;
        const char* reason;
    };
    // As root the file and folder stay root's, so 0644 leaves the file unwritable and 0755 the
    // folder, for nobody; otherwise the owner loses write itself, with 0444 on the file or 0500 on
    // the folder.
    const Case cases[] = {
        {"read-only file", root ? 0777u : 0700u, root ? 0644u : 0444u, "the file is not writable"},
        {"read-only folder", root ? 0755u : 0500u, root ? 0666u : 0600u, "its folder is not writable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("store.sqlite"));
        {
            const auto defaults = UserDefaults::openFile(path);
            ASSERT_TRUE(defaults->isShared());
            defaults->setString(QStringLiteral("theme"), QStringLiteral("mine from before"));
        }
        // The neighbouring files and the file's hash are taken before any mode changes, so
        // afterwards they show that the helper made no files beside the store and did not alter
        // its bytes.
        const std::string files = filesBeside(path);
        const std::string bytes = fileHash(path);
        setMode(path, c.file);
        setMode(dir.path(), c.folder);

        const auto run = runReader(path, QStringLiteral("theme"), QStringLiteral("changed now"));
        // Both modes are restored before any assertion can end the test, so QTemporaryDir can
        // still remove the folder.
        setMode(dir.path(), 0700);
        setMode(path, 0600);
        ASSERT_EQ(run.exitCode, 0) << run.lines.join('\n').toStdString();
        // The helper reads the old value, reads back its own change kept in memory, then reports
        // the problem with the reason for this case.
        EXPECT_EQ(run.lines,
                  (QStringList{QStringLiteral("before mine from before"), QStringLiteral("after changed now"),
                               QStringLiteral("problem read-only: %1").arg(QLatin1String(c.reason))}));
        EXPECT_EQ(filesBeside(path), files) << "files were made beside a read-only store";
        EXPECT_EQ(fileHash(path), bytes);
    }
}

// A full disk, as SQLite sees it: the file may not grow past a few pages more.
class FullStore : public ::testing::Test {
protected:
    // A 24 KiB filler grows the file first, then the store under test may add only two pages; for
    // example, a file of 10 pages may grow to 12.
    void SetUp() override
    {
        // This default store closes when SetUp returns, so only `store` holds the file during the
        // test.
        const auto other = UserDefaults::openFile(path);
        other->setData(QStringLiteral("filler"), QByteArray(24 * 1024, 'f'));
        SqliteOptions options;
        options.maxPageCount = std::stoi(queryOn(path, "PRAGMA page_count")) + 2;
        // The backend is opened directly so that the page limit applies.
        store = std::make_unique<UserDefaults>(platform::detail::openSqliteBackend(path, options).valueOr(nullptr),
                                               path, std::nullopt);
        ASSERT_TRUE(store->isShared());
        store->setOnPersistenceProblem([this](const platform::PersistenceProblem& problem) { told.append(problem); });
    }

    // A fresh default store on each call, so this shows what the file holds rather than what
    // `store` keeps in memory.
    std::optional<StoredValue> inTheFile(const QString& key) const { return UserDefaults::openFile(path)->object(key); }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite"));
    std::unique_ptr<UserDefaults> store;
    QList<platform::PersistenceProblem> told;
};

TEST_F(FullStore, AWriteTheDiskCannotTakeIsKeptAndWrittenWithTheNext)
{
    StoreWarnings warnings;
    const QByteArray big(16 * 1024, 'b');
    // Written while there is still room, so the file keeps 1 after the later changes are held
    // back.
    store->setInteger(QStringLiteral("small"), 1);
    store->setData(QStringLiteral("big"), big);
    EXPECT_EQ(store->data(QStringLiteral("big")), big) << "the user's change is gone";
    EXPECT_FALSE(inTheFile(QStringLiteral("big")));
    ASSERT_TRUE(store->persistenceProblem());
    EXPECT_EQ(store->persistenceProblem()->path, path);
    EXPECT_TRUE(store->persistenceProblem()->reason.contains(QStringLiteral("full")))
        << store->persistenceProblem()->reason.toStdString();
    ASSERT_EQ(told.size(), 1);

    // Still full: later changes wait behind it, and nothing more is said.
    store->setInteger(QStringLiteral("small"), 2);
    // The current value here is the 2 kept in memory, so the update yields 3 before the key is
    // removed and then set to 3 again.
    store->update(QStringLiteral("small"), [](const std::optional<StoredValue>& current) {
        return std::optional(StoredValue(std::get<qint64>(*current) + 1));
    });
    store->remove(QStringLiteral("small"));
    store->setInteger(QStringLiteral("small"), 3);
    EXPECT_EQ(store->integer(QStringLiteral("small")), 3);
    EXPECT_FALSE(inTheFile(QStringLiteral("big")));
    EXPECT_EQ(inTheFile(QStringLiteral("small")), StoredValue(qint64{1}));
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(StoreWarnings::mentioning(QStringLiteral("keeping changes in memory")), 1)
        << StoreWarnings::all().toStdString();

    // Room again (another program removed what filled it): the next change
    // writes everything kept.
    UserDefaults::openFile(path)->remove(QStringLiteral("filler"));
    store->setBool(QStringLiteral("next"), true);
    EXPECT_FALSE(store->persistenceProblem());
    EXPECT_EQ(inTheFile(QStringLiteral("big")), StoredValue(big));
    EXPECT_EQ(inTheFile(QStringLiteral("small")), StoredValue(qint64{3}));
    EXPECT_EQ(inTheFile(QStringLiteral("next")), StoredValue(true));
}

TEST(StoreProblems, ASymbolicLinkIsNotFollowed)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("elsewhere.sqlite"));
    const QString link = dir.filePath(QStringLiteral("store.sqlite"));
    struct Case {
        const char* name;
        bool targetExists;
    };
    // One case is a link to no file and one a link to an existing store.
    for (const Case c : {Case{"to nothing", false}, Case{"to a store", true}}) {
        SCOPED_TRACE(c.name);
        // Both paths are cleared so that each case starts afresh; in the first case there is
        // nothing to remove.
        QFile::remove(target);
        QFile::remove(link);
        if (c.targetExists)
            UserDefaults::openFile(target)->setInteger(QStringLiteral("k"), 1);
        // Empty when there is no target, in which case it is never compared.
        const std::string before = c.targetExists ? fileHash(target) : std::string();
        ASSERT_TRUE(QFile::link(target, link));

        StoreWarnings warnings;
        const auto defaults = UserDefaults::openFile(link);
        defaults->setInteger(QStringLiteral("k"), 2);
        EXPECT_FALSE(defaults->isShared());
        ASSERT_TRUE(defaults->persistenceProblem());
        EXPECT_EQ(defaults->persistenceProblem()->path, link);
        EXPECT_EQ(StoreWarnings::mentioning(QStringLiteral("symbolic link")), 1) << StoreWarnings::all().toStdString();
        // A link to no file must not lead to a file being made at its target.
        EXPECT_EQ(QFile::exists(target), c.targetExists);
        if (c.targetExists) {
            EXPECT_EQ(fileHash(target), before);
        }
    }
}

} // namespace
