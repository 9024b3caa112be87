// SPDX-License-Identifier: GPL-3.0-or-later
// A window that takes no grab closes on a press heard outside it.
#include "Kelvane/popup/XPressCloser.h"

#include "PlatformKit/input/PointerPressWatch.h"

#include <QCursor>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Stands for the window system: the test presses, the dismissal hears.
struct Presses {
    // Each live watch adds one to the count and takes it away when destroyed, so the count shows
    // how many watches the closer holds at any moment.
    struct Watch final : platform::PointerPressWatch {
        explicit Watch(Presses& presses)
            : m_presses(presses)
        {
            ++m_presses.live;
        }
        ~Watch() override { --m_presses.live; }
        Presses& m_presses;
    };

    // The closer calls this to start hearing presses. The function keeps the closer's callback so
    // that pressAt can run it, and hands back a new watch whose life the closer then owns.
    XPressCloser::WatchPresses factory()
    {
        return [this](platform::PointerPressed pressed) {
            onPressed = std::move(pressed);
            return std::make_unique<Watch>(*this);
        };
    }
    // Moves the real cursor before running the callback, so the closer has to judge where the
    // press fell from the cursor position. The ASSERT fails the test if no watch was ever asked
    // for.
    void pressAt(const QPoint& where)
    {
        QCursor::setPos(where);
        ASSERT_TRUE(onPressed);
        onPressed();
    }

    platform::PointerPressed onPressed;
    int live = 0;
};

TEST(XPressCloserTest, APressOutsideClosesAndOneInsideDoesNot)
{
    Presses presses;
    QWidget card(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    new XPressCloser(card, presses.factory());
    card.setGeometry(200, 100, 250, 120);
    // No watch is asked for until the card shows.
    EXPECT_EQ(presses.live, 0) << "heard before the card shows";
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));
    ASSERT_EQ(presses.live, 1);

    // frameGeometry's corners are inside it, so bottomRight plus (1, 1) is the first point outside
    // diagonally, and topLeft minus (1, 0) is the first point to its left.
    const QRect frame = card.frameGeometry();
    for (const QPoint inside : {frame.topLeft(), frame.center(), frame.bottomRight()}) {
        presses.pressAt(inside);
        EXPECT_TRUE(card.isVisible()) << "a press on the card closed it";
    }
    presses.pressAt(frame.bottomRight() + QPoint(1, 1));
    EXPECT_FALSE(card.isVisible());
    // The watch does not have to go at once on hiding. Up to 5000 ms is allowed for it to be
    // released.
    EXPECT_TRUE(QTest::qWaitFor([&] { return presses.live == 0; }, 5000)) << "still heard once closed";

    // Shown again, heard again.
    card.show();
    EXPECT_EQ(presses.live, 1);
    presses.pressAt(frame.topLeft() - QPoint(1, 0));
    EXPECT_FALSE(card.isVisible());
}

TEST(XPressCloserTest, WithoutAWatchTheCardStaysForItsOtherWaysOut)
{
    QWidget card(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    // A factory that returns no watch must not close the card or stop it from showing.
    new XPressCloser(card, [](platform::PointerPressed) { return nullptr; });
    card.show();
    EXPECT_TRUE(card.isVisible());
    card.hide();
}

} // namespace
