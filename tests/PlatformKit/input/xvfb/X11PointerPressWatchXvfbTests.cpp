// SPDX-License-Identifier: GPL-3.0-or-later
// The X11 press watch on a real X server (Xvfb), with the clicks made by
// xdotool on a window of another program, which must still receive them.
#include "PlatformKit/input/X11PointerPressWatch.h"

#include "RecorderOnXvfb.h"

#include <memory>

namespace {

class X11PointerPressWatchOnXvfb : public RecorderOnXvfb {
protected:
    void SetUp() override
    {
        RecorderOnXvfb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_watch = platform::X11PointerPressWatch::connect(m_display, [this] { ++m_heard; });
        ASSERT_NE(m_watch, nullptr) << "no XInput 2.2 on " << m_display.constData();
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), m_window, QStringLiteral("50"),
                 QStringLiteral("50")});
    }

    void TearDown() override
    {
        m_watch.reset();
        RecorderOnXvfb::TearDown();
    }

    // Clicks `button` on the recorder's window and waits until it has the press.
    void click(int button, const QByteArray& recorded)
    {
        actUntilRecorded({QStringLiteral("click"), QString::number(button)}, "press " + recorded);
    }

    std::unique_ptr<platform::X11PointerPressWatch> m_watch;
    int m_heard = 0;
};

TEST_F(X11PointerPressWatchOnXvfb, PressesAreHeardAndStillReachTheWindow)
{
    // Qt's numbers for the left, middle and right buttons.
    click(1, "1");
    EXPECT_EQ(m_heard, 1);
    click(3, "2");
    EXPECT_EQ(m_heard, 2);
    click(2, "4");
    EXPECT_EQ(m_heard, 3);
}

TEST_F(X11PointerPressWatchOnXvfb, TheWheelIsNoPress)
{
    for (const int wheel : {4, 5, 6, 7})
        xdotool({QStringLiteral("click"), QString::number(wheel)});
    // A click after the wheel, heard once the window has it: the turns came before.
    click(1, "1");
    EXPECT_EQ(m_heard, 1);
}

TEST_F(X11PointerPressWatchOnXvfb, NothingIsHeardOnceTheWatchIsGone)
{
    m_watch.reset();
    click(1, "1");
    EXPECT_EQ(m_heard, 0);
}

} // namespace
