// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Kelvane/commands/TimerCommandPerformer.h"
#include "Kelvane/model/AppModel.h"
#include "Kelvane/popover/PopoverHost.h"
#include "Kelvane/status/ClickHintPresenter.h"
#include "Kelvane/status/MenuBarRefreshTrigger.h"
#include "Kelvane/status/RefreshThrottle.h"
#include "Kelvane/traypicture/MenuBarContentView.h"
#include "Kelvane/update/UpdateController.h"

#include "PlatformKit/core/Date.h"
#include "PlatformKit/core/ElapsedClock.h"
#include "PlatformKit/core/OneShotTimer.h"
#include "PlatformKit/tray/StatusItem.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

// The tray item: its picture, its clicks, the popover and the first-run
// hint, over the model and the command performer it is handed. Main thread
// only.
class StatusItemController final : public QObject {
    Q_OBJECT

public:
    // What the tray alone is built from. The status item is required; a
    // popover or a hint left empty is replaced by one that does nothing.
    struct Parts {
        platform::Clock clock = &platform::Date::now;
        platform::ElapsedClock monotonicSeconds;
        std::function<std::unique_ptr<platform::OneShotTimer>()> makeOneShotTimer;
        std::unique_ptr<platform::StatusItem> statusItem;
        std::unique_ptr<PopoverHost> popover;
        std::unique_ptr<ClickHintPresenter> clickHint;
        std::function<void()> quit;
    };

    StatusItemController(Parts parts, AppModel& model, TimerCommandPerformer& commands, UpdateController& updates,
                         QObject* parent = nullptr);
    ~StatusItemController() override;

    const MenuBarRefreshTrigger& refreshTrigger() const { return m_refreshTrigger; }
    bool updateAvailable() const { return m_updates.updateAvailable(); }

    void handleLeftClick();
    void handleRightClick();
    // The menu hosts show instead of passing the right click on.
    QList<platform::StatusMenuEntry> trayMenuEntries();
    void togglePopover();
    void toggleFloatingDisplay();
    void checkForUpdates();
    void showClickHintIfNeeded();

    // The pause between construction and the first-run hint.
    static constexpr double clickHintDelay = 0.6;
    // Throttle window of the tray redraws.
    static constexpr double refreshWindow = 0.2;
    // A look that moves by itself redraws the tray at most this often.
    static constexpr double minimumLookChangeDelay = 0.1;

private:
    void followModel(const platform::ElapsedClock& monotonic);
    PopoverContent popoverContent();
    void refresh();
    // Draws the tray's picture and schedules the next change of its look.
    void redrawStatusItem();
    void draw(MenuBarContent content, platform::Date now);
    MenuBarContent trayContent() const;
    void handleUpdateAvailable();

    platform::Clock m_clock;
    std::function<std::unique_ptr<platform::OneShotTimer>()> m_makeOneShotTimer;
    AppModel& m_model;
    TimerCommandPerformer& m_commands;
    UpdateController& m_updates;

    MenuBarRefreshTrigger m_refreshTrigger;
    std::unique_ptr<platform::StatusItem> m_statusItem;
    std::unique_ptr<PopoverHost> m_popover;
    std::unique_ptr<ClickHintPresenter> m_clickHint;
    std::function<void()> m_quit;

    std::unique_ptr<RefreshThrottle> m_refreshThrottle;
    std::unique_ptr<platform::OneShotTimer> m_clickHintTimer;
    // Redraws the tray when the look changes by itself (blinking, a pulsing colon).
    std::unique_ptr<platform::OneShotTimer> m_lookChangeTimer;
    // The tray picture's look state, carried from one drawing to the next.
    MenuBarLookStates m_lookStates;
    // What the picture shown was drawn from.
    std::optional<MenuBarContent> m_drawnContent;
    platform::StatusItem::Shape m_drawnShape = platform::StatusItem::Shape::SquareCell;
    std::optional<int> m_drawnCellPixels;
    // The context of the tray's own subscriptions; it goes first, so nothing
    // the members announce while they are torn down reaches the tray.
    QObject m_subscriptions;
};
