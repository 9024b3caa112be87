// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/traypicture/MenuBarContentView.h"

#include "Kelvane/animation/BuiltInAnimationFrames.h"
#include "Kelvane/traypicture/MenuBarPictureParts.h"
#include "Kelvane/traypicture/TrayImageFitting.h"

#include "shared-ui/display/DisplayRendererFactory.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace MenuBarContentView {

using namespace parts;

namespace {

// Pixels of a renderer's glow fainter than this do not count as its extent.
constexpr int glowAlpha = 96;
// How finely a row is measured before it is fitted.
constexpr qreal measuringRatio = 4;

// One line of the display drawn by the chosen look into `target`, scaled to
// fit by the extent of its widest digits, so it stands still as they change.
struct Row {
    DisplayFrame frame;
    QRectF bounds; // the drawn extent within the look's natural rectangle
};

// The rows measured last: a square cell's two rows, each for a couple of
// colours or modes in turn.
constexpr std::size_t measuredRowsKept = 8;

Row measureRow(const DisplayRenderer& renderer, const MenuBarContent& content, DisplayFrame frame,
               MenuBarLookStates& states, platform::Date now)
{
    DisplayFrame measured = frame;
    measured.displayOverride = TrayImageFitting::widestDigits(frame.text());
    measured.blinkDisplay = false;
    // Measured without the scheme's background, which cards and unlit parts
    // are filled with: the lit digits are what fills the cell.
    measured.color.bgA = 0;
    // With the text given, the time only times a colon, which a row of
    // digits does not have: one measurement serves every second.
    measured.time = 0;
    measured.isRunning = false;
    const DisplayLookSettings settings = content.lookSettings();
    auto& kept = states.measuredRows;
    const auto known = std::find_if(kept.begin(), kept.end(), [&](const MenuBarLookStates::MeasuredRow& row) {
        return row.type == content.displayType && row.frame == measured && row.settings == settings;
    });
    if (known != kept.end())
        return {std::move(frame), known->bounds};

    DisplayLookState scratch;
    const QImage image = renderer.renderImage(measured, scratch, now, measuringRatio);
    QRectF bounds = TrayImageFitting::opaqueBounds(image, glowAlpha);
    if (bounds.isEmpty())
        bounds = QRectF(QPointF(0, 0), renderer.naturalSize(measured));
    if (kept.size() >= measuredRowsKept)
        kept.erase(kept.begin());
    kept.push_back({content.displayType, settings, std::move(measured), bounds});
    return {std::move(frame), bounds};
}

void paintRow(QPainter& painter, const DisplayRenderer& renderer, const Row& row, DisplayLookState& state,
              platform::Date now, const QRectF& target)
{
    renderer.advance(state, row.frame, now);
    painter.save();
    painter.translate(target.topLeft());
    // One factor for both sides (the target has the row's shape): two
    // divisions that differ in their last bit make the scale non-uniform,
    // and the looks' sprite caches then draw every piece afresh.
    const qreal scale = target.width() / row.bounds.width();
    painter.scale(scale, scale);
    painter.translate(-row.bounds.topLeft());
    painter.setClipRect(row.bounds.adjusted(-1, -1, 1, 1), Qt::IntersectClip);
    renderer.paint(painter, row.frame, state);
    painter.restore();
}

// A flip in a 22 px cell turns a lower half about 4 px tall: its first
// picture, the new upper half over the old lower one, is the split-flap's own
// look, and the next a cell can tell apart is the flip done. Each picture
// costs the tray a redraw and a round trip to the X server.
constexpr int cellFramesPerMotion = 1;

std::optional<platform::Date> rowLookChange(const DisplayRenderer& renderer, const DisplayFrame& frame,
                                            const DisplayLookState& state, platform::Date now)
{
    return renderer.nextSparseLookChange(frame, state, now, cellFramesPerMotion);
}

// A tenth of the area's side: breathing room for the pictures that are not text.
qreal unitOf(const QRectF& area)
{
    return std::min(area.width(), area.height()) / 10;
}

// A rectangle of `size` centred on `centre`, its corner on a pixel edge and
// kept inside `room`.
QRectF placedOnPixels(QSizeF size, QPointF centre, const QRectF& room)
{
    QRectF rect(QPointF(0, 0), size);
    rect.moveCenter(centre);
    const qreal left = std::clamp(rect.left(), room.left(), std::max(room.left(), room.right() - size.width()));
    const qreal top = std::clamp(rect.top(), room.top(), std::max(room.top(), room.bottom() - size.height()));
    rect.moveTopLeft(QPointF(std::round(left), std::round(top)));
    return rect;
}

// The animation's frame filling `area`.
void paintCellAnimation(QPainter& painter, const MenuBarContent& content, const QRectF& area)
{
    const QRectF target = TrayImageFitting::fitInto(animationSize(content), area);
    paintAnimationFrame(painter, content, target, target.height() * animationCornerRadius / trayAnimationHeight);
}

// The check mark's lit dots filling `area` less a margin.
void paintCellCheckmark(QPainter& painter, const MenuBarContent& content, const QRectF& area)
{
    const QRectF bounds = checkmarkDotBounds(content);
    const qreal margin = unitOf(area);
    const QRectF target = TrayImageFitting::fitInto(bounds.size(), area.adjusted(margin, margin, -margin, -margin));
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / bounds.width(), target.height() / bounds.height());
    painter.translate(-bounds.topLeft());
    paintCheckmark(painter, content);
    painter.restore();
}

// The time in a cell, as one row or two, by the chosen look. A look on a
// grid may take the cell's `room` around `area` to put its dots a whole
// number of pixels apart.
struct CellTime {
    const MenuBarContent& content;
    const DisplayRenderer& renderer;
    DisplayFrame frame;
    QRectF area;
    QRectF room;
    std::optional<qreal> pitch; // the look's grid, if it has one

    // The largest scale at which `size` still fits the room.
    qreal largestScale(QSizeF size) const
    {
        return std::min(room.width() / size.width(), room.height() / size.height());
    }
};

// A row on a grid of whole pixels, each character on a pixel edge.
Row onGrid(Row row)
{
    row.frame.glyphsOnWholePixels = true;
    return row;
}

void paintOneRow(QPainter& painter, const CellTime& time, MenuBarLookStates& states, platform::Date now)
{
    const Row row = measureRow(time.renderer, time.content, time.frame, states, now);
    const QRectF fitted = TrayImageFitting::fitInto(row.bounds.size(), time.area);
    const auto scale = time.pitch && !row.bounds.isEmpty() ? TrayImageFitting::gridScale(
                           fitted.width() / row.bounds.width(), *time.pitch, time.largestScale(row.bounds.size()))
                                                           : std::nullopt;
    if (!scale) {
        paintRow(painter, time.renderer, row, states.whole, now, fitted);
        return;
    }
    paintRow(painter, time.renderer, onGrid(row), states.whole, now,
             placedOnPixels(row.bounds.size() * *scale, fitted.center(), time.room));
}

// Minutes over seconds, at one scale, so their digits are the same size.
void paintTwoRows(QPainter& painter, const CellTime& time, const std::pair<QString, QString>& split,
                  MenuBarLookStates& states, platform::Date now)
{
    DisplayFrame topFrame = time.frame;
    topFrame.displayOverride = split.first;
    DisplayFrame bottomFrame = time.frame;
    bottomFrame.displayOverride = split.second;
    const Row top = measureRow(time.renderer, time.content, topFrame, states, now);
    const Row bottom = measureRow(time.renderer, time.content, bottomFrame, states, now);
    const qreal rowHeight = std::max(top.bounds.height(), bottom.bounds.height());
    const qreal gap = rowHeight * 0.2;
    const QSizeF stacked(std::max(top.bounds.width(), bottom.bounds.width()),
                         top.bounds.height() + gap + bottom.bounds.height());
    const QRectF fitted = TrayImageFitting::fitInto(stacked, time.area);
    // Rows a whole number of pixels tall (a grid's dots a whole number of
    // pixels apart), starting on a pixel edge, blur less.
    const auto gridScale = time.pitch && !stacked.isEmpty()
        ? TrayImageFitting::gridScale(fitted.width() / stacked.width(), *time.pitch, time.largestScale(stacked))
        : std::nullopt;
    const qreal scale
        = gridScale.value_or(std::max(std::floor(rowHeight * fitted.width() / stacked.width()), 1.0) / rowHeight);
    const auto snapped = [](QRectF rect) {
        rect.moveTopLeft(QPointF(std::round(rect.left()), std::round(rect.top())));
        return rect;
    };
    const QRectF& room = time.room;
    const qreal used = stacked.height() * scale;
    const qreal topEdge
        = std::clamp(fitted.center().y() - used / 2, room.top(), std::max(room.top(), room.bottom() - used));
    QRectF topTarget(0, 0, top.bounds.width() * scale, top.bounds.height() * scale);
    topTarget.moveTopLeft(QPointF(fitted.center().x() - topTarget.width() / 2, topEdge));
    QRectF bottomTarget(0, 0, bottom.bounds.width() * scale, bottom.bounds.height() * scale);
    bottomTarget.moveBottomLeft(QPointF(fitted.center().x() - bottomTarget.width() / 2, topEdge + used));
    paintRow(painter, time.renderer, gridScale ? onGrid(top) : top, states.top, now, snapped(topTarget));
    paintRow(painter, time.renderer, gridScale ? onGrid(bottom) : bottom, states.bottom, now, snapped(bottomTarget));
}

// The display proper in a cell: the animation, the check mark, or the time.
void paintCellDisplay(QPainter& painter, const MenuBarContent& content, const QRectF& area, const QRectF& room,
                      MenuBarLookStates& states, platform::Date now)
{
    if (content.showsAnimation()) {
        paintCellAnimation(painter, content, area);
        return;
    }
    if (content.showsCheckmark()) {
        paintCellCheckmark(painter, content, area);
        return;
    }
    const auto renderer = DisplayRendererFactory::renderer(content.displayType, content.lookSettings());
    DisplayFrame frame = content.frame();
    // A glow a few pixels wide only blurs the digits of a tray cell.
    frame.style.bloomEnabled = false;
    const std::optional<qreal> pitch = renderer->gridPitch(frame);
    const auto split = TrayImageFitting::splitAtColon(frame.text());
    const CellTime time{content, *renderer, std::move(frame), area, room, pitch};
    if (split)
        paintTwoRows(painter, time, *split, states, now);
    else
        paintOneRow(painter, time, states, now);
}

} // namespace

QImage renderCell(const MenuBarContent& content, int pixels, MenuBarLookStates& states, platform::Date now)
{
    QImage image = blankImage(QSizeF(pixels, pixels), 1);
    const qreal side = pixels;
    const qreal unit = side / 22; // one pixel of the common cell
    const QRectF cell(0, 0, side, side);

    paintPicture(image, content, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        QRectF area = cell.adjusted(unit, unit, -unit, -unit);
        if (content.displayMode != MenuBarDisplayMode::Full) {
            const IconFallbackView view = iconView(content);
            const QSizeF size = view.naturalSize();
            const QRectF target = TrayImageFitting::fitInto(size, area);
            painter.translate(target.topLeft());
            painter.scale(target.width() / size.width(), target.height() / size.height());
            view.paint(painter);
            return;
        }
        paintBackground(painter, cell, side * 0.2, content.color.backgroundColor());
        if (content.phaseIndicators) {
            const qreal barHeight = 2 * unit;
            paintPhaseBars(painter, *content.phaseIndicators,
                           QRectF(area.left(), area.bottom() - barHeight, area.width(), barHeight), unit);
            area.setBottom(area.bottom() - barHeight - unit);
        }
        // The cell's own margin, and not the phase bars.
        const QRectF room
            = content.phaseIndicators ? QRectF(cell.topLeft(), QPointF(cell.right(), area.bottom())) : cell;
        paintCellDisplay(painter, content, area, room, states, now);
    });

    if (content.updateAvailable) {
        QPainter painter(&image);
        const qreal dot = updateDotSize * unit;
        paintUpdateDot(painter, QRectF(side - dot, 0, dot, dot), content.primaryColor);
    }
    return image;
}

namespace parts {

std::optional<platform::Date> cellLookChange(const MenuBarContent& content, const MenuBarLookStates& states,
                                             platform::Date now)
{
    const auto renderer = DisplayRendererFactory::renderer(content.displayType, content.lookSettings());
    const DisplayFrame frame = content.frame();
    const auto split = TrayImageFitting::splitAtColon(frame.text());
    if (!split)
        return rowLookChange(*renderer, frame, states.whole, now);
    DisplayFrame top = frame;
    top.displayOverride = split->first;
    DisplayFrame bottom = frame;
    bottom.displayOverride = split->second;
    const auto first = rowLookChange(*renderer, top, states.top, now);
    const auto second = rowLookChange(*renderer, bottom, states.bottom, now);
    if (first && second)
        return std::min(*first, *second);
    return first ? first : second;
}

} // namespace parts
} // namespace MenuBarContentView
