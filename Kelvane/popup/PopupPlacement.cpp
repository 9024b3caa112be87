// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popup/PopupPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The gap between the item and the popup.
constexpr int gap = 4;
// No panel is thicker: a click far from every edge stays a point.
constexpr int deepestPanel = 64;

enum class Edge { Top, Bottom, Left, Right };

// How far `inner` stays from each edge of `outer`, edge by edge.
std::array<std::pair<int, Edge>, 4> gaps(const QRect& inner, const QRect& outer)
{
    return {{
        {inner.top() - outer.top(), Edge::Top},
        {outer.bottom() - inner.bottom(), Edge::Bottom},
        {inner.left() - outer.left(), Edge::Left},
        {outer.right() - inner.right(), Edge::Right},
    }};
}

bool nearer(const std::pair<int, Edge>& a, const std::pair<int, Edge>& b)
{
    return a.first < b.first;
}

// The edge a panel at `anchor` runs along: the one whose reserved strip holds
// it, else the nearest, a horizontal one on a tie. An item in a screen corner
// is nearly as close to the side as to its panel's edge.
Edge panelEdge(const QRect& anchor, const QRect& screen, const QRect& available)
{
    const QPoint centre = anchor.center();
    if (centre.y() < available.top())
        return Edge::Top;
    if (centre.y() > available.bottom())
        return Edge::Bottom;
    if (centre.x() < available.left())
        return Edge::Left;
    if (centre.x() > available.right())
        return Edge::Right;
    const auto edges = gaps(anchor, screen);
    return std::min_element(edges.begin(), edges.end(), nearer)->second;
}

// The edge whose panel takes room from the screen: the widest strip left out
// of the free area; the top when none is.
std::optional<Edge> reservedEdge(const QRect& screen, const QRect& available)
{
    const auto edges = gaps(available, screen);
    const auto widest = std::max_element(edges.begin(), edges.end(), nearer);
    return widest->first > 0 ? std::optional(widest->second) : std::nullopt;
}

// The free area less the margin a floating panel keeps off the screen's edge,
// which its reserved strip leaves out (Plasma 6's, 8 px).
QRect clearOfPanel(QRect area, Edge edge)
{
    constexpr int floatingMargin = 8;
    switch (edge) {
    case Edge::Top:
        area.setTop(area.top() + floatingMargin);
        break;
    case Edge::Bottom:
        area.setBottom(area.bottom() - floatingMargin);
        break;
    case Edge::Left:
        area.setLeft(area.left() + floatingMargin);
        break;
    case Edge::Right:
        area.setRight(area.right() - floatingMargin);
        break;
    }
    return area;
}

// Where only the click is known, the panel is taken to reach as far into the
// screen from the click as from the click to the screen's edge (an icon sits
// in the middle of its panel's thickness), so that the popup clears it: a
// floating panel (Plasma 6's) reserves no room and stands off the edge.
QRect panelAroundClick(QPoint click, Edge edge, const QRect& screen)
{
    const auto depth = [](int fromEdge) { return std::clamp(fromEdge, 0, deepestPanel); };
    switch (edge) {
    case Edge::Top:
        return QRect(QPoint(click.x(), screen.top()), QPoint(click.x(), click.y() + depth(click.y() - screen.top())));
    case Edge::Bottom:
        return QRect(QPoint(click.x(), click.y() - depth(screen.bottom() - click.y())),
                     QPoint(click.x(), screen.bottom()));
    case Edge::Left:
        return QRect(QPoint(screen.left(), click.y()), QPoint(click.x() + depth(click.x() - screen.left()), click.y()));
    case Edge::Right:
        return QRect(QPoint(click.x() - depth(screen.right() - click.x()), click.y()),
                     QPoint(screen.right(), click.y()));
    }
    return QRect(click, QSize(1, 1));
}

QPoint keptIn(QPoint at, QSize size, const QRect& area)
{
    const int lastX = std::max(area.left(), area.left() + area.width() - size.width());
    const int lastY = std::max(area.top(), area.top() + area.height() - size.height());
    return {std::clamp(at.x(), area.left(), lastX), std::clamp(at.y(), area.top(), lastY)};
}

} // namespace

QPoint popupPlacement(const QRect& clickedOrIcon, QSize size, const QRect& screen, const QRect& available)
{
    const QRect area = available.isEmpty() ? screen : available;
    if (clickedOrIcon.isEmpty()) {
        const std::optional<Edge> reserved = reservedEdge(screen, area);
        const QRect clear = reserved ? clearOfPanel(area, *reserved) : area;
        const int right = clear.left() + clear.width() - size.width();
        const int bottom = clear.top() + clear.height() - size.height();
        switch (reserved.value_or(Edge::Top)) {
        case Edge::Bottom:
            return keptIn({right, bottom}, size, clear);
        case Edge::Left:
            return keptIn({clear.left(), clear.top()}, size, clear);
        case Edge::Top:
        case Edge::Right:
            break;
        }
        return keptIn({right, clear.top()}, size, clear);
    }

    const Edge edge = panelEdge(clickedOrIcon, screen, area);
    const bool click = clickedOrIcon.size() == QSize(1, 1);
    const QRect anchor = click ? panelAroundClick(clickedOrIcon.topLeft(), edge, screen) : clickedOrIcon;
    const int below = anchor.bottom() + 1 + gap;
    const int above = anchor.top() - gap - size.height();
    const int after = anchor.right() + 1 + gap;
    const int before = anchor.left() - gap - size.width();
    const bool fitsBelow = below + size.height() <= area.top() + area.height();
    const bool fitsAbove = above >= area.top();
    const bool fitsAfter = after + size.width() <= area.left() + area.width();
    const bool fitsBefore = before >= area.left();
    const int centredX = anchor.center().x() - size.width() / 2;
    const int centredY = anchor.center().y() - size.height() / 2;

    QPoint at;
    switch (edge) {
    case Edge::Top:
        at = {centredX, fitsBelow || !fitsAbove ? below : above};
        break;
    case Edge::Bottom:
        at = {centredX, fitsAbove || !fitsBelow ? above : below};
        break;
    case Edge::Left:
        at = {fitsAfter || !fitsBefore ? after : before, centredY};
        break;
    case Edge::Right:
        at = {fitsBefore || !fitsAfter ? before : after, centredY};
        break;
    }
    return keptIn(at, size, area);
}

QPoint popupPosition(const QRect& anchor, QSize size)
{
    const QScreen* screen = anchor.isEmpty() ? nullptr : QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return anchor.isEmpty() ? QPoint(0, 0) : anchor.bottomLeft();
    return popupPlacement(anchor, size, screen->geometry(), screen->availableGeometry());
}
