// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrayScenes.h"

#include "Kelvane/traypicture/MenuBarContentView.h"

#include "shared-ui/looks/PomodoroPhaseColors.h"

#include "TimerCoreKit/options/DisplayOptions.h"

#include <QPainter>

#include <optional>

namespace {

// Seconds are turned into a Date. Every tray cell here is drawn at second 0.
platform::Date at(double seconds)
{
    return platform::Date::fromSecondsSinceReferenceDate(seconds);
}

// A panel-coloured square behind the cell, so the picture is judged where it
// is seen; the blown-up copy shows single pixels.
QImage onPanel(const QImage& cell, QColor panel, int zoom)
{
    // Both sides come from the cell's width, so a cell that is not square is stretched into a
    // square. Smooth scaling is off, so each cell pixel becomes a solid block of zoom×zoom pixels.
    const int side = cell.width() * zoom;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(panel);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, side, side), cell);
    return image;
}

// The panels the picture must read on, and the cell sizes panels use.
// GNOME Shell's bar is black, and known to be.
const struct {
    const char* name;
    QColor color;
    std::optional<platform::PanelShade> known;
} panels[] = {{"light", QColor(0xED, 0xED, 0xED), std::nullopt},
              {"dark", QColor(0x26, 0x26, 0x26), std::nullopt},
              {"known dark", QColor(Qt::black), platform::PanelShade::Dark}};
// Each size is blown up by 96 / size in whole numbers. So 16, 24, 32 and 48 all come out 96 pixels
// wide, while 22 gets a zoom of 4 and comes out 88 wide.
constexpr int panelSizes[] = {16, 22, 24, 32, 48};

struct State {
    const char* name;
    TimerMode mode;
    double remaining;
};

// Later code picks states by index: 1 is running and 3 is completed.
const State timerStates[] = {
    {"idle", TimerMode::Idle, 1500},
    {"running", TimerMode::Running, 754},
    {"paused", TimerMode::Paused, 754},
    {"completed", TimerMode::Completed, 0},
};

// Every sample has a duration of 1500 and freezes at zero on completion. Callers change the look
// or the behaviour on the copy they get back.
MenuBarContent sample(DisplayType type, const State& state)
{
    MenuBarContent content;
    content.displayType = type;
    content.mode = state.mode;
    content.duration = 1500;
    content.remaining = state.remaining;
    // The default theme: white digits on nothing.
    content.color = DisplayColor::transparent();
    content.completionBehavior = CompletionBehavior::FreezeAtZero;
    return content;
}

// The cell at each panel size on a light, a dark and a known dark panel, blown up to
// the same width so single pixels show.
void addPanelCells(GallerySheet& sheet, const QString& label, MenuBarContent content)
{
    for (const auto& panel : panels) {
        content.panel = panel.known;
        for (const int pixels : panelSizes) {
            MenuBarLookStates states;
            const QImage cell = MenuBarContentView::renderCell(content, pixels, states, at(0));
            sheet.add(QStringLiteral("%1, %2, %3 px").arg(label, QString::fromLatin1(panel.name)).arg(pixels),
                      onPanel(cell, panel.color, 96 / pixels));
        }
    }
}

// This draws four states plus an amber running cell. That is 5 × 15 = 75 cells, and the file is
// named from the type's raw value.
NamedSheet lookSheet(DisplayType type)
{
    GallerySheet sheet(QStringLiteral("Tray cell: %1").arg(timercore::displayName(type)), 5);
    for (const State& state : timerStates)
        addPanelCells(sheet, QString::fromLatin1(state.name), sample(type, state));
    MenuBarContent amber = sample(type, timerStates[1]);
    amber.color = DisplayColor::amber();
    addPanelCells(sheet, QStringLiteral("amber theme"), amber);
    return {QStringLiteral("tray-%1.png").arg(platform::rawValue(type)), std::move(sheet)};
}

NamedSheet completionSheet()
{
    GallerySheet sheet(QStringLiteral("Tray cell: completion and extras"), 5);
    // The checkmark behaviour is drawn on the completed state, with 0 remaining.
    MenuBarContent checkmark = sample(DisplayType::DotMatrix, timerStates[3]);
    checkmark.completionBehavior = CompletionBehavior::ShowCheckmark;
    addPanelCells(sheet, QStringLiteral("checkmark"), checkmark);

    // This copies the checkmark content and changes the behaviour to playing an animation. The
    // animation frame is a 32×18 image drawn by hand below.
    MenuBarContent animation = checkmark;
    animation.completionBehavior = CompletionBehavior::PlayAnimation;
    animation.animationFrame = QImage(32, 18, QImage::Format_ARGB32);
    animation.animationFrame.fill(Qt::transparent);
    {
        QPainter painter(&animation.animationFrame);
        painter.fillRect(4, 4, 10, 10, Qt::white);
        painter.fillRect(18, 8, 10, 6, QColor(200, 200, 200));
    }
    addPanelCells(sheet, QStringLiteral("animation frame"), animation);

    // The phase row and the update flag are shown together on one running DotMatrix cell.
    MenuBarContent pomodoro = sample(DisplayType::DotMatrix, timerStates[1]);
    pomodoro.phaseIndicators = PhaseIndicator::row({PomodoroPhaseColors::work(), PomodoroPhaseColors::pause(),
                                                    PomodoroPhaseColors::work(), PomodoroPhaseColors::pause()},
                                                   1);
    pomodoro.updateAvailable = true;
    addPanelCells(sheet, QStringLiteral("phases + update"), pomodoro);

    MenuBarContent light = sample(DisplayType::DotMatrix, timerStates[1]);
    light.color = DisplayColor::classicBlack();
    addPanelCells(sheet, QStringLiteral("light scheme"), light);

    MenuBarContent dark = sample(DisplayType::SevenSegment, timerStates[1]);
    dark.color = DisplayColor::classicWhite();
    addPanelCells(sheet, QStringLiteral("dark scheme"), dark);

    MenuBarContent minimal = sample(DisplayType::DotMatrix, timerStates[1]);
    minimal.timeFormat = TimeFormat::Minimal;
    addPanelCells(sheet, QStringLiteral("minutes only"), minimal);
    return {QStringLiteral("tray-completion.png"), std::move(sheet)};
}

// Every timer state is drawn in both compact and icon-only mode. That is 4 × 2 × 15 cells.
NamedSheet iconFormsSheet()
{
    GallerySheet sheet(QStringLiteral("Tray cell: compact and icon-only"), 5);
    for (const State& state : timerStates) {
        for (const MenuBarDisplayMode mode : {MenuBarDisplayMode::Compact, MenuBarDisplayMode::IconOnly}) {
            MenuBarContent content = sample(DisplayType::DotMatrix, state);
            content.displayMode = mode;
            addPanelCells(sheet,
                          QStringLiteral("%1 %2").arg(QString::fromLatin1(state.name),
                                                      mode == MenuBarDisplayMode::Compact ? QStringLiteral("compact")
                                                                                          : QStringLiteral("icon")),
                          content);
        }
    }
    return {QStringLiteral("tray-icon-forms.png"), std::move(sheet)};
}

NamedSheet stripSheet()
{
    GallerySheet sheet(QStringLiteral("Strip: the display at its natural width"), 2);
    for (const DisplayType type : platform::allCases<DisplayType>()) {
        for (const State& state : timerStates) {
            DisplayLookState lookState;
            // The display is drawn at its natural width rather than in a square cell, and every
            // call passes the same value of 4 as the last argument.
            const QImage image = MenuBarContentView::renderNatural(sample(type, state), lookState, at(0), 4);
            sheet.add(QStringLiteral("%1, %2").arg(timercore::displayName(type), QString::fromLatin1(state.name)),
                      image);
        }
    }
    // Both reduced modes are also drawn with an update available, on the running state.
    for (const MenuBarDisplayMode mode : {MenuBarDisplayMode::Compact, MenuBarDisplayMode::IconOnly}) {
        MenuBarContent content = sample(DisplayType::DotMatrix, timerStates[1]);
        content.displayMode = mode;
        content.updateAvailable = true;
        DisplayLookState lookState;
        sheet.add(mode == MenuBarDisplayMode::Compact ? QStringLiteral("compact + update")
                                                      : QStringLiteral("icon + update"),
                  MenuBarContentView::renderNatural(content, lookState, at(0), 4));
    }
    return {QStringLiteral("tray-strip.png"), std::move(sheet)};
}

} // namespace

// One look sheet is made per display type, then the completion, icon-form and strip sheets.
std::vector<NamedSheet> traySheets()
{
    std::vector<NamedSheet> sheets;
    for (const DisplayType type : platform::allCases<DisplayType>())
        sheets.push_back(lookSheet(type));
    sheets.push_back(completionSheet());
    sheets.push_back(iconFormsSheet());
    sheets.push_back(stripSheet());
    return sheets;
}
