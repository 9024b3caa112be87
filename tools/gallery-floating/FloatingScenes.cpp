// SPDX-License-Identifier: GPL-3.0-or-later
#include "FloatingScenes.h"

#include "Kelvane/floating/FloatingDisplayPicture.h"

#include "shared-ui/looks/PomodoroPhaseColors.h"

#include "TimerCoreKit/options/DisplayOptions.h"

#include <QPainter>

namespace {

// The card with its shadow over a window of `behind`, as a compositor shows
// it, so its rounded corners and its transparency show too.
QImage onDesktop(const QImage& card, const QColor& behind)
{
    // The backdrop reaches 4 pixels beyond the shadow's own margin on each side.
    constexpr int margin = FloatingDisplayPicture::shadowMargin + 4;
    const QSize size = card.deviceIndependentSize().toSize() + QSize(2 * margin, 2 * margin);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The backdrop is filled first so that transparent parts of the card and shadow show it
    // through.
    image.fill(behind);
    QPainter painter(&image);
    // The shadow image is placed shadowMargin before the card on each axis, at 4, while the card
    // sits at margin.
    constexpr qreal shadowAt = margin - FloatingDisplayPicture::shadowMargin;
    painter.drawImage(QPointF(shadowAt, shadowAt), FloatingDisplayPicture::shadow(card));
    painter.drawImage(QPointF(margin, margin), card);
    return image;
}

// Each scene starts as a floating-scale card with a full 1500 of 1500 seconds, in the given type
// and colour.
MenuBarContent base(DisplayType type, DisplayColor color)
{
    MenuBarContent content;
    content.displayType = type;
    content.scale = DisplayScale::Floating;
    content.duration = 1500;
    content.remaining = 1500;
    content.color = color;
    return content;
}

// A running Pomodoro in its first break, shown on the strip.
MenuBarContent withPomodoroStrip(MenuBarContent content)
{
    // 274 of 300 seconds are left. The strip alternates work and pause colours eight times, with
    // index 1, the first break, as current.
    content.mode = TimerMode::Running;
    content.remaining = 274;
    content.duration = 300;
    const QColor work = PomodoroPhaseColors::work();
    const QColor rest = PomodoroPhaseColors::pause();
    content.phaseIndicators = PhaseIndicator::row({work, rest, work, rest, work, rest, work, rest}, 1);
    return content;
}

struct Scene {
    const char* name;
    MenuBarContent content;
    bool hovered;
};

NamedSheet lookSheet(DisplayType type)
{
    const DisplayColor amber = DisplayColor::amber();
    MenuBarContent idle = base(type, amber);
    MenuBarContent running = withPomodoroStrip(base(type, amber));
    MenuBarContent paused = base(type, amber);
    paused.mode = TimerMode::Paused;
    paused.remaining = 754;
    MenuBarContent white = withPomodoroStrip(base(type, DisplayColor::classicWhite()));
    MenuBarContent clear = withPomodoroStrip(base(type, DisplayColor::transparent()));
    // Every scene is rendered twice below; hovered draws the card as if the pointer were over it.
    const Scene scenes[] = {
        {"idle", idle, false},
        {"running, Pomodoro strip", running, false},
        {"paused", paused, false},
        {"running, pointer on it", running, true},
        {"paused, pointer on it", paused, true},
        {"classic white, running", white, false},
        {"default (clear card), running", clear, false},
    };
    // Two columns, so the light and dark versions of each scene sit side by side.
    GallerySheet sheet(QStringLiteral("Floating panel: %1").arg(timercore::displayName(type)), 2);
    for (const Scene& scene : scenes) {
        DisplayLookState state;
        // Each scene gets a fresh DisplayLookState and the same fixed date, so no scene depends on
        // the one rendered before it.
        const QImage card = FloatingDisplayPicture::render(scene.content, scene.hovered, state,
                                                           platform::Date::fromSecondsSinceReferenceDate(0), 1);
        // Over a light and a dark window, side by side.
        sheet.add(QString::fromLatin1(scene.name) + QStringLiteral(", light window"),
                  onDesktop(card, QColor(246, 246, 246)));
        sheet.add(QString::fromLatin1(scene.name) + QStringLiteral(", dark window"),
                  onDesktop(card, QColor(30, 30, 30)));
    }
    // The file name is built from the display type's raw value.
    return {QStringLiteral("floating-%1.png").arg(platform::rawValue(type)), std::move(sheet)};
}

} // namespace

std::vector<NamedSheet> floatingSheets()
{
    std::vector<NamedSheet> sheets;
    // One sheet is made for each display type.
    for (const DisplayType type : platform::allCases<DisplayType>())
        sheets.push_back(lookSheet(type));
    return sheets;
}
