// SPDX-License-Identifier: GPL-3.0-or-later
// The floating panel's controller over the real model and an offscreen
// window: where a new panel goes, what hiding saves, which changes redraw and
// re-fit it, and the close button.
#include "Kelvane/floating/FloatingDisplayController.h"
#include "Kelvane/floating/FloatingDisplayView.h"
#include "Kelvane/floating/FloatingPanel.h"

#include "Kelvane/status/ControllerRig.h"
#include "Kelvane/status/MenuBarRefreshTrigger.h"

#include "TimerCoreKit/store/SharedDefaultsKeys.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace Keys = SharedDefaultsKeys;

// The primary screen's frame. The screen callback always reports it as the primary one, and
// `centred` centres on it, so a centred panel of width w has its left edge at 960 - w/2.
const QRect primary(0, 0, 1920, 1050);

// A manual timer the test keeps reaching after its owner has dropped it.
class SharedTimer final : public platform::OneShotTimer {
public:
    // Wraps a timer that the fixture also holds in `timers`. The controller owns only this
    // wrapper, while `closeWindow` can still reach the shared timer after the controller lets the
    // wrapper go.
    explicit SharedTimer(std::shared_ptr<ManualOneShotTimer> timer)
        : m_timer(std::move(timer))
    {
    }
    // Cancels the shared timer when the controller drops the wrapper, so a later `closeWindow`
    // does not run an action left by an owner that is gone.
    ~SharedTimer() override { m_timer->cancel(); }
    void start(double seconds, std::function<void()> action) override { m_timer->start(seconds, std::move(action)); }
    void cancel() override { m_timer->cancel(); }
    bool isPending() const override { return m_timer->isPending(); }

private:
    std::shared_ptr<ManualOneShotTimer> m_timer;
};
// A second screen starting at x 1920, just right of the primary's last column, 1919. It spans x
// 1920..3199 and y 200..1223, so the corner (2400, 700) used below lies on it and on no other
// screen.
const QRect second(1920, 200, 1280, 1024);

// Each test gets a new rig and controller. Tests change `screens` and then call `screensChanged`,
// or show the panel, so the controller reads the new frames.
class FloatingDisplayControllerTest : public ::testing::Test {
protected:
    // Built in the constructor so every test starts with a controller that has no panel shown.
    FloatingDisplayControllerTest() { build(); }

    void build()
    {
        // The controller sees the rig's real engine, settings, model parts and defaults. The first
        // lambda is its timer factory, which the throttle uses. The last lambda reads `screens`
        // each time it is called, not once, which is how unplugging a screen takes effect.
        floating = std::make_unique<FloatingDisplayController>(
            rig.engine(), rig.settings(), rig.model().animationPlayer(), rig.model().pomodoro(),
            rig.model().customSession(), *rig.defaults,
            [this] {
                // Each timer the controller asks for is kept here too, so `closeWindow` can fire
                // every one of them.
                auto timer = std::make_shared<ManualOneShotTimer>();
                timers.push_back(timer);
                return std::make_unique<SharedTimer>(timer);
            },
            false,
            [this] {
                return ScreenFrames{screens, primary};
            });
    }

    QRect frame() const { return floating->panel()->panelFrame(); }
    // Where a drag leaves the panel.
    void moveTo(QPoint corner) { floating->panel()->setPanelFrame(QRect(corner, frame().size())); }
    // The user's drag of the panel by the pointer, to `corner`.
    void dragTo(QPoint corner)
    {
        // Sends press, move and release straight to the panel. The panel follows the move, so the
        // drag goes through the panel's own mouse handling rather than setting its frame.
        FloatingPanel& panel = *floating->panel();
        // The grip point inside the panel where the pointer takes hold; it keeps the same offset
        // at both ends of the drag.
        const QPoint grip(12, 40);
        const QPoint from = frame().topLeft() + grip;
        const QPoint to = corner + grip;
        // The cursor is placed at the end before any event is sent. A panel that reads the
        // pointer's real position then sees it already at the destination.
        QCursor::setPos(to);
        const auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
            // The local position is taken against the panel's position at send time. The release
            // therefore uses the position after the move.
            QMouseEvent event(type, QPointF(global - panel.pos()), QPointF(global), Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&panel, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    QRect centred(QSize size) const
    {
        QRect rect(QPoint(0, 0), size);
        rect.moveCenter(primary.center());
        return rect;
    }
    // A corner counts as saved only once the X key exists. Both stored doubles are truncated to
    // ints, so a saved 2400.0 reads back as exactly QPoint(2400, 700).
    std::optional<QPoint> saved() const
    {
        if (!rig.defaults->object(Keys::floatingDisplayX))
            return std::nullopt;
        return QPoint(int(rig.defaults->doubleValue(Keys::floatingDisplayX)),
                      int(rig.defaults->doubleValue(Keys::floatingDisplayY)));
    }
    // Closes the throttle's window, then lets the re-fit run.
    void closeWindow()
    {
        // Fires every timer ever made, including ones the controller has since dropped. Whatever
        // redraw is pending in the throttle's window runs here.
        for (const auto& timer : timers)
            timer->fire();
        // The re-fit after a redraw is posted, not done at once. Delivering posted events lets it
        // reach the panel before the test reads the frame.
        QCoreApplication::sendPostedEvents();
    }

    // Declared before `floating`, so the rig outlives the controller that holds references into
    // it. Members are destroyed in reverse order, so `floating` goes first.
    ControllerRig rig;
    QList<QRect> screens{primary, second};
    std::vector<std::shared_ptr<ManualOneShotTimer>> timers;
    std::unique_ptr<FloatingDisplayController> floating;
};

TEST_F(FloatingDisplayControllerTest, AFirstPanelIsCentredAtItsContentsSizeAndHidingSavesItsCorner)
{
    floating->showPanel();
    ASSERT_NE(floating->panel(), nullptr);
    EXPECT_TRUE(floating->panel()->isVisible());
    const QSize size = frame().size();
    EXPECT_GE(size.width(), 200);
    EXPECT_GE(size.height(), 80);
    // The panel's size is the view's size hint raised to at least 200 by 80, which is also why the
    // two checks above hold.
    EXPECT_EQ(size, floating->panel()->view().sizeHint().expandedTo(QSize(200, 80)));
    EXPECT_EQ(frame(), centred(size));
    // Showing alone saves nothing; the corner is written only when the panel is hidden.
    EXPECT_EQ(saved(), std::nullopt);

    floating->hidePanel();
    EXPECT_EQ(floating->panel(), nullptr);
    EXPECT_EQ(saved(), centred(size).topLeft());
}

TEST_F(FloatingDisplayControllerTest, ShowingAgainBuildsANewPanelAtTheLastSavedCorner)
{
    floating->showPanel();
    moveTo({2400, 700});
    floating->hidePanel();
    EXPECT_EQ(saved(), QPoint(2400, 700));

    floating->showPanel();
    ASSERT_NE(floating->panel(), nullptr);
    EXPECT_EQ(frame().topLeft(), QPoint(2400, 700));
    // Shown again while shown: the same panel, where it is.
    const FloatingPanel* shown = floating->panel();
    // A second show while already shown keeps the same panel object rather than building another.
    floating->showPanel();
    EXPECT_EQ(floating->panel(), shown);
}

TEST_F(FloatingDisplayControllerTest, ACornerOnADetachedScreenIsIgnoredAndTheNewPlaceIsSaved)
{
    floating->showPanel();
    moveTo({2400, 700});
    floating->hidePanel();
    // The saved corner (2400, 700) now lies on no screen, so the next show must ignore it.
    screens = {primary}; // the second screen is unplugged

    floating->showPanel();
    const QRect shown = frame();
    EXPECT_EQ(shown, centred(shown.size()));
    floating->hidePanel();
    EXPECT_EQ(saved(), shown.topLeft());
}

TEST_F(FloatingDisplayControllerTest, APanelWhoseScreenGoesShowsOnTheOneLeftAndReturnsWithIt)
{
    floating->showPanel();
    dragTo({2400, 700});
    const QSize size = frame().size();

    screens = {primary}; // the second screen is unplugged
    floating->screensChanged();
    // Pulled onto the primary screen with its right edge flush at x 1919. The left edge is 1919 +
    // 1 - width, and the y of 700 is kept.
    EXPECT_EQ(frame(), QRect(QPoint(primary.right() + 1 - size.width(), 700), size));

    screens = {primary, second};
    floating->screensChanged();
    // With the second screen back, the panel returns to the corner it was dragged to, not the one
    // it was pulled to.
    EXPECT_EQ(frame().topLeft(), QPoint(2400, 700));

    // Hidden while away, it keeps the place it had on the screen that went.
    screens = {primary};
    floating->screensChanged();
    screens = {primary, second};
    floating->hidePanel();
    // Hiding while the panel sits at the pulled place still saves the corner it had on the screen
    // that went.
    EXPECT_EQ(saved(), QPoint(2400, 700));
}

TEST_F(FloatingDisplayControllerTest, APanelMovedWhileItsScreenIsGoneStaysWhereItWasMoved)
{
    floating->showPanel();
    dragTo({2400, 700});
    screens = {primary};
    floating->screensChanged();
    // A drag while the screen is gone replaces the remembered corner, so the screen's return does
    // not move the panel back.
    dragTo({300, 300});
    screens = {primary, second};
    floating->screensChanged();
    EXPECT_EQ(frame().topLeft(), QPoint(300, 300));
    floating->hidePanel();
    EXPECT_EQ(saved(), QPoint(300, 300));
}

TEST_F(FloatingDisplayControllerTest, APanelTheWindowManagerPulledPartlyInStillReturnsToItsPlace)
{
    floating->showPanel();
    dragTo({2400, 700});
    const QSize size = frame().size();
    screens = {primary};
    // Simulates a window manager moving the panel to x 1900, so only a 20-pixel sliver of it stays
    // on the primary screen.
    moveTo({1900, 700}); // a sliver of it kept on the screen left
    floating->screensChanged();
    EXPECT_EQ(frame(), QRect(QPoint(primary.right() + 1 - size.width(), 700), size));
    screens = {primary, second};
    floating->screensChanged();
    EXPECT_EQ(frame().topLeft(), QPoint(2400, 700));
}

TEST_F(FloatingDisplayControllerTest, ThePanelPaintsOnlyWhenItsPictureChanges)
{
    // A standalone view with its own trigger. Bumps here reach only this view, not the controller.
    MenuBarRefreshTrigger trigger;
    FloatingDisplayView view(rig.engine(), rig.settings(), rig.model().animationPlayer(), rig.model().pomodoro(),
                             rig.model().customSession(), trigger, {});
    view.resize(view.sizeHint());
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.paintCount() > 0; }));
    // Showing paints once per exposure, which the platform sends when it will.
    QTest::qWait(200);
    const int painted = view.paintCount();

    for (int i = 0; i < 5; ++i)
        trigger.bump();
    // Nothing to wait for: the point is that no paint comes.
    QTest::qWait(200);
    EXPECT_EQ(view.paintCount(), painted) << "the same picture was painted again";

    // A real change to the picture: one bump after it must paint again.
    rig.settings().setDisplayType(DisplayType::SevenSegment);
    trigger.bump();
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.paintCount() > painted; }));
}

TEST_F(FloatingDisplayControllerTest, APanelDraggedOffEveryScreenKeepsTheLastGoodCorner)
{
    // A corner already in the defaults, on the primary screen, is where the first panel goes.
    rig.defaults->setDouble(Keys::floatingDisplayX, 100);
    rig.defaults->setDouble(Keys::floatingDisplayY, 120);
    floating->showPanel();
    EXPECT_EQ(frame().topLeft(), QPoint(100, 120));
    // Off every screen. Hiding then keeps the last corner that was on a screen instead of saving
    // this one.
    moveTo({-5000, 300});
    floating->hidePanel();
    EXPECT_EQ(saved(), QPoint(100, 120));
}

TEST_F(FloatingDisplayControllerTest, TheDisplaySettingsRedrawAndRefitItOthersDoNot)
{
    floating->showPanel();
    const QPoint corner = frame().topLeft();
    // The trigger's tick counts redraws. The checks below compare against it to tell immediate,
    // merged and suppressed redraws apart.
    const auto tick = floating->refreshTrigger().tick();

    rig.settings().setPreventSleepWhileRunning(true);
    // A setting the panel does not draw; even after the throttle's window closes, the tick must
    // not move.
    closeWindow();
    EXPECT_EQ(floating->refreshTrigger().tick(), tick) << "a setting the panel does not show redrew it";

    // Small-and-big is much narrower than the dot matrix.
    rig.settings().setDisplayType(DisplayType::SmallAndBig);
    // The first display change in a quiet period redraws at once, and that opens the throttle's
    // window.
    EXPECT_EQ(floating->refreshTrigger().tick(), tick + 1) << "the first change redraws at once";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame().size(), floating->panel()->view().sizeHint().expandedTo(QSize(200, 80)));
    EXPECT_EQ(frame().topLeft(), corner) << "re-fitted around another corner";

    // Flips the time format to whichever value it is not, so the setter always records a real
    // change.
    rig.settings().setTimeFormat(TimeFormat::Standard == rig.settings().timeFormat() ? TimeFormat::Minimal
                                                                                     : TimeFormat::Standard);
    rig.settings().setShowLeadingZero(!rig.settings().showLeadingZero());
    // Both changes fall inside the window opened above, so neither redraws yet.
    EXPECT_EQ(floating->refreshTrigger().tick(), tick + 1) << "changes inside the window are merged";
    closeWindow();
    // Closing the window flushes the merged changes as exactly one redraw.
    EXPECT_EQ(floating->refreshTrigger().tick(), tick + 2);
}

TEST_F(FloatingDisplayControllerTest, TheEngineAndColorsRedrawItWhileHiddenNothingDoes)
{
    floating->showPanel();
    const auto tick = floating->refreshTrigger().tick();
    rig.engine().start();
    // Starting the engine redraws at once, since no window is open. The colour change that follows
    // lands inside the window and waits for `closeWindow`.
    EXPECT_EQ(floating->refreshTrigger().tick(), tick + 1);
    rig.settings().colorManager().setCustomDotColor(QColor(10, 200, 30));
    closeWindow();
    EXPECT_EQ(floating->refreshTrigger().tick(), tick + 2);

    floating->hidePanel();
    rig.engine().pause();
    closeWindow();
    // With the panel hidden, neither the engine nor a closed window redraws.
    EXPECT_EQ(floating->refreshTrigger().tick(), tick + 2);
}

TEST_F(FloatingDisplayControllerTest, TheCloseButtonShowsOnTheCardAndTurnsTheSettingOff)
{
    // Turned on first so the check after the click shows the close button switching it off.
    rig.settings().setFloatingDisplayEnabled(true);
    floating->showPanel();
    FloatingDisplayView& view = floating->panel()->view();
    EXPECT_FALSE(view.closeButton().isVisible());
    const QPointF inside = view.cardArea().center();
    // An enter event at the card's centre stands in for the pointer arriving, which is what
    // reveals the close button.
    QEnterEvent enter(inside, inside, view.mapToGlobal(inside));
    QCoreApplication::sendEvent(&view, &enter);
    EXPECT_TRUE(view.isHovered());
    EXPECT_TRUE(view.closeButton().isVisible());
    EXPECT_EQ(view.closeButton().accessibleName(), QStringLiteral("Close floating display"));
    const QPoint corner = frame().topLeft();

    QTest::mouseClick(&view.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(rig.settings().floatingDisplayEnabled());
    EXPECT_EQ(floating->panel(), nullptr);
    // Closing saves the corner the same way hiding does.
    EXPECT_EQ(saved(), corner);
    // The closed panel's deletion is deferred; delivering it here ends that work before the
    // fixture is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(FloatingDisplayControllerTest, ADragHandledAfterThePointerMovedOnStillCarriesThePanelWithIt)
{
    floating->showPanel();
    FloatingPanel& panel = *floating->panel();
    const QPoint start = frame().topLeft();
    const QPoint grip(12, 40);
    const QPoint shift(-300, -150);
    // A busy program sees the press when the pointer is already at the end.
    QCursor::setPos(start + grip + shift);
    const auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(global - panel.pos()), QPointF(global), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&panel, &event);
    };
    send(QEvent::MouseButtonPress, start + grip, Qt::LeftButton);
    send(QEvent::MouseMove, start + grip + shift, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + grip + shift, Qt::NoButton);
    EXPECT_EQ(frame().topLeft(), start + shift);
}

TEST_F(FloatingDisplayControllerTest, TheViewsAccessibleNameFollowsTheTimer)
{
    floating->showPanel();
    FloatingDisplayView& view = floating->panel()->view();
    EXPECT_TRUE(view.accessibleName().startsWith(QStringLiteral("Floating timer ready: ")));
    rig.engine().start();
    rig.engine().pause();
    closeWindow();
    // The spoken name is refreshed with the redraw, which the pause leaves waiting until the
    // throttle's window closes.
    EXPECT_TRUE(view.accessibleName().startsWith(QStringLiteral("Floating timer paused: ")))
        << view.accessibleName().toStdString();
}

} // namespace
