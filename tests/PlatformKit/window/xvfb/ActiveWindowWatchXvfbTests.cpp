// SPDX-License-Identifier: GPL-3.0-or-later
// The active window watch on a real X server (Xvfb), the window manager's
// writes of the root's active window made with xprop.
#include "PlatformKit/window/ActiveWindowWatch.h"

#include "support/RequiredTools.h"
#include "support/WaitUntil.h"
#include "support/XvfbServer.h"

#include <QProcess>

#include <memory>

#include <gtest/gtest.h>

using platform::test::waitUntil;

namespace {

class ActiveWindowWatchOnXvfb : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const auto missing = platform::test::firstMissingTool({"Xvfb", "xprop"}))
            GTEST_SKIP() << *missing << " is not installed; this test needs a real X server and xprop";
        m_server = std::make_unique<XvfbServer>();
        ASSERT_FALSE(m_server->display().isEmpty()) << "Xvfb did not start: " << m_server->errors().toStdString();
    }

    // Writes a root property, as a window manager does.
    bool setRootProperty(const char* name, const QString& value) const
    {
        QProcess xprop;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_server->display()));
        xprop.setProcessEnvironment(environment);
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("-f"), QString::fromLatin1(name), QStringLiteral("32x"),
                     QStringLiteral("-set"), QString::fromLatin1(name), value});
        return xprop.waitForFinished(10000) && xprop.exitCode() == 0;
    }

    std::unique_ptr<XvfbServer> m_server;
};

TEST_F(ActiveWindowWatchOnXvfb, EachWriteOfTheActiveWindowIsHeardAndNoOtherProperty)
{
    int heard = 0;
    auto watch = platform::ActiveWindowWatch::connect(m_server->display(), [&] { ++heard; });
    ASSERT_NE(watch, nullptr);

    ASSERT_TRUE(setRootProperty("_NET_ACTIVE_WINDOW", QStringLiteral("0x400001")));
    EXPECT_TRUE(waitUntil([&] { return heard == 1; }));
    // Written again with no window each time: a Wayland window after another.
    for (int write = 2; write <= 3; ++write) {
        ASSERT_TRUE(setRootProperty("_NET_ACTIVE_WINDOW", QStringLiteral("0x0")));
        EXPECT_TRUE(waitUntil([&] { return heard == write; }));
    }

    // Another property's change is none of its business.
    ASSERT_TRUE(setRootProperty("_NET_CLIENT_LIST", QStringLiteral("0x400001")));
    platform::test::expectNothingWithin(std::chrono::milliseconds(500), "a call for another root property");
    EXPECT_EQ(heard, 3);

    // Gone, it hears nothing more. Its connection was the server's last, and
    // Xvfb starts afresh as its last client goes: the write waits that out.
    watch.reset();
    ASSERT_TRUE(waitUntil([&] { return setRootProperty("_NET_ACTIVE_WINDOW", QStringLiteral("0x0")); },
                          std::chrono::seconds(10)));
    platform::test::expectNothingWithin(std::chrono::milliseconds(200), "a call after the watch was gone");
    EXPECT_EQ(heard, 3);
}

TEST(ActiveWindowWatch, NoServerNoWatch)
{
    EXPECT_EQ(platform::ActiveWindowWatch::connect(QByteArrayLiteral(":9999"), [] {}), nullptr);
}

} // namespace
