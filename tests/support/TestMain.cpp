// SPDX-License-Identifier: GPL-3.0-or-later
// Every test binary starts here: a private home and XDG tree for every test,
// so no test reads or writes the user's own files nor finds what an earlier
// test of the same binary left there (a store, a lock, a heartbeat); no
// session bus unless the binary runs under its own private one; and an
// offscreen application for drawing and widgets.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>

namespace {

// Qt's standard paths read these afresh on every call, so a new tree takes
// effect for whatever the next test opens.
void usePrivateTree(const QString& root)
{
    const auto set = [](const char* name, const QString& value) { qputenv(name, value.toLocal8Bit()); };
    set("HOME", root + "/home");
    set("XDG_CONFIG_HOME", root + "/config");
    set("XDG_DATA_HOME", root + "/data");
    set("XDG_CACHE_HOME", root + "/cache");
    set("XDG_STATE_HOME", root + "/state");
    set("XDG_RUNTIME_DIR", root + "/runtime");
    QDir().mkpath(root + "/runtime");
    chmod(QFile::encodeName(root + "/runtime").constData(), 0700);
}

bool makePrivateTree(std::optional<QTemporaryDir>& tree)
{
    tree.emplace();
    if (!tree->isValid()) {
        std::fprintf(stderr, "no temporary folder for a private home: %s\n", qPrintable(tree->errorString()));
        return false;
    }
    usePrivateTree(tree->path());
    return true;
}

// Puts back the environment a test started with: what it set for itself (a
// sound server's address, a settings backend) is not the next test's.
void restoreEnvironment(const QProcessEnvironment& before)
{
    const QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
    for (const QString& name : now.keys()) {
        if (!before.contains(name))
            qunsetenv(name.toLocal8Bit().constData());
    }
    for (const QString& name : before.keys()) {
        if (!now.contains(name) || now.value(name) != before.value(name))
            qputenv(name.toLocal8Bit().constData(), before.value(name).toLocal8Bit());
    }
}

// A fresh tree as each test starts, removed as it ends, when the environment
// goes back to the process's own: its tree stays for what Qt reads once, at
// the application's start.
class PrivateTreePerTest final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_environment = QProcessEnvironment::systemEnvironment();
        if (!makePrivateTree(m_tree))
            std::abort();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        m_tree.reset();
        restoreEnvironment(m_environment);
    }

private:
    QProcessEnvironment m_environment;
    std::optional<QTemporaryDir> m_tree;
};

} // namespace

int main(int argc, char** argv)
{
    std::optional<QTemporaryDir> processTree;
    if (!makePrivateTree(processTree))
        return EXIT_FAILURE;
    qputenv("QT_QPA_PLATFORM", "offscreen");
#ifndef KELVANE_TEST_PRIVATE_BUS
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(processTree->path() + "/no-bus"));
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PrivateTreePerTest);
    return RUN_ALL_TESTS();
}
