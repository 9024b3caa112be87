// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' app id follows whether the desktop entry is installed, in a
// data folder of the test's own.
#include "Kelvane/app/WindowAppID.h"

#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The two XDG data variables point at empty temporary folders, so entries installed on the machine
// running the test cannot count. With no entry anywhere, windowAppID gives back the plain name;
// with the entry in either folder, it gives back the id.
TEST(WindowAppIDTest, TheEntrysIdWhereItIsInstalledThePlainNameElsewhere)
{
    QTemporaryDir home;
    QTemporaryDir system;
    ASSERT_TRUE(home.isValid() && system.isValid());
    const ScopedEnvironment dataHome("XDG_DATA_HOME", home.path().toUtf8());
    const ScopedEnvironment dataDirs("XDG_DATA_DIRS", system.path().toUtf8());
    const QString id = QStringLiteral("com.morrowfen.Kelvane");
    EXPECT_EQ(windowAppID(id, QStringLiteral("Kelvane")), QStringLiteral("Kelvane")) << "run from the build folder";

    // The system folder is tried first and then the home folder. Each entry is removed before the
    // next pass, so each folder is checked on its own.
    for (const QTemporaryDir* data : {&system, &home}) {
        const QString folder = data->filePath(QStringLiteral("applications"));
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile entry(folder + QStringLiteral("/com.morrowfen.Kelvane.desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Kelvane\nExec=kelvane\n");
        entry.close();
        EXPECT_EQ(windowAppID(id, QStringLiteral("Kelvane")), id) << data->path().toStdString();
        // If this entry stayed, the home pass would also pass on the system folder's entry and
        // prove nothing about XDG_DATA_HOME.
        ASSERT_TRUE(entry.remove());
    }
}

} // namespace
