// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/status/StatusItemController.h"

#include "Kelvane/popover/PopoverRules.h"
#include "Kelvane/status/TrayMenu.h"
#include "Kelvane/traypicture/MenuBarContent.h"
#include "Kelvane/traypicture/TrayInk.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace {

qreal stripPixelRatio()
{
    // QGuiApplication::primaryScreen is only asked for when the running application is a
    // QGuiApplication.
    const QScreen* screen
        = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? std::max(screen->devicePixelRatio(), 1.0) : 1.0;
}

} // namespace

// The status item is taken as given and must be non-null, since every method dereferences it; an
// empty popover, hint or quit is replaced by a no-op popover, a no-op hint or
// QCoreApplication::quit.
StatusItemController::StatusItemController(Parts parts, AppModel& model, TimerCommandPerformer& commands,
                                           UpdateController& updates, QObject* parent)
    : QObject(parent)
    , m_clock(parts.clock)
    , m_makeOneShotTimer(parts.makeOneShotTimer)
    , m_model(model)
    , m_commands(commands)
    , m_updates(updates)
    , m_statusItem(std::move(parts.statusItem))
    , m_popover(parts.popover ? std::move(parts.popover) : std::make_unique<NullPopover>())
    , m_clickHint(parts.clickHint ? std::move(parts.clickHint) : std::make_unique<NullClickHint>())
    , m_quit(parts.quit ? std::move(parts.quit) : [] { QCoreApplication::quit(); })
{
    // Boot-time seconds are the default monotonic source, and only the refresh throttle uses it.
    const platform::ElapsedClock monotonic
        = parts.monotonicSeconds ? std::move(parts.monotonicSeconds) : &platform::bootTimeSeconds;
    // The subscriptions are made before the first drawing, so a change announced from here on is
    // not missed.
    followModel(monotonic);
    // The first picture is drawn directly rather than through the throttle, so the tray has an
    // image at once.
    redrawStatusItem();
    m_clickHintTimer = m_makeOneShotTimer();
    m_clickHintTimer->start(clickHintDelay, [this] { showClickHintIfNeeded(); });
}

StatusItemController::~StatusItemController() = default;

void StatusItemController::followModel(const platform::ElapsedClock& monotonic)
{
    // Every connection uses m_subscriptions as its context, so all of them end together when that
    // object is destroyed.
    connect(m_statusItem.get(), &platform::StatusItem::leftClicked, &m_subscriptions, [this] { handleLeftClick(); });
    connect(m_statusItem.get(), &platform::StatusItem::rightClicked, &m_subscriptions, [this] { handleRightClick(); });
    // Hosts that show a menu on a right click pass the middle click on.
    connect(m_statusItem.get(), &platform::StatusItem::middleClicked, &m_subscriptions, [this] { handleRightClick(); });
    // A change of cell size or shape redraws at once, bypassing the throttle and the comparison in
    // refresh, because the drawn picture no longer fits.
    connect(m_statusItem.get(), &platform::StatusItem::cellPixelsChanged, &m_subscriptions,
            [this] { redrawStatusItem(); });
    connect(m_statusItem.get(), &platform::StatusItem::shapeChanged, &m_subscriptions, [this] { redrawStatusItem(); });
    // The card goes where the icon is once the tray has put it there.
    connect(m_statusItem.get(), &platform::StatusItem::placeChanged, &m_subscriptions,
            [this] { m_clickHint->moveHint(m_statusItem->anchorRect()); });
    // The status item calls this back whenever it needs the menu, so the entries always reflect
    // the current timer mode.
    m_statusItem->setMenuSource([this] { return trayMenuEntries(); });

    // The objects whose changes redraw the tray, merged and throttled. The
    // colours and the completion's look are stores of their own, apart from
    // the settings' signal.
    m_lookChangeTimer = m_makeOneShotTimer();
    // Pokes that arrive within refreshWindow (0.2 s) are merged into calls to refresh.
    m_refreshThrottle
        = std::make_unique<RefreshThrottle>(m_makeOneShotTimer(), monotonic, refreshWindow, [this] { refresh(); });
    const auto poke = [this] { m_refreshThrottle->poke(); };
    AppSettings& settings = m_model.settings();
    connect(&m_model.engine().state(), &TimerState::changed, &m_subscriptions, poke);
    connect(&settings, &AppSettings::changed, &m_subscriptions, poke);
    connect(&settings.colorManager(), &ColorManager::changed, &m_subscriptions, poke);
    connect(&settings.completionSettings(), &CompletionSettings::changed, &m_subscriptions, poke);
    connect(&m_model.animationPlayer(), &AnimationPlayer::changed, &m_subscriptions, poke);
    PomodoroSession* pomodoro = &m_model.pomodoro();
    connect(pomodoro, &PomodoroSession::isActiveChanged, &m_subscriptions, poke);
    connect(pomodoro, &PomodoroSession::currentPhaseIndexChanged, &m_subscriptions, poke);
    CustomTimerSession* custom = &m_model.customSession();
    connect(custom, &CustomTimerSession::isActiveChanged, &m_subscriptions, poke);
    connect(custom, &CustomTimerSession::currentPhaseIndexChanged, &m_subscriptions, poke);
    connect(custom, &CustomTimerSession::activeTimerChanged, &m_subscriptions, poke);

    // An update flag changes the picture and the popover, so it is handled directly rather than
    // through the throttle.
    connect(&m_updates, &UpdateController::updateAvailableChanged, &m_subscriptions,
            [this] { handleUpdateAvailable(); });
    // A length entered is shown at once rather than at the end of the
    // throttle's window.
    connect(&m_commands, &TimerCommandPerformer::customDurationChosen, &m_subscriptions, [this] { refresh(); });
}

void StatusItemController::handleUpdateAvailable()
{
    redrawStatusItem();
    // An open popover keeps its content; the next opening shows the flag.
    if (!m_popover->isShown())
        m_popover->dropContent();
}

void StatusItemController::refresh()
{
    // The trigger is bumped on every refresh, including one that changes only the tooltip.
    m_refreshTrigger.bump();
    MenuBarContent content = trayContent();
    const platform::Date now = m_clock();
    // Most ticks change the tooltip only: the picture is drawn when what it
    // shows can differ. A look that moves by itself has its own timer.
    if (m_drawnContent && m_drawnShape == m_statusItem->shape() && m_drawnCellPixels == m_statusItem->cellPixels()
        && MenuBarContentView::samePicture(*m_drawnContent, content, now)) {
        // Fast path: the drawn content, shape and cell size still give the same picture, so only
        // the text and the menu are updated.
        m_statusItem->setToolTip(content.accessibilityLabel());
        m_statusItem->refreshMenu();
        return;
    }
    draw(std::move(content), now);
}

// Draws without comparing against the last drawing; this serves the look timer and size or shape
// changes.
void StatusItemController::redrawStatusItem()
{
    draw(trayContent(), m_clock());
}

MenuBarContent StatusItemController::trayContent() const
{
    MenuBarContent content = MenuBarContent::of(m_model.engine(), m_model.settings(), m_model.animationPlayer(),
                                                m_model.pomodoro(), m_model.customSession(), updateAvailable());
    // The panel shade is taken from the item on every call, so the ink follows the tray's
    // background.
    content.panel = m_statusItem->panelShade();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        content.primaryColor = trayInk(content.panel, QGuiApplication::palette().color(QPalette::WindowText));
    return content;
}

// After drawing, draw records what the picture came from; refresh compares later content against
// that record.
void StatusItemController::draw(MenuBarContent content, platform::Date now)
{
    const auto shape = m_statusItem->shape();
    const auto cellPixels = m_statusItem->cellPixels();
    m_statusItem->setToolTip(content.accessibilityLabel());
    m_statusItem->setImages(
        MenuBarContentView::render(content, shape, m_lookStates, now, stripPixelRatio(), cellPixels));
    m_statusItem->refreshMenu();

    // The next look change is computed before content is moved into m_drawnContent.
    const auto next = MenuBarContentView::nextLookChange(content, shape, m_lookStates, now);
    m_drawnContent = std::move(content);
    m_drawnShape = shape;
    m_drawnCellPixels = cellPixels;
    // A look with no pending change of its own cancels any earlier look timer.
    if (!next) {
        m_lookChangeTimer->cancel();
        return;
    }
    // Any gap under minimumLookChangeDelay, a negative one included, becomes 0.1 s, so a due or
    // overdue change cannot spin the timer.
    const double delay = std::max(next->secondsSince(now), minimumLookChangeDelay);
    m_lookChangeTimer->start(delay, [this] { redrawStatusItem(); });
}

void StatusItemController::handleLeftClick()
{
    togglePopover();
    m_clickHint->dismissHint();
}

// A right click, or a middle click routed here, toggles the timer instead of opening anything.
void StatusItemController::handleRightClick()
{
    m_commands.perform({.kind = TimerAction::Kind::Toggle});
    m_clickHint->dismissHint();
}

QList<platform::StatusMenuEntry> StatusItemController::trayMenuEntries()
{
    // The host may keep these closures after the controller is gone; the QPointer turns every call
    // into a no-op once it is destroyed.
    QPointer<StatusItemController> self(this);
    // Where the host shows this menu for the item, choosing from it is the
    // item's click.
    const auto perform = [self](TimerAction::Kind kind) {
        return [self, kind] {
            if (!self)
                return;
            self->m_commands.perform({.kind = kind});
            self->m_clickHint->dismissHint();
        };
    };
    // The labels follow the timer mode at the moment the host asks for the menu.
    return TrayMenu::entries(m_model.engine().state().mode(),
                             {.toggle = perform(TimerAction::Kind::Toggle),
                              .reset = perform(TimerAction::Kind::Reset),
                              .openControls =
                                  [self] {
                                      // Unlike a left click, this entry only opens the popover and
                                      // never closes one that is already open.
                                      if (self && !self->m_popover->isShown())
                                          self->togglePopover();
                                  },
                              .openSettings = perform(TimerAction::Kind::OpenSettings),
                              .quit =
                                  [self] {
                                      if (self)
                                          self->m_quit();
                                  }});
}

void StatusItemController::togglePopover()
{
    if (m_popover->isShown()) {
        m_popover->close();
        return;
    }
    // Popover content is built lazily and then reused; handleUpdateAvailable drops it so that the
    // next opening rebuilds it.
    if (!m_popover->hasContent())
        m_popover->setContent(popoverContent());
    m_popover->show(m_statusItem->anchorRect());
}

PopoverContent StatusItemController::popoverContent()
{
    PopoverContent content;
    content.customMinutes = PopoverRules::customMinutes(m_model.engine().customDuration());
    content.updateAvailable = updateAvailable();
    QPointer<StatusItemController> self(this);
    // These closures are stored in the popover, which can outlive the controller, hence the same
    // QPointer guard as in the tray menu.
    content.onOpenSettings = [self] {
        if (self) {
            // The popover is closed before the settings command is performed.
            self->m_popover->close();
            self->m_commands.perform({.kind = TimerAction::Kind::OpenSettings});
        }
    };
    content.onToggleFloatingDisplay = [self] {
        if (self)
            self->toggleFloatingDisplay();
    };
    content.onQuit = [self] {
        if (self)
            self->m_quit();
    };
    // A build with nowhere to look offers no check.
    if (m_updates.canCheckForUpdates()) {
        content.onCheckForUpdates = [self] {
            if (self)
                self->checkForUpdates();
        };
    }
    return content;
}

// Only the setting is flipped; whatever shows the floating display reacts to that change
// elsewhere.
void StatusItemController::toggleFloatingDisplay()
{
    AppSettings& settings = m_model.settings();
    settings.setFloatingDisplayEnabled(!settings.floatingDisplayEnabled());
}

void StatusItemController::checkForUpdates()
{
    m_updates.checkAfresh();
}

void StatusItemController::showClickHintIfNeeded()
{
    AppSettings& settings = m_model.settings();
    if (settings.hasSeenClickHint())
        return;
    // The flag is set before the hint is shown, so the hint appears at most once, even if showing
    // it fails.
    settings.setHasSeenClickHint(true);
    m_clickHint->showHint(m_statusItem->anchorRect(), m_statusItem->clickScheme());
}
