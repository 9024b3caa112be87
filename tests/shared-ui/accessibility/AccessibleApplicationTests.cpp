// SPDX-License-Identifier: GPL-3.0-or-later
// The application's accessible children: its windows, and its popups while
// they are shown, which Qt's own interface leaves out.
#include "shared-ui/accessibility/AccessibleApplication.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window counts as a child only when indexOfChild and a walk over child(i) both find it. A
// list that is consistent one way but not the other fails the test.
bool isChild(QAccessibleInterface* application, QWidget* window)
{
    QAccessibleInterface* child = QAccessible::queryAccessibleInterface(window);
    if (application->indexOfChild(child) < 0)
        return false;
    for (int i = 0; i < application->childCount(); ++i) {
        if (application->child(i) == child)
            return true;
    }
    return false;
}

TEST(AccessibleApplicationTest, ListsShownPopupsBesideTheWindows)
{
    // The installation comes before the first query for qApp, so the interface under test is the
    // one handed out after installing.
    sharedui::installAccessibleApplication();
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(application->role(), QAccessible::Application);

    QWidget window(nullptr, Qt::Window);
    window.setAccessibleName(u"Settings"_s);
    window.show();
    QWidget popup(nullptr, Qt::Popup);
    popup.setAccessibleName(u"Kelvane"_s);
    EXPECT_TRUE(isChild(application, &window));
    // The popup has not been shown yet, so it must be absent even though it already exists as a
    // top-level widget.
    EXPECT_FALSE(isChild(application, &popup)) << "a closed popup is listed";

    popup.show();
    EXPECT_TRUE(isChild(application, &popup)) << "the open popup is not among the application's children";
    EXPECT_TRUE(isChild(application, &window));
    // The check also runs upward: the shown popup's parent is the application interface itself.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&popup)->parent(), application);

    popup.hide();
    EXPECT_FALSE(isChild(application, &popup));

    // A see-through window that only catches clicks is no second window.
    QWidget catcher(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    // The catcher is shown together with the popup, so keeping it out must hold while another
    // extra top-level is listed.
    sharedui::keepOutOfAccessibleTree(catcher);
    catcher.show();
    popup.show();
    EXPECT_FALSE(isChild(application, &catcher)) << "the catcher is listed";
    EXPECT_TRUE(isChild(application, &popup));
    EXPECT_TRUE(isChild(application, &window));
}

} // namespace
