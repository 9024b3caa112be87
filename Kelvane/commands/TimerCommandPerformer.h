// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Kelvane/commands/TimerAction.h"
#include "Kelvane/model/DeepLinkAction.h"

#include "PlatformKit/core/OneShotTimer.h"
#include "PlatformKit/dbus/CrossProcessNotifier.h"
#include "PlatformKit/store/UserDefaults.h"

#include <QObject>
#include <QString>

#include <optional>

class AppModel;
class CustomDurationPrompt;
class SettingsWindowOpener;

// The one place where what the user asks of the timer is done to the model:
// links, the widget's queued commands, the tray's clicks, the shortcuts and the
// popover's buttons. Each action does nothing in a mode where it does not
// apply. Main thread only.
class TimerCommandPerformer final : public QObject, public DeepLinkTarget {
    Q_OBJECT

public:
    // All outlive the performer. Installs the observers through which the
    // widget's queued commands arrive. `drainRetry` tries a drain again that
    // the store refused.
    TimerCommandPerformer(AppModel& model, platform::UserDefaults& defaults, platform::CrossProcessNotifier& notifier,
                          SettingsWindowOpener& settingsWindow, CustomDurationPrompt& prompt,
                          std::unique_ptr<platform::OneShotTimer> drainRetry, QObject* parent = nullptr);
    ~TimerCommandPerformer() override;

    void perform(const TimerAction& action);

    // DeepLinkTarget
    void handleDeepLink(const DeepLinkAction& link) override { perform(TimerAction::of(link)); }
    // Performs every queued command, oldest first, each completely; while the
    // custom-duration prompt is open they wait for its answer. The queue's
    // removal and the commands' changes reach the store together, so a
    // program killed meanwhile performs them all at its next start, and none
    // twice. While another program holds the store's lock they wait, and are
    // tried again every `drainRetryDelay` seconds.
    void processPendingCommands() override;
    // Drains the widget's queue when the program becomes the active one.
    void handleApplicationStateChanged(Qt::ApplicationState state);

    static constexpr double drainRetryDelay = 0.25;

Q_SIGNALS:
    // A length was entered: the tray shows it at once.
    void customDurationChosen();

private:
    void toggle();
    void startAgain();
    void startIfAllowed();
    void pauseIfRunning();
    void enterTimerMode(const QString& presetID, bool autoStart);
    void startCustomDuration(double seconds);
    void startPomodoroIfIdle();
    // One session at a time, so starting one ends the other first and the
    // ended one's next phase end cannot load a phase into the new run.
    void startCustomTimer(const CustomTimer& timer);
    void startPomodoro();
    // A preset for the plain timer: ignored during a Pomodoro, and a custom
    // cycle ends first.
    void choosePreset(const QString& presetID);
    void saveCustomTimer(const CustomTimer& timer);
    void deleteCustomTimer(const CustomTimer& timer);
    void endRunningSessions();
    void selectPresetEndingCustomCycle(const QString& presetID);
    // Opens the custom-duration prompt once the current work has returned, or
    // brings the open one forward.
    void askCustomDuration();
    void runCustomDurationPrompt();
    void takeCustomDuration(const std::optional<QString>& answer);

    AppModel& m_model;
    platform::UserDefaults& m_defaults;
    platform::CrossProcessNotifier& m_notifier;
    SettingsWindowOpener& m_settingsWindow;
    CustomDurationPrompt& m_prompt;
    std::unique_ptr<platform::OneShotTimer> m_drainRetry;
    platform::ObservationToken m_commandObservation;
};
