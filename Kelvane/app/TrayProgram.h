// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Kelvane/app/ProgramParts.h"
#include "Kelvane/commands/TimerCommandPerformer.h"
#include "Kelvane/model/AppModel.h"
#include "Kelvane/model/DeepLinkAction.h"
#include "Kelvane/status/StatusItemController.h"
#include "Kelvane/status/WidgetReloadRequests.h"
#include "Kelvane/system/FocusGate.h"
#include "Kelvane/system/SystemManagers.h"
#include "Kelvane/system/SystemReactions.h"

#include <memory>

// The running program, for the life of the process: the model, the command
// performer, the system reactions and the widget's reload requests, and the
// tray item that shows them, built from the parts in the order the program
// has always made them. Main thread only.
class TrayProgram final : public RunningProgram {
public:
    explicit TrayProgram(ProgramParts parts);
    ~TrayProgram() override;

    // RunningProgram
    DeepLinkTarget& deepLinkTarget() override { return *m_commands; }

    AppModel& model() { return *m_model; }
    TimerCommandPerformer& commands() { return *m_commands; }
    StatusItemController& tray() { return *m_tray; }

private:
    platform::UserDefaults& m_defaults;
    SystemManagers m_managers;
    FocusGate m_focusGate;
    FocusGatedSoundPlayer m_sessionSounds;
    std::unique_ptr<WidgetReloadRequests> m_widgetReloads;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<CustomDurationPrompt> m_customDurationPrompt;
    std::unique_ptr<SettingsWindowOpener> m_settingsWindow;
    std::unique_ptr<FloatingPanelSwitch> m_floatingPanel;
    std::unique_ptr<TimerCommandPerformer> m_commands;
    std::unique_ptr<StatusItemController> m_tray;
    std::unique_ptr<SystemReactions> m_reactions;
};
