// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popover/PopoverFrame.h"

#include "Kelvane/popover/PopoverContentView.h"

#include "Kelvane/popover/PopoverRules.h"
#include "Kelvane/popup/PopupPlacement.h"

#include "../../support/SampleTimers.h"
#include "../status/ControllerRig.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks that show() places the frame just below the anchor icon, straddling it horizontally, and
// that close() throws away the content view along with the visibility.
TEST(PopoverFrameTest, OpensBesideTheItemAndForgetsItsContentWhenClosed)
{
    ControllerRig rig;
    PopoverFrame frame(PopoverModel::of(rig.model(), rig.commands()));
    // Qt::Popup makes the frame a popup window, which Qt closes on a click outside it, much like a
    // menu.
    EXPECT_TRUE(frame.windowFlags().testFlag(Qt::Popup));

    PopoverContent content;
    content.customMinutes = 25;
    // The content is set before show(), so the content view is built from it; customMinutes here
    // must come back out of the view unchanged.
    frame.setContent(content);
    const QRect anchor(200, 0, 22, 22);
    frame.show(anchor);
    EXPECT_EQ(frame.width(), PopoverFrame::frameWidth);
    EXPECT_TRUE(frame.isShown());
    EXPECT_TRUE(frame.hasContent());
    ASSERT_NE(frame.contentView(), nullptr);
    EXPECT_EQ(frame.contentView()->customMinutes(), 25);
    // QRect::bottom() is top + height - 1, so for this anchor it is 21 and the frame must start at
    // y 22 or lower down.
    EXPECT_GT(frame.geometry().top(), anchor.bottom());
    // The anchor's centre x is (200 + 221) / 2 = 210, so the frame's left edge must be at most 210
    // and its right edge at least 210.
    EXPECT_TRUE(frame.geometry().left() <= anchor.center().x() && anchor.center().x() <= frame.geometry().right());

    frame.close();
    EXPECT_FALSE(frame.isShown());
    EXPECT_FALSE(frame.hasContent());
    // After close() no content view remains, so any pointer taken from contentView() earlier must
    // not be used.
    EXPECT_EQ(frame.contentView(), nullptr);
}

} // namespace

namespace {

// A frame on the rig's objects, open under an icon.
struct OpenFrame {
    ControllerRig rig;
    // The frame is declared after rig, so rig is already built when this initializer reads its
    // model and commands; swapping the two members would read an unconstructed rig.
    PopoverFrame frame{PopoverModel::of(rig.model(), rig.commands())};
    const QRect anchor{300, 0, 22, 22};

    OpenFrame()
    {
        frame.setContent(PopoverContent{});
        frame.show(anchor);
    }
    CustomTimerStore& store() { return rig.model().customTimers(); }

    // The second call handles DeferredDelete events, which the plain call does not handle, so
    // objects queued with deleteLater are really destroyed before a test checks for them.
    static void settle()
    {
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Returns the first push button in the editor dialog whose text matches exactly, or nullptr
    // when no dialog is open or no button matches.
    QPushButton* editorButton(const QString& text) const
    {
        if (!frame.editorDialog())
            return nullptr;
        for (QPushButton* button : frame.editorDialog()->findChildren<QPushButton*>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }
};

TEST(PopoverFrameTest, TheEditorClosesThePopoverAndItsSaveAddsOrReplaces)
{
    struct Case {
        const char* what;
        bool existing;
        const char* button;
        int timersAfter;
        QString nameAfter;
    };
    // A new timer that is saved is appended (2 timers, the last named Fresh), a stored timer that
    // is saved is replaced in place (still 1, same id), and a cancelled edit leaves the store as
    // it was.
    const Case cases[] = {
        {"a new timer saved", false, "Save", 2, QStringLiteral("Fresh")},
        {"a stored timer saved", true, "Save", 1, QStringLiteral("Fresh")},
        {"a new timer cancelled", false, "Cancel", 1, QStringLiteral("Stored")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own frame and rig, so one case's saved timers never reach the next.
        OpenFrame f;
        const CustomTimer stored = sampleTimer(QStringLiteral("Stored"), {60, 30}, 2);
        f.store().add(stored);

        f.frame.openEditor(c.existing ? stored : PopoverRules::newCustomTimer(platform::Date::now()));
        EXPECT_FALSE(f.frame.isShown()) << "a popup cannot stay open under the dialog";
        ASSERT_NE(f.frame.editorDialog(), nullptr);
        EXPECT_TRUE(f.frame.editorDialog()->isModal());
        // A click on the tray meanwhile leaves the popover closed under the dialog.
        f.frame.show(f.anchor);
        // A show() call while the modal editor is up is expected to do nothing.
        EXPECT_FALSE(f.frame.isShown());
        auto* name = f.frame.editorDialog()->findChild<QLineEdit*>(QStringLiteral("customTimerEditor.name"));
        ASSERT_NE(name, nullptr);
        // Selecting all first makes the typed text replace the current name instead of being added
        // to it.
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Fresh"));
        QPushButton* button = f.editorButton(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        // The dialog closes and tears down through posted events, so they must be delivered before
        // the store and the frame are checked.
        f.settle();

        ASSERT_EQ(f.store().timers().size(), c.timersAfter);
        EXPECT_EQ(f.store().timers().last().name, c.nameAfter);
        if (c.existing) {
            EXPECT_EQ(f.store().timers().first().id, stored.id);
        }
        EXPECT_EQ(f.frame.editorDialog(), nullptr);
        EXPECT_TRUE(f.frame.isShown()) << "the popover opens again";
        ASSERT_NE(f.frame.contentView(), nullptr);
        // Where the placement puts it under the same icon.
        EXPECT_EQ(f.frame.pos(), popupPosition(f.anchor, f.frame.size()));
    }
}

TEST(PopoverFrameTest, EscapeClosesThePopover)
{
    OpenFrame f;
    ASSERT_TRUE(f.frame.isShown());
    // The key goes to the content view rather than to the frame, and the frame must still react to
    // it.
    QTest::keyClick(f.frame.contentView(), Qt::Key_Escape);
    f.settle();
    EXPECT_FALSE(f.frame.isShown());
    EXPECT_FALSE(f.frame.hasContent());
}

TEST(PopoverFrameTest, TheWindowFollowsItsContentAndStaysOnScreen)
{
    OpenFrame f;
    const int idleHeight = f.frame.height();
    f.rig.model().pomodoro().start();
    f.settle();
    // settle() delivers the queued events; processEvents() then lets the layout run the resize
    // that the new Pomodoro panel asks for.
    QApplication::processEvents();
    EXPECT_GT(f.frame.height(), idleHeight) << "the Pomodoro panel makes it taller";
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame must lie inside the screen's available area, unless it is taller than that area
    // and so cannot fit at all.
    EXPECT_TRUE(screen.contains(f.frame.geometry()) || f.frame.height() > screen.height());
}

} // namespace
