// SPDX-License-Identifier: GPL-3.0-or-later
// The XDG autostart entry: where it goes, what it says, and when it counts
// as enabled.
#include "PlatformKit/session/AutostartEntry.h"

#include "support/Files.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

using platform::AutostartEntry;
using platform::test::writeFile;

namespace {

// directory() follows XDG_CONFIG_HOME only when it is set to an absolute path; the unset, empty
// and relative cases all fall back to ".config/autostart" under the home directory.
TEST(AutostartEntry, LivesUnderTheConfigHome)
{
    const QString home = QDir::homePath();
    struct Case {
        QByteArray configHome;
        QString directory;
    };
    const Case cases[] = {
        {"/tmp/elsewhere", QStringLiteral("/tmp/elsewhere/autostart")},
        {QByteArray(), home + QStringLiteral("/.config/autostart")},
        {"", home + QStringLiteral("/.config/autostart")},
        {"relative/path", home + QStringLiteral("/.config/autostart")},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so each case gets its own ScopedEnvironment, destroyed before
        // the next case sets the variable again.
        ScopedEnvironment configHome("XDG_CONFIG_HOME", c.configHome);
        // The raw setting is streamed into the failure message so a failing case can be told apart
        // from the others.
        EXPECT_EQ(AutostartEntry::directory(), c.directory) << c.configHome.constData();
    }
    // filePath() joins directory() with the entry's id and ".desktop", so the id "com.example.App"
    // under "/tmp/elsewhere" gives "/tmp/elsewhere/autostart/com.example.App.desktop".
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", "/tmp/elsewhere");
    EXPECT_EQ(
        AutostartEntry(QStringLiteral("com.example.App"), QStringLiteral("App"), QStringLiteral("app")).filePath(),
        QStringLiteral("/tmp/elsewhere/autostart/com.example.App.desktop"));
}

// Plain paths stay bare. A space makes execValue wrap the whole command in double quotes. Inside
// those quotes, "$" and '"' each get two backslashes before them. "%" is doubled to "%%" and does
// not force quoting.
TEST(AutostartEntry, ExecQuotesWhatTheFormatReserves)
{
    struct Case {
        QString command;
        QString exec;
    };
    const Case cases[] = {
        {QStringLiteral("kelvane"), QStringLiteral("kelvane")},
        {QStringLiteral("/usr/bin/kelvane"), QStringLiteral("/usr/bin/kelvane")},
        {QStringLiteral("/home/me/My Apps/kelvane"), QStringLiteral("\"/home/me/My Apps/kelvane\"")},
        {QStringLiteral("/opt/$x/kelvane"), QStringLiteral("\"/opt/\\\\$x/kelvane\"")},
        {QStringLiteral("/opt/a\"b/kelvane"), QStringLiteral("\"/opt/a\\\\\"b/kelvane\"")},
        {QStringLiteral("/opt/100%/kelvane"), QStringLiteral("/opt/100%%/kelvane")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutostartEntry::execValue(c.command), c.exec) << c.command.toStdString();
}

// TearDown removes, recursively, whatever directory() names when it runs, so no test's entry is
// left behind for the next one.
class AutostartFile : public ::testing::Test {
protected:
    void TearDown() override { QDir(AutostartEntry::directory()).removeRecursively(); }

    // The command contains a space, so the written Exec line must come out quoted.
    AutostartEntry entry{QStringLiteral("com.example.App"), QStringLiteral("App"),
                         QStringLiteral("/home/me/My Apps/app")};
};

TEST_F(AutostartFile, WrittenEntryStartsTheCommand)
{
    ASSERT_TRUE(entry.write());
    QFile file(entry.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // lines.value(0) yields an empty string for an empty file instead of failing on an
    // out-of-range index.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.value(0), u"[Desktop Entry]");
    // contains() matches whole lines anywhere in the file, so only the group header's position is
    // fixed.
    for (const char* line : {"Type=Application", "Name=App", "Exec=\"/home/me/My Apps/app\""})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    // filter() matches substrings, so no line may mention Hidden in any form.
    EXPECT_FALSE(lines.filter(QStringLiteral("Hidden")).size());
    EXPECT_TRUE(entry.isEnabled());

    ASSERT_TRUE(entry.remove());
    EXPECT_FALSE(QFile::exists(entry.filePath()));
    EXPECT_FALSE(entry.isEnabled());
    // A second remove() on a file that is already gone still returns true.
    EXPECT_TRUE(entry.remove()) << "removing what is not there is no failure";
}

// Only a Hidden=true key inside the [Desktop Entry] group disables the entry, and spaces around
// "=" are allowed. Hidden=false, the same key under another group, or the key in a comment all
// leave it enabled.
TEST_F(AutostartFile, HiddenInTheMainGroupDisables)
{
    struct Case {
        const char* contents;
        bool enabled;
    };
    const Case cases[] = {
        {"[Desktop Entry]\nExec=app\n", true},
        {"[Desktop Entry]\nExec=app\nHidden=true\n", false},
        {"[Desktop Entry]\nHidden = true\nExec=app\n", false},
        {"[Desktop Entry]\nExec=app\nHidden=false\n", true},
        {"[Desktop Entry]\nExec=app\n[Desktop Action quit]\nHidden=true\n", true},
        {"# Hidden=true\n[Desktop Entry]\nExec=app\n", true},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same path, so isEnabled reads only that case's contents.
        ASSERT_TRUE(writeFile(entry.filePath(), c.contents));
        EXPECT_EQ(entry.isEnabled(), c.enabled) << c.contents;
    }
}

} // namespace
