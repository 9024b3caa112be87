// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/display/DisplayView.h"

#include "shared-ui/looks/sevensegment/SevenSegmentGeometry.h"

#include "LookProbe.h"

#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using platform::Date;

namespace {

// "88:88" lights every segment of every seven-segment digit, so the middle bar sampled later is
// always drawn.
DisplayFrame eights()
{
    DisplayFrame frame;
    frame.color = DisplayColor::vfdCyan();
    frame.style.bloomEnabled = false;
    frame.displayOverride = u"88:88"_s;
    return frame;
}

// Starts fully transparent, so any pixel the view leaves unpainted keeps alpha 0, which the
// background check relies on.
QImage grab(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Where the centre of the first digit's middle bar lands on the look.
QPointF middleBarCentre(const DisplayFrame& frame)
{
    using namespace SevenSegment;
    // Metrics come from the frame's scale, thickness and bloom flag; segment G of digit 0 is built
    // at that digit height and thickness.
    const Metrics m = Metrics::of(frame.scale, frame.style.segmentThickness, frame.style.bloomEnabled);
    const QPolygonF bar = segmentPolygon(Segment::G, 0, m.digitHeight, m.thickness);
    // The midpoint of vertices 0 and 3 is taken as the bar's centre.
    const QPointF centre = (bar[0] + bar[3]) / 2;
    // Maps the centre to canvas coordinates and then shifts it by the look's padding, giving a
    // point in the look's natural-size space.
    return m.canvasTransform().map(centre) + QPointF(m.horizontalPadding(), m.verticalPadding());
}

} // namespace

TEST(DisplayViewTest, WithoutAdaptiveFillTheViewIsTheLooksOwnSize)
{
    // The view takes a clock function; a default Date is enough for these size checks.
    DisplayView view([] { return Date(); });
    view.setDisplay(DisplayType::SevenSegment, eights());
    const QSizeF natural
        = SevenSegment::Metrics::of(DisplayScale::Regular, SegmentThickness::Regular, false).naturalSize(u"88:88");
    EXPECT_EQ(view.naturalSize(), natural);
    // Each side is rounded up with qCeil, so a fractional natural size is never clipped.
    EXPECT_EQ(view.sizeHint(), QSize(qCeil(natural.width()), qCeil(natural.height())));
    EXPECT_EQ(view.minimumSizeHint(), view.sizeHint());
    EXPECT_EQ(view.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // The identity transform: the look is drawn at its natural size at the origin.
    EXPECT_EQ(view.contentTransform(natural), QTransform()) << "no extra frame or scaling";
}

TEST(DisplayViewTest, AdaptiveFillClaimsTheSpaceAndScalesTheLookIntoIt)
{
    DisplayView view([] { return Date(); });
    view.setDisplay(DisplayType::SevenSegment, eights());
    view.setAdaptiveFill(true);
    EXPECT_EQ(view.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(view.sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(view.minimumSizeHint(), QSize(0, 0));

    // A wide 300 by 60 area, so height is the tighter side and the scaled look is centred at (150,
    // 30).
    view.resize(300, 60);
    const QTransform placed = view.contentTransform(QSizeF(view.size()));
    // Centred and filling 95 % of the tighter side.
    EXPECT_GT(placed.m11(), 1.0);
    // Equal x and y scale keeps the look's aspect ratio.
    EXPECT_DOUBLE_EQ(placed.m11(), placed.m22());
    const QRectF drawn = placed.mapRect(QRectF(QPointF(0, 0), view.naturalSize()));
    EXPECT_NEAR(drawn.center().x(), 150, 1e-9);
    EXPECT_NEAR(drawn.center().y(), 30, 1e-9);
    EXPECT_NEAR(std::max(drawn.width() / 300, drawn.height() / 60), 0.95, 1e-9);

    const QImage image = grab(view);
    // The unscaled bar centre, mapped through the same placement, gives where the bar must appear
    // in the grabbed image.
    const QPointF bar = placed.map(middleBarCentre(eights()));
    EXPECT_TRUE(nearColor(image.pixelColor(bar.toPoint()), DisplayColor::vfdCyan().dotColor()));
    EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0) << "the renderer leaves the background to the host";
}

// A shown view wakes itself when its look next changes, and only then.
TEST(DisplayViewTest, WakesAtTheNextLookChangeWhileShown)
{
    // 10.3 s; a pulsing colon next turns at 11.0, so the wake is 700 ms plus 5 ms, giving 705.
    const Date now = Date::fromSecondsSinceReferenceDate(10.3);
    DisplayView view([now] { return now; });
    // The test assumes the view's first QTimer child is its wake timer.
    QTimer* timer = view.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    DisplayFrame frame = eights();
    view.setDisplay(DisplayType::DotMatrix, frame);
    view.show();
    // A fixed override with a steady colon gives the view nothing to wake for.
    EXPECT_FALSE(timer->isActive()) << "a steady colon never changes by itself";

    frame.style.colonMode = ColonMode::Pulsing;
    view.setDisplay(DisplayType::DotMatrix, frame);
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 705) << "the colon turns at 11.0, woken 5 ms after";

    // Hiding stops the timer, and a later setDisplay on the hidden view does not restart it.
    view.hide();
    EXPECT_FALSE(timer->isActive());
    view.setDisplay(DisplayType::DotMatrix, frame);
    EXPECT_FALSE(timer->isActive()) << "a hidden view does not wake";
}
