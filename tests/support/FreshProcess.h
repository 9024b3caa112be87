// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a process keeps once it is done (a library mapped, a module loaded)
// shows a first use only in a process where no earlier test has run: such a
// test runs its check in a new copy of the test binary that runs it alone.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <functional>

namespace platform::test {

// Whether a file whose name contains `name` is mapped into this process.
inline bool isMapped(const QByteArray& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// Runs `check` in a new copy of this binary that runs only the current test,
// and fails the test here unless it passed there.
inline void runInAFreshProcess(const std::function<void()>& check)
{
    static constexpr char marker[] = "KELVANE_TEST_IN_FRESH_PROCESS";
    if (qEnvironmentVariableIsSet(marker)) {
        check();
        return;
    }
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(marker), QStringLiteral("1"));
    QProcess copy;
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=%1.%2")
                    .arg(QString::fromUtf8(test.test_suite_name()), QString::fromUtf8(test.name()))});
    // Within the test's own time limit; a copy still running then is killed with `copy`.
    ASSERT_TRUE(copy.waitForFinished(90'000)) << copy.errorString().toStdString();
    const QByteArray output = copy.readAll();
    EXPECT_TRUE(copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0
                && output.contains("[  PASSED  ] 1 test."))
        << "in a fresh process:\n"
        << output.toStdString();
}

} // namespace platform::test
