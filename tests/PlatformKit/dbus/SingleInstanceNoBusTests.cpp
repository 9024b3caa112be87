// SPDX-License-Identifier: GPL-3.0-or-later
// Without a session bus the program runs alone, at once, unless another copy
// already runs in the session.
#include "PlatformKit/dbus/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "support/Files.h"
#include "support/WaitUntil.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;
using platform::SingleInstance;
using platform::test::waitUntil;

namespace {

// These are passed to every SingleInstance here and to the helper process, so both sides name the
// same program.
const QString serviceName = QStringLiteral("com.morrowfen.KelvaneTest");
const QString objectPath = QStringLiteral("/com/morrowfen/KelvaneTest");

} // namespace

TEST(SingleInstanceWithoutBus, RunsAlone)
{
    QTemporaryDir dir;
    // The lock lives in a temporary folder, so this test never meets the session's own lock.
    SingleInstance instance(serviceName, objectPath, dir.filePath("kelvane.lock"));
    bool called = false;
    instance.setOnOpen([&](const QList<QUrl>&) { called = true; });
    instance.setOnActivate([&] { called = true; });
    const auto start = std::chrono::steady_clock::now();
    // Both claims return Alone, and the URLs given are not handed to this copy's own callbacks.
    EXPECT_EQ(instance.claim({QUrl(QStringLiteral("kelvane://open"))}), SingleInstance::Role::Alone);
    EXPECT_EQ(instance.claim({}), SingleInstance::Role::Alone);
    // Both claims must return within a second, without waiting on the missing bus.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_FALSE(called);
}

TEST(SingleInstanceWithoutBus, ASecondCopyCannotRunBesideTheFirst)
{
    QTemporaryDir dir;
    const QString lockPath = dir.filePath("kelvane.lock");
    // Held by pointer so it can be destroyed mid-test, which gives up its lock.
    auto first = std::make_unique<SingleInstance>(serviceName, objectPath, lockPath);
    ASSERT_EQ(first->claim({}), SingleInstance::Role::Alone);

    SingleInstance second(serviceName, objectPath, lockPath);
    // The lock is held, and with no bus the URL cannot reach the first copy, hence Unreachable
    // rather than Alone.
    EXPECT_EQ(second.claim({QUrl(QStringLiteral("kelvane://timer/toggle"))}), SingleInstance::Role::Unreachable);

    first.reset();
    // The same object claims again once the first copy is gone and now gets the lock, so a failed
    // claim can be retried.
    EXPECT_EQ(second.claim({}), SingleInstance::Role::Alone);
}

TEST(SingleInstanceWithoutBus, TheLockOfACopyThatDiedIsTakenOver)
{
    QProcess holder;
    holder.start(QStringLiteral(KELVANE_SINGLE_INSTANCE_HELPER), {serviceName, objectPath});
    // Waits for the helper's first line or for it to exit, so a helper that dies early fails the
    // next assertion instead of stalling the test.
    ASSERT_TRUE(waitUntil([&] { return holder.canReadLine() || holder.state() == QProcess::NotRunning; }, 10s));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("alone"));

    // The helper uses the session's lock, as this process does by default.
    SingleInstance instance(serviceName, objectPath);
    // The helper holds the session's lock, so this copy is kept out.
    EXPECT_EQ(instance.claim({}), SingleInstance::Role::Unreachable);

    // A killed helper cannot give up its lock itself, so the next claim takes over the lock of a
    // process that is gone.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(5000));
    EXPECT_EQ(instance.claim({}), SingleInstance::Role::Alone);
}

// A lock file no copy could have written is no one's: a crash while it was
// written, a full disk, or anything else put at its name.
TEST(SingleInstanceWithoutBus, ALockFileThatCannotBeReadIsTakenOver)
{
    QByteArray random(64, '\0');
    // The 64 bytes are filled as 16 random 32-bit words.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"random bytes", random},
        {"a number that is no process", "0\nkelvane\n"},
        {"text", "locked\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString lockPath = dir.filePath("kelvane.lock");
        // The file is written before the SingleInstance exists, so its claim meets a file already
        // in place.
        ASSERT_TRUE(platform::test::writeFile(lockPath, c.bytes));
        SingleInstance instance(serviceName, objectPath, lockPath);
        EXPECT_EQ(instance.claim({}), SingleInstance::Role::Alone);
        // And it is this copy's now: a second one stays out.
        EXPECT_EQ(platform::test::readFile(lockPath).value_or(QByteArray()).split('\n').first().toLongLong(),
                  QCoreApplication::applicationPid());
        // A second copy on the same path is refused, which shows the file was rewritten and is now
        // held.
        SingleInstance second(serviceName, objectPath, lockPath);
        EXPECT_EQ(second.claim({}), SingleInstance::Role::Unreachable);
    }
}

// Without a bus the lock is all that keeps a second copy out; when it cannot
// be had, the copy is told where and why.
TEST(SingleInstanceWithoutBus, ALockThatCannotBeHadIsNamed)
{
    QTemporaryDir dir;
    // A plain file named "file" sits here, so no folder can be made beneath it.
    ASSERT_TRUE(platform::test::writeFile(dir.filePath("file"), "not a folder"));
    const QString readOnly = dir.filePath("read-only");
    QDir().mkpath(readOnly);
    ::chmod(QFile::encodeName(readOnly).constData(), 0500);
    // A folder is made at the lock file's own path, so the file cannot be created there.
    QDir().mkpath(dir.filePath("taken/kelvane.lock"));
    const struct {
        const char* name;
        QString lockPath;
        // What the problem names.
        QString named;
    } cases[] = {
        {"a folder under a file", dir.filePath("file/runtime/kelvane.lock"), dir.filePath("file/runtime")},
        {"a read-only folder", readOnly + QStringLiteral("/kelvane.lock"), readOnly},
        {"a folder in the lock file's place", dir.filePath("taken/kelvane.lock"), dir.filePath("taken/kelvane.lock")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.named == readOnly && ::access(QFile::encodeName(readOnly).constData(), W_OK) == 0)
            continue; // the superuser writes where others cannot
        SingleInstance instance(serviceName, objectPath, c.lockPath);
        // Each path yields NoLock, and lockProblem names the place at fault; for the first case
        // that is the folder that could not be made, not the lock file.
        EXPECT_EQ(instance.claim({}), SingleInstance::Role::NoLock);
        EXPECT_TRUE(instance.lockProblem().contains(c.named)) << instance.lockProblem().toStdString();
    }
    ::chmod(QFile::encodeName(readOnly).constData(), 0700);
}

TEST(SessionLockPath, LivesInTheRuntimeFolderOrAUserOwnNameBesideTemporaryFiles)
{
    struct Case {
        const char* runtimeDir;
        const char* expected;
    };
    // A relative runtime folder counts as none. The fallback adds "-" and the user id to the name
    // in the temporary folder, so "app" with uid 1000 gives /tmp/app-1000.lock.
    const Case cases[] = {
        {"/run/user/1000", "/run/user/1000/app.lock"},
        {"", "/tmp/app-1000.lock"},
        {"relative/dir", "/tmp/app-1000.lock"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::sessionLockPath(QStringLiteral("app"), QString::fromUtf8(c.runtimeDir),
                                            QStringLiteral("/tmp"), 1000),
                  QString::fromUtf8(c.expected))
            << c.runtimeDir;
    }
}
