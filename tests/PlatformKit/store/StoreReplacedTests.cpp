// SPDX-License-Identifier: GPL-3.0-or-later
// The store's file removed or replaced while a store has it open (the user
// deleting it, a backup or sync tool renaming another copy over it): the store
// goes over to the file now at the path, so both programs share one file
// again, and takes the values this process holds along.
#include "PlatformKit/store/UserDefaults.h"

#include "support/StoreFiles.h"
#include "support/StoreWarnings.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using platform::StoredValue;
using platform::UserDefaults;
using platform::test::fileHash;
using platform::test::StoreWarnings;

namespace {

const QString older = QStringLiteral("older");
const QString setting = QStringLiteral("setting");
// What the other program appends (see StoreCounter.cpp).
const QString queued = QStringLiteral("log");

StoredValue text(const char* value)
{
    return StoredValue(QString::fromLatin1(value));
}

class StoreReplaced : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A value from an earlier run, then this run's own.
        UserDefaults::openFile(path)->setString(older, QStringLiteral("from before"));
        store = UserDefaults::openFile(path);
        ASSERT_TRUE(store->isShared());
        store->setString(setting, QStringLiteral("set now"));
    }

    // The file's own values, from a fresh look at the path.
    std::optional<StoredValue> inTheFile(const QString& key) const { return UserDefaults::openFile(path)->object(key); }

    // The other program, a process of its own, queues a command in the file
    // at the path.
    void queueFromTheOtherProgram() const
    {
        QProcess other;
        other.start(QStringLiteral(KELVANE_STORE_COUNTER_HELPER), {path, QStringLiteral("q"), QStringLiteral("1")});
        ASSERT_TRUE(other.waitForStarted(10000));
        other.write("go\n");
        other.closeWriteChannel();
        ASSERT_TRUE(other.waitForFinished(30000));
        ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    }

    // Removes the file with its log and shared memory.
    void removeFiles() const
    {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(path + QLatin1String(suffix));
    }

    // Renames the file at `other` over the store's.
    void renameOver(const QString& other) const
    {
        ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite"));
    std::unique_ptr<UserDefaults> store;
};

TEST_F(StoreReplaced, TheStoreGoesOverToTheFileAtThePathKeepingWhatThisProcessHolds)
{
    struct Case {
        const char* name;
        std::function<void()> replace;
        StoredValue olderAfter;
    };
    const Case cases[] = {
        {"removed with its log",
         [this] {
             removeFiles();
             queueFromTheOtherProgram();
         },
         text("from before")},
        {"a copy of itself from before renamed over it",
         [this] {
             // Copied without its log: this run's change is not in it.
             const QString copy = dir.filePath(QStringLiteral("copy.sqlite"));
             ASSERT_TRUE(QFile::copy(path, copy));
             renameOver(copy);
             queueFromTheOtherProgram();
         },
         text("from before")},
        {"another store renamed over it",
         [this] {
             const QString other = dir.filePath(QStringLiteral("other.sqlite"));
             {
                 const auto copy = UserDefaults::openFile(other);
                 copy->setString(older, QStringLiteral("from the copy"));
                 copy->setString(setting, QStringLiteral("from the copy"));
             }
             renameOver(other);
             // Read before the other program writes: the store has let go of
             // its log, which the new file would otherwise be read with.
             EXPECT_EQ(store->object(setting), text("set now"));
             queueFromTheOtherProgram();
         },
         text("from the copy")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        StoreWarnings warnings;
        c.replace();

        EXPECT_EQ(store->object(queued), StoredValue(QByteArray("q"))) << "the store reads the file it had open";
        EXPECT_EQ(store->object(setting), text("set now"));
        EXPECT_EQ(store->object(older), c.olderAfter);
        store->setBool(QStringLiteral("after"), true);

        EXPECT_EQ(inTheFile(setting), text("set now")) << "this run's change was not carried over";
        EXPECT_EQ(inTheFile(older), c.olderAfter);
        EXPECT_EQ(inTheFile(queued), StoredValue(QByteArray("q")));
        EXPECT_EQ(inTheFile(QStringLiteral("after")), StoredValue(true));
        EXPECT_EQ(StoreWarnings::mentioning(QStringLiteral("removed or replaced")), 1)
            << StoreWarnings::all().toStdString();
        store.reset();
        removeFiles();
    }
}

TEST_F(StoreReplaced, AFileThatIsNotAStoreInItsPlaceIsLeftAloneAndTheOpenOneKept)
{
    const QString other = dir.filePath(QStringLiteral("garbage"));
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'g'));
    }
    renameOver(other);
    const std::string bytes = fileHash(path);
    StoreWarnings warnings;

    EXPECT_EQ(store->object(setting), text("set now"));
    store->setString(setting, QStringLiteral("changed"));
    EXPECT_EQ(store->object(setting), text("changed"));
    EXPECT_EQ(store->object(older), text("from before"));
    EXPECT_EQ(fileHash(path), bytes);
    EXPECT_EQ(StoreWarnings::mentioning(QStringLiteral("staying with the one open")), 1)
        << StoreWarnings::all().toStdString();
}

} // namespace
