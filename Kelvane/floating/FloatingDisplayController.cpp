// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/floating/FloatingDisplayController.h"

#include "Kelvane/floating/FloatingDisplayView.h"
#include "Kelvane/floating/FloatingPanel.h"
#include "Kelvane/floating/FloatingPanelGeometry.h"

#include "Kelvane/animation/AnimationPlayer.h"
#include "Kelvane/settings/AppSettings.h"

#include "TimerCoreKit/engine/TimerEngine.h"
#include "TimerCoreKit/sessions/CustomTimerSession.h"
#include "TimerCoreKit/sessions/PomodoroSession.h"
#include "TimerCoreKit/store/SharedDefaultsKeys.h"

#include "PlatformKit/window/ScreenPlacement.h"
#include "PlatformKit/window/ScreenWatch.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace Keys = SharedDefaultsKeys;

// Uses each screen's available geometry. `primary` stays an empty `QRect` when there is no primary
// screen.
ScreenFrames ScreenFrames::current()
{
    ScreenFrames frames;
    for (const QScreen* screen : QGuiApplication::screens())
        frames.visible.append(screen->availableGeometry());
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        frames.primary = primary->availableGeometry();
    return frames;
}

void FloatingDisplayController::LaterDeleter::operator()(FloatingPanel* panel) const
{
    // Deletion is deferred to the event loop. This matters when `hide` runs from inside the view's
    // own close callback.
    panel->deleteLater();
}

// The constructor only stores what it is given; no panel or binding exists until `showPanel`.
FloatingDisplayController::FloatingDisplayController(
    const TimerEngine& engine, AppSettings& settings, const AnimationPlayer& player, const PomodoroSession& pomodoro,
    const CustomTimerSession& customTimer, platform::UserDefaults& defaults,
    std::function<std::unique_ptr<platform::OneShotTimer>()> makeOneShotTimer, bool compositorPlacesWindows,
    std::function<ScreenFrames()> screens, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_settings(settings)
    , m_player(player)
    , m_pomodoro(pomodoro)
    , m_customTimer(customTimer)
    , m_defaults(defaults)
    , m_makeOneShotTimer(std::move(makeOneShotTimer))
    , m_compositorPlacesWindows(compositorPlacesWindows)
    , m_screens(std::move(screens))
    , m_lastLook(lookSettings())
{
}

FloatingDisplayController::~FloatingDisplayController()
{
    // The bindings go first, so no signal reaches `refresh` while the panel is being torn down.
    // `release()` bypasses the `LaterDeleter` and deletes the panel at once.
    m_bindings.reset();
    // Nothing is left to deliver to: the panel goes with the controller.
    delete m_panel.release();
}

// Bindings are made only when a new panel is shown; an existing panel is just raised.
void FloatingDisplayController::showPanel()
{
    if (m_panel) {
        m_panel->bringToFront();
        return;
    }
    show();
    setupBindings();
}

void FloatingDisplayController::show()
{
    const QPointer<FloatingDisplayController> self(this);
    // The close callback first checks that the controller still exists. It then turns the setting
    // off and hides the panel, which also saves the panel's position.
    auto* view
        = new FloatingDisplayView(m_engine, m_settings, m_player, m_pomodoro, m_customTimer, m_refreshTrigger, [self] {
              if (!self)
                  return;
              self->m_settings.setFloatingDisplayEnabled(false);
              self->hide();
          });
    std::unique_ptr<FloatingPanel, LaterDeleter> panel(new FloatingPanel(view, m_compositorPlacesWindows));
    // The size comes from the view's size hint; the frame comes from the saved position and the
    // current screen frames.
    const QSize size = FloatingPanelGeometry::panelSize(view->sizeHint());
    const ScreenFrames screens = m_screens();
    const QRect frame
        = FloatingPanelGeometry::placement(size, m_settings.loadFloatingPosition(), screens.visible, screens.primary);
    panel->showAt(frame);
    panel->setOnDragged([this] { followUser(); });
    m_panel = std::move(panel);
    // `m_wanted` is the frame the user chose and `m_placedAt` the last frame this controller set;
    // both start at the frame shown.
    m_wanted = frame;
    m_placedAt = frame;
}

// Recording the frame keeps `followUser` from mistaking the controller's own move for a drag.
void FloatingDisplayController::placePanel(const QRect& frame)
{
    m_panel->setPanelFrame(frame);
    m_placedAt = frame;
}

// Only a top-left that differs from `m_placedAt` counts as the user's move. A frame whose size
// alone changed, with its corner still at the placed corner, leaves `m_wanted` as it was.
void FloatingDisplayController::followUser()
{
    const QRect current = m_panel->panelFrame();
    if (current.topLeft() != m_placedAt.topLeft()) {
        m_wanted = current;
        m_placedAt = current;
    }
}

void FloatingDisplayController::screensChanged()
{
    if (!m_panel)
        return;
    // Not followUser(): the window manager may have moved the panel for the
    // same change, which is no place the user chose.
    const QRect current = m_panel->panelFrame();
    // Computed from `m_wanted`, which is left untouched, so the panel can go back to the user's
    // place when the screen returns.
    const QRect next = platform::ScreenPlacement::afterScreensChanged(m_wanted, current, m_screens().visible);
    if (next != current)
        m_panel->setPanelFrame(next);
    // Updated even when the frame is unchanged, so the next `followUser` compares against the
    // current frame.
    m_placedAt = next;
}

FloatingDisplayController::LookSettings FloatingDisplayController::lookSettings() const
{
    // The four settings the display is drawn with. A change to any of them triggers a redraw.
    return {m_settings.displayType(), m_settings.styleConfig(), m_settings.timeFormat(), m_settings.showLeadingZero()};
}

void FloatingDisplayController::setupBindings()
{
    m_bindings = std::make_unique<QObject>();
    // Every signal below pokes one throttle, and the throttle calls `refresh()`; `refreshWindow`
    // is passed to it as the window.
    m_throttle = std::make_unique<RefreshThrottle>(m_makeOneShotTimer(), refreshWindow, [this] { refresh(); });
    const auto poke = [this] { m_throttle->poke(); };
    // All connections use this context object, so resetting `m_bindings` drops them together. The
    // `ScreenWatch`, parented to it, is deleted with it too.
    QObject* context = m_bindings.get();
    connect(&m_engine.state(), &TimerState::changed, context, poke);
    connect(&m_player, &AnimationPlayer::changed, context, poke);
    connect(&m_pomodoro, &PomodoroSession::isActiveChanged, context, poke);
    connect(&m_pomodoro, &PomodoroSession::currentPhaseIndexChanged, context, poke);
    connect(&m_customTimer, &CustomTimerSession::isActiveChanged, context, poke);
    connect(&m_customTimer, &CustomTimerSession::currentPhaseIndexChanged, context, poke);
    connect(&m_customTimer, &CustomTimerSession::activeTimerChanged, context, poke);
    // The store tells only that something changed: of its settings, the four
    // the display is drawn with count.
    m_lastLook = lookSettings();
    connect(&m_settings, &AppSettings::changed, context, [this, poke] {
        // Editing a setting outside these four still emits `changed`, but the look compares equal
        // and nothing is poked.
        if (LookSettings look = lookSettings(); !(look == m_lastLook)) {
            m_lastLook = std::move(look);
            poke();
        }
    });
    connect(&m_settings.colorManager(), &ColorManager::changed, context, poke);
    connect(&m_settings.completionSettings(), &CompletionSettings::changed, context, poke);
    connect(new platform::ScreenWatch(context), &platform::ScreenWatch::changed, context, [this] { screensChanged(); });
}

void FloatingDisplayController::hide()
{
    // Saved first, because `savePosition` needs the panel, which is reset below.
    savePosition();
    if (m_panel)
        m_panel->hide();
    m_panel.reset();
    m_bindings.reset();
    m_throttle.reset();
}

void FloatingDisplayController::savePosition()
{
    if (!m_panel)
        return;
    // Catches a drag that has not yet been reported, so the saved corner is the latest one the
    // user chose.
    followUser();
    // Where the user left it, not where a missing screen put it for now.
    const auto corner = FloatingPanelGeometry::positionToSave(m_wanted, m_screens().visible);
    // When `positionToSave` gives no corner, the stored position is left as it was.
    if (!corner)
        return;
    m_defaults.setDouble(Keys::floatingDisplayX, corner->x());
    m_defaults.setDouble(Keys::floatingDisplayY, corner->y());
}

void FloatingDisplayController::refresh()
{
    if (!m_panel)
        return;
    // Bumping the trigger makes the view take the new content.
    m_refreshTrigger.bump();
    // Fitted once the view has taken the new content.
    QTimer::singleShot(0, this, &FloatingDisplayController::refit);
}

void FloatingDisplayController::refit()
{
    if (!m_panel)
        return;
    // `followUser` runs before the refit, so the size is applied to the user's latest position.
    const QSize target = FloatingPanelGeometry::panelSize(m_panel->view().sizeHint());
    followUser();
    // When `refitted` gives no frame, the panel keeps its current frame.
    if (const auto frame = FloatingPanelGeometry::refitted(m_panel->panelFrame(), target)) {
        placePanel(*frame);
        // Only the size of `m_wanted` changes; the user's chosen position stays as it was.
        m_wanted.setSize(frame->size());
    }
}
