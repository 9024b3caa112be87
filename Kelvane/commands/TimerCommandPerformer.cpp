// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/commands/TimerCommandPerformer.h"

#include "Kelvane/commands/CustomDurationPrompt.h"
#include "Kelvane/model/AppModel.h"
#include "Kelvane/model/AppWindows.h"

#include "TimerCoreKit/commands/TimerCommandQueue.h"
#include "TimerCoreKit/engine/TimerPreset.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>

#include <cmath>

// Until this constructor has run, nothing drains the widget's queue: both the notifier observation
// and the application-state connection are installed here.
TimerCommandPerformer::TimerCommandPerformer(AppModel& model, platform::UserDefaults& defaults,
                                             platform::CrossProcessNotifier& notifier,
                                             SettingsWindowOpener& settingsWindow, CustomDurationPrompt& prompt,
                                             std::unique_ptr<platform::OneShotTimer> drainRetry, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_defaults(defaults)
    , m_notifier(notifier)
    , m_settingsWindow(settingsWindow)
    , m_prompt(prompt)
    , m_drainRetry(std::move(drainRetry))
{
    // The notifier may call from its own thread: the drain runs on ours.
    m_commandObservation = m_notifier.observe(TimerCommandQueue::queuedNotificationName, [this] {
        // Queued, so the drain runs on the performer's thread. Because `this` is the target, an
        // invocation still pending when the performer is destroyed is dropped with it.
        QMetaObject::invokeMethod(this, &TimerCommandPerformer::processPendingCommands, Qt::QueuedConnection);
    });
    // Under a plain `QCoreApplication` the cast yields null, and the state connection is skipped.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &TimerCommandPerformer::handleApplicationStateChanged);
}

TimerCommandPerformer::~TimerCommandPerformer()
{
    // Dropped in the body, so the observation ends before any member is destroyed.
    m_commandObservation.reset();
}

// Kinds that have a helper check the mode or the sessions first; the others call the model
// directly.
void TimerCommandPerformer::perform(const TimerAction& action)
{
    using Kind = TimerAction::Kind;
    switch (action.kind) {
    case Kind::Nothing:
        break;
    case Kind::Toggle:
        toggle();
        break;
    case Kind::Start:
        startIfAllowed();
        break;
    case Kind::Pause:
        pauseIfRunning();
        break;
    case Kind::Resume:
        m_model.engine().resume();
        break;
    case Kind::StartAgain:
        startAgain();
        break;
    case Kind::Reset:
        m_model.engine().reset();
        break;
    case Kind::OpenSettings:
        m_settingsWindow.showSettings();
        break;
    case Kind::AskCustomDuration:
        askCustomDuration();
        break;
    case Kind::SelectPreset:
        selectPresetEndingCustomCycle(action.presetID);
        break;
    case Kind::ChoosePreset:
        choosePreset(action.presetID);
        break;
    case Kind::EnterTimerMode:
        enterTimerMode(action.presetID, action.autoStart);
        break;
    case Kind::StartCustomDuration:
        startCustomDuration(action.seconds);
        break;
    case Kind::SetCustomDuration:
        m_model.engine().updateCustomDuration(action.seconds);
        break;
    case Kind::SwitchDirection:
        m_model.engine().switchDirection(action.direction);
        break;
    case Kind::SkipPhase:
        m_model.pomodoro().skipPhase();
        break;
    case Kind::StartPomodoro:
        startPomodoro();
        break;
    case Kind::StartPomodoroIfIdle:
        startPomodoroIfIdle();
        break;
    case Kind::StopPomodoro:
        m_model.pomodoro().reset();
        break;
    case Kind::StartCustomTimer:
        startCustomTimer(action.customTimer);
        break;
    case Kind::StopCustomTimer:
        m_model.customSession().reset();
        break;
    case Kind::SaveCustomTimer:
        saveCustomTimer(action.customTimer);
        break;
    case Kind::DuplicateCustomTimer:
        m_model.customTimers().duplicate(action.customTimer.id);
        break;
    case Kind::DeleteCustomTimer:
        deleteCustomTimer(action.customTimer);
        break;
    }
}

void TimerCommandPerformer::processPendingCommands()
{
    // Commands that arrive while the user enters a length wait for the answer.
    if (m_prompt.isOpen())
        return;
    // This drain covers whatever a pending retry would have taken, so the retry is cancelled.
    m_drainRetry->cancel();
    qsizetype performed = 0;
    // `takeAll` and every `perform` run inside one transaction, which is how the queue's removal
    // and the commands' changes land together. `transact` returns false when the store refuses.
    const bool drained = m_defaults.transact([&] {
        const QList<TimerCommand> commands = TimerCommandQueue(m_defaults, m_notifier).takeAll();
        for (const TimerCommand& command : commands)
            perform(TimerAction::of(command));
        performed = commands.size();
    });
    if (!drained) {
        // Retries after `drainRetryDelay` (0.25 s). The retry goes through this method again, so
        // an open prompt still holds it back.
        m_drainRetry->start(drainRetryDelay, [this] { processPendingCommands(); });
        return;
    }
    // The widget was asked to reload before the changes were in the file.
    if (performed > 0)
        m_notifier.post(TimerCommandQueue::widgetReloadNotificationName);
}

void TimerCommandPerformer::handleApplicationStateChanged(Qt::ApplicationState state)
{
    // Queued, so the drain runs after the state change has been handled, not inside it.
    if (state == Qt::ApplicationActive)
        QMetaObject::invokeMethod(this, &TimerCommandPerformer::processPendingCommands, Qt::QueuedConnection);
}

// A completed timer is reset rather than restarted, so from `Completed` it takes two toggles to
// run again: reset, then start.
void TimerCommandPerformer::toggle()
{
    TimerEngine& engine = m_model.engine();
    switch (engine.state().mode()) {
    case TimerMode::Idle:
        engine.start();
        break;
    case TimerMode::Running:
        engine.pause();
        break;
    case TimerMode::Paused:
        engine.resume();
        break;
    case TimerMode::Completed:
        engine.reset();
        break;
    }
}

// Resets first, so the run starts from the full length even when the timer was paused partway.
void TimerCommandPerformer::startAgain()
{
    m_model.engine().reset();
    m_model.engine().start();
}

void TimerCommandPerformer::startIfAllowed()
{
    const TimerMode mode = m_model.engine().state().mode();
    // A paused timer is continued through `start()` here, not `resume()`.
    if (mode == TimerMode::Idle || mode == TimerMode::Paused)
        m_model.engine().start();
}

void TimerCommandPerformer::pauseIfRunning()
{
    if (m_model.engine().state().mode() == TimerMode::Running)
        m_model.engine().pause();
}

// Both sessions end even when the prompt is about to be asked. For the custom id, `autoStart` is
// ignored and nothing starts.
void TimerCommandPerformer::enterTimerMode(const QString& presetID, bool autoStart)
{
    endRunningSessions();
    if (presetID == TimerPresetLibrary::Constants::customPresetID) {
        askCustomDuration();
        return;
    }
    m_model.engine().selectPreset(presetID);
    if (autoStart)
        m_model.engine().start();
}

// The length is set before the custom preset is selected, so the preset starts at that length.
void TimerCommandPerformer::startCustomDuration(double seconds)
{
    endRunningSessions();
    TimerEngine& engine = m_model.engine();
    engine.updateCustomDuration(seconds);
    engine.selectPreset(TimerPresetLibrary::Constants::customPresetID);
    engine.start();
}

void TimerCommandPerformer::startPomodoroIfIdle()
{
    const TimerMode mode = m_model.engine().state().mode();
    // Starts only from `Idle` or `Completed`.
    if (mode == TimerMode::Running || mode == TimerMode::Paused)
        return;
    startPomodoro();
}

void TimerCommandPerformer::startCustomTimer(const CustomTimer& timer)
{
    CustomTimerSession& custom = m_model.customSession();
    // Choosing a timer again would end its cycle and start it over.
    if (custom.isActive() && custom.activeTimer() && custom.activeTimer()->id == timer.id)
        return;
    // Only one session runs at a time, so an active Pomodoro is reset before the custom cycle
    // starts.
    if (m_model.pomodoro().isActive())
        m_model.pomodoro().reset();
    custom.activate(timer);
    custom.start();
}

void TimerCommandPerformer::startPomodoro()
{
    if (m_model.customSession().isActive())
        m_model.customSession().reset();
    m_model.pomodoro().start();
}

void TimerCommandPerformer::choosePreset(const QString& presetID)
{
    if (m_model.pomodoro().isActive())
        return;
    selectPresetEndingCustomCycle(presetID);
}

// Saving is an upsert keyed on the id: an existing timer of that id is replaced, otherwise the
// timer is added.
void TimerCommandPerformer::saveCustomTimer(const CustomTimer& timer)
{
    CustomTimerStore& store = m_model.customTimers();
    if (store.timer(timer.id))
        store.update(timer);
    else
        store.add(timer);
}

void TimerCommandPerformer::deleteCustomTimer(const CustomTimer& timer)
{
    // Compares against `activeTimer()` rather than `isActive()`, so the session is reset whenever
    // the deleted timer is the one it holds.
    const auto& active = m_model.customSession().activeTimer();
    if (active && active->id == timer.id)
        m_model.customSession().reset();
    m_model.customTimers().remove(timer.id);
}

void TimerCommandPerformer::endRunningSessions()
{
    if (m_model.pomodoro().isActive())
        m_model.pomodoro().reset();
    if (m_model.customSession().isActive())
        m_model.customSession().reset();
}

void TimerCommandPerformer::selectPresetEndingCustomCycle(const QString& presetID)
{
    // Else the cycle's next phase end would load a phase over the preset.
    if (m_model.customSession().isActive())
        m_model.customSession().reset();
    m_model.engine().selectPreset(presetID);
}

void TimerCommandPerformer::askCustomDuration()
{
    // Queued, so the prompt opens only after the current work has returned. When the request comes
    // from a drain, that means after the store's transaction has ended.
    QMetaObject::invokeMethod(this, &TimerCommandPerformer::runCustomDurationPrompt, Qt::QueuedConnection);
}

void TimerCommandPerformer::runCustomDurationPrompt()
{
    if (m_prompt.isOpen()) {
        m_prompt.raise();
        return;
    }
    // The stored length is in seconds and is truncated to whole minutes: 1530 s is 25.5 minutes,
    // which shows as 25.
    const int current = static_cast<int>(std::trunc(m_model.engine().customDuration() / 60));
    // The answer may come after the performer is gone; the `QPointer` then makes the callback do
    // nothing.
    QPointer<TimerCommandPerformer> self(this);
    m_prompt.ask(current, [self](const std::optional<QString>& answer) {
        if (self)
            self->takeCustomDuration(answer);
    });
}

void TimerCommandPerformer::takeCustomDuration(const std::optional<QString>& answer)
{
    if (answer) {
        TimerEngine& engine = m_model.engine();
        // "45" becomes 2700 s. A cancelled prompt (no answer) changes neither the length nor the
        // preset.
        engine.updateCustomDuration(CustomDurationPrompt::minutes(*answer) * 60.0);
        engine.selectPreset(TimerPresetLibrary::Constants::customPresetID);
        Q_EMIT customDurationChosen();
    }
    // Now the commands held back while it was open.
    QMetaObject::invokeMethod(this, &TimerCommandPerformer::processPendingCommands, Qt::QueuedConnection);
}
