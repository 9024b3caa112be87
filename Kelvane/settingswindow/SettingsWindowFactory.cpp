// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/settingswindow/SettingsWindowFactory.h"

#include "Kelvane/model/AppModel.h"
#include "Kelvane/settingswindow/ProgramIdentity.h"
#include "Kelvane/settingswindow/SettingsWindowController.h"
#include "Kelvane/system/SystemManagers.h"

#include "shared-ui/identity/ProgramIcon.h"

#include <QPointer>

// Gathers what the settings window needs into one SettingsWindowParts: the settings, the sound and
// focus managers, the launch-at-login maker, the audio and timer factories, the update callback
// and the program's identity. It returns a controller that builds the window only when asked.
std::unique_ptr<SettingsWindowOpener>
makeSettingsWindow(AppModel& model, SystemManagers& managers, platform::AudioOutputFactory audioOutput,
                   std::function<std::unique_ptr<platform::OneShotTimer>()> makeOneShotTimer)
{
    SettingsWindowParts parts;
    parts.settings = &model.settings();
    parts.sounds = managers.sounds.get();
    parts.focus = managers.focus.get();
    parts.makeLaunchAtLogin = managers.makeLaunchAtLogin;
    parts.audioOutput = std::move(audioOutput);
    parts.makeOneShotTimer = std::move(makeOneShotTimer);
    // When updates cannot be checked, onCheckForUpdates is left empty, and GeneralPage receives it
    // empty as well.
    if (managers.updates->canCheckForUpdates()) {
        // A QPointer, not a raw pointer, so a window outliving the update controller makes the
        // callback do nothing instead of reaching a destroyed object.
        QPointer<UpdateController> updates(managers.updates.get());
        parts.onCheckForUpdates = [updates] {
            if (updates)
                updates->checkAfresh();
        };
    }
    // Passed as a function, so the icon is made only when a window is built; SettingsView uses an
    // empty QIcon when this is unset.
    parts.icon = &ProgramIcon::icon;
    parts.shortVersion = ProgramIdentity::shortVersion();
    parts.buildNumber = ProgramIdentity::buildNumber();
    return std::make_unique<SettingsWindowController>(std::move(parts));
}
