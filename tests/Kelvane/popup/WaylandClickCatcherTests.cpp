// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popup/WaylandClickCatcher.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Whether a press at `point` (global) would land on the catcher.
bool catches(const WaylandClickCatcher& catcher, QPoint point)
{
    return catcher.isVisible() && catcher.geometry().contains(point)
        && catcher.mask().contains(point - catcher.geometry().topLeft());
}

// A window that stays over the desktop by mistake would take every click.
TEST(WaylandClickCatcherTest, CoversAllButThePopupOnlyWhileItShows)
{
    QWidget popup(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    popup.setGeometry(100, 100, 260, 300);
    const auto* catcher = new WaylandClickCatcher(popup);
    EXPECT_FALSE(catcher->isVisible());

    popup.show();
    EXPECT_TRUE(catches(*catcher, QPoint(20, 20)));
    EXPECT_FALSE(catches(*catcher, QPoint(110, 110))) << "the popup's own click is caught";

    // It follows the popup as the popup moves and grows.
    popup.setGeometry(300, 200, 260, 400);
    EXPECT_TRUE(catches(*catcher, QPoint(110, 110)));
    EXPECT_FALSE(catches(*catcher, QPoint(310, 590)));

    popup.hide();
    EXPECT_FALSE(catcher->isVisible());
    popup.show();
    EXPECT_TRUE(catches(*catcher, QPoint(20, 20)));
}

TEST(WaylandClickCatcherTest, APressOnItClosesThePopupAndItself)
{
    QWidget popup(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    popup.setGeometry(100, 100, 260, 300);
    auto* catcher = new WaylandClickCatcher(popup);
    popup.show();
    ASSERT_TRUE(catcher->isVisible());
    QTest::mouseClick(catcher, Qt::LeftButton, {}, QPoint(20, 20) - catcher->geometry().topLeft());
    EXPECT_FALSE(popup.isVisible());
    EXPECT_FALSE(catcher->isVisible());
}

} // namespace
