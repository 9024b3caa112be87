// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/traypicture/MenuBarContentView.h"

#include "Kelvane/traypicture/MenuBarPictureParts.h"

#include "shared-ui/display/DisplayRendererFactory.h"
#include "shared-ui/looks/DisplayTiming.h"

namespace MenuBarContentView {

using namespace parts;

// A strip gets a single natural picture drawn with states.whole. A positive cellPixels gives one
// cell at that size. A missing, zero or negative cellPixels gives one cell per entry of cellSizes,
// in that order: 16, then 22, then 44.
QList<QImage> render(const MenuBarContent& content, platform::StatusItem::Shape shape, MenuBarLookStates& states,
                     platform::Date now, qreal devicePixelRatio, std::optional<int> cellPixels)
{
    if (shape == platform::StatusItem::Shape::Strip)
        return {renderNatural(content, states.whole, now, devicePixelRatio)};
    if (cellPixels && *cellPixels > 0)
        return {renderCell(content, *cellPixels, states, now)};
    QList<QImage> images;
    for (const int pixels : cellSizes)
        images.append(renderCell(content, pixels, states, now));
    return images;
}

std::optional<platform::Date> nextLookChange(const MenuBarContent& content, platform::StatusItem::Shape shape,
                                             const MenuBarLookStates& states, platform::Date now)
{
    // Icon forms, a playing animation and a check mark report no timed change here. So a caller
    // only wakes for the full display's own motion.
    if (content.displayMode != MenuBarDisplayMode::Full || content.showsAnimation() || content.showsCheckmark())
        return std::nullopt;
    if (shape != platform::StatusItem::Shape::Strip)
        return cellLookChange(content, states, now);
    // Strips ask the renderer, using the whole display's state and the current frame.
    const auto renderer = DisplayRendererFactory::renderer(content.displayType, content.lookSettings());
    return renderer->nextLookChange(content.frame(), states.whole, now);
}

bool samePicture(const MenuBarContent& a, const MenuBarContent& b, platform::Date now)
{
    // Zeroes the three times on a copy, so the defaulted == compares every other field. Any
    // difference there forces a redraw.
    const auto timeless = [](MenuBarContent content) {
        content.duration = content.remaining = content.elapsed = 0;
        return content;
    };
    if (!(timeless(a) == timeless(b)))
        return false;
    // Both in the same form: only an icon form shows the icon's text.
    const auto drawn = [now](const MenuBarContent& content) {
        const DisplayFrame frame = content.frame();
        const qreal colon = DisplayTiming::colonOpacity(frame.style.colonMode, frame.time, now);
        const QString iconText = content.displayMode == MenuBarDisplayMode::Full ? QString() : iconView(content).text();
        return std::tuple(frame.text(), iconText, colon);
    };
    return drawn(a) == drawn(b);
}

} // namespace MenuBarContentView
