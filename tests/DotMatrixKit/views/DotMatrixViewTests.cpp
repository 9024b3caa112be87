// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/DotMatrixRules.h"
#include "DotMatrixKit/views/DotMatrixView.h"

#include "support/RenderProbe.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using platform::Date;

// A view whose clock the test sets.
class DotMatrixViewTest : public ::testing::Test {
protected:
    DotMatrixViewTest()
    {
        inputs.displayOverride = QStringLiteral("12:34");
        inputs.theme = DotTheme{QColor(255, 176, 0), QColor(10, 20, 30)};
    }

    platform::Clock clock()
    {
        // The lambda reads now on each call, so a test can move time after the view is built.
        return [this] { return now; };
    }

    // The widget drawn through its own paint event.
    QImage grabbed(DotMatrixView& view) const
    {
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Renders through the widget's own paint event into a transparent image of the view's
        // size.
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    DotPosition litColonDot() const
    {
        const auto positions = DotMatrixRules::layout(inputs).positions;
        return *std::find_if(positions.begin(), positions.end(),
                             [](const DotPosition& p) { return p.isActive && p.isColonDot; });
    }

    // The view's timed redraw is found as its QTimer child.
    QTimer* lookTimer(DotMatrixView& view) const { return view.findChild<QTimer*>(); }

    DotMatrixInputs inputs;
    Date now = Date::fromSecondsSinceReferenceDate(10.3);
};

TEST_F(DotMatrixViewTest, IsExactlyTheGridSize)
{
    DotMatrixView view(inputs, clock());
    const QSizeF grid = DotMatrixRules::layout(inputs).size;
    // The size hint is the grid rounded up, with a fixed size policy in both directions; longer
    // text widens the hint after setInputs.
    EXPECT_EQ(view.sizeHint(),
              QSize(static_cast<int>(std::ceil(grid.width())), static_cast<int>(std::ceil(grid.height()))));
    EXPECT_EQ(view.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(view.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    inputs.displayOverride = QStringLiteral("100:00");
    view.setInputs(inputs);
    EXPECT_EQ(view.sizeHint().width(), static_cast<int>(std::ceil(DotMatrixRules::layout(inputs).size.width())));
}

TEST_F(DotMatrixViewTest, ALargerViewShowsTheGridCentred)
{
    DotMatrixView view(inputs, clock());
    const QSize grid = view.sizeHint();
    view.resize(grid + QSize(40, 20));
    const QImage image = grabbed(view);
    const QSizeF exact = DotMatrixRules::layout(inputs).size;
    // The grid is centred in the larger widget, so the colon dot moves by this offset and its
    // unshifted spot stays transparent.
    const QPointF offset((view.width() - exact.width()) / 2, (view.height() - exact.height()) / 2);
    const DotPosition dot = litColonDot();
    EXPECT_TRUE(closeToColor(image.pixelColor((QPointF(dot.x, dot.y) + offset).toPoint()), inputs.theme.dotColor, 0));
    EXPECT_EQ(qAlpha(image.pixel(QPointF(dot.x, dot.y).toPoint())), 0);
}

TEST_F(DotMatrixViewTest, PulsingColonFollowsTheInjectedClock)
{
    inputs.colonMode = ColonMode::Pulsing;
    DotMatrixView view(inputs, clock());
    view.resize(view.sizeHint());
    const QPoint colon = QPointF(litColonDot().x, litColonDot().y).toPoint();

    // In pulsing mode the colon is fully lit at 10.3 and at 0.4 at 11.3, giving an alpha of about
    // 102.
    now = Date::fromSecondsSinceReferenceDate(10.3);
    EXPECT_DOUBLE_EQ(view.currentState().colonOpacity, 1.0);
    EXPECT_EQ(qAlpha(grabbed(view).pixel(colon)), 255);

    now = Date::fromSecondsSinceReferenceDate(11.3);
    EXPECT_DOUBLE_EQ(view.currentState().colonOpacity, 0.4);
    EXPECT_NEAR(qAlpha(grabbed(view).pixel(colon)), 102, 2);
}

TEST_F(DotMatrixViewTest, BlinkFollowsTheInjectedClock)
{
    inputs.blinkDisplay = true;
    DotMatrixView view(inputs, clock());
    // With blinking on, the display is fully visible at 0.3 and at 0.25 at 0.9.
    now = Date::fromSecondsSinceReferenceDate(0.3);
    EXPECT_DOUBLE_EQ(view.currentState().displayOpacity, 1.0);
    now = Date::fromSecondsSinceReferenceDate(0.9);
    EXPECT_DOUBLE_EQ(view.currentState().displayOpacity, 0.25);
}

// A shown view wakes itself when its timed look next changes, and only then.
TEST_F(DotMatrixViewTest, WakesAtTheNextLookChangeWhileShown)
{
    DotMatrixView view(inputs, clock());
    QTimer* timer = lookTimer(view);
    ASSERT_NE(timer, nullptr);
    view.show();
    EXPECT_FALSE(timer->isActive()) << "nothing changes by itself with a steady colon";

    inputs.colonMode = ColonMode::Pulsing;
    view.setInputs(inputs);
    ASSERT_TRUE(timer->isActive());
    // From 10.3, pulsing schedules a wake-up between 600 and 710 ms away.
    EXPECT_GT(timer->remainingTime(), 600);
    EXPECT_LE(timer->remainingTime(), 710);

    inputs.colonMode = ColonMode::Always;
    inputs.blinkDisplay = true;
    now = Date::fromSecondsSinceReferenceDate(10.5); // the blink turns at 10.8
    view.setInputs(inputs);
    ASSERT_TRUE(timer->isActive());
    // From 10.5 the blink turns 300 ms later, so the timer falls within 200 to 310 ms.
    EXPECT_GT(timer->remainingTime(), 200);
    EXPECT_LE(timer->remainingTime(), 310);

    view.hide();
    // Hiding the view stops the timer.
    EXPECT_FALSE(timer->isActive());
}

TEST_F(DotMatrixViewTest, HiddenViewDoesNotWake)
{
    inputs.colonMode = ColonMode::Pulsing;
    DotMatrixView view(inputs, clock());
    // A view that was never shown never starts its timer, even with a pulsing colon.
    EXPECT_FALSE(lookTimer(view)->isActive());
}

TEST_F(DotMatrixViewTest, AccessibleAsOneLabelledFrequentlyUpdatedElement)
{
    DotMatrixView view(inputs, clock());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(accessible, nullptr);
    // One static-text element named "Timer display" by default, flagged as animated and with no
    // children.
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Timer display");
    EXPECT_TRUE(accessible->state().animated);
    EXPECT_EQ(accessible->childCount(), 0);

    inputs.displayOverride = QStringLiteral("\u2713");
    view.setInputs(inputs);
    // The check-mark text is announced as "Timer complete", and an explicit accessibility label
    // overrides both names.
    EXPECT_EQ(accessible->text(QAccessible::Name), "Timer complete");

    inputs.accessibilityLabel = QStringLiteral("Break over");
    view.setInputs(inputs);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Break over");
}

} // namespace
