// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/app/TrayProgram.h"

#include "Kelvane/system/NullSystemManagers.h"

#include "PlatformKit/dbus/NullDesktopNotifications.h"

namespace {

// Returns the given part, or a new `Null` of the stated type when it is empty, so every reference
// later taken from the result can be dereferenced.
template <typename T, typename Null>
std::unique_ptr<T> orNull(std::unique_ptr<T> part)
{
    return part ? std::move(part) : std::make_unique<Null>();
}

// Calls `factory` with `inputs` only when it is set; an unset factory and a factory that returns
// null both end with the `Null` object.
template <typename T, typename Null, typename... Inputs>
std::unique_ptr<T> build(const std::function<std::unique_ptr<T>(Inputs&...)>& factory, Inputs&... inputs)
{
    return orNull<T, Null>(factory ? factory(inputs...) : nullptr);
}

// In the order the program has always made them: what the model's sessions
// play through exists before them.
SystemManagers managersFrom(ProgramParts& parts)
{
    SystemManagers managers;
    // Each part is moved out of `parts`, so after this call those members of `parts` are left
    // empty.
    managers.sleepPrevention
        = orNull<SleepPreventionManager, NullSleepPreventionManager>(std::move(parts.sleepPrevention));
    managers.sounds = orNull<SoundManager, NullSoundManager>(std::move(parts.sounds));
    // The desktop notifications, real or `Null`, are always wrapped in a `NotificationManager`.
    managers.notifications = std::make_unique<NotificationManager>(
        orNull<platform::DesktopNotifications, platform::NullDesktopNotifications>(std::move(parts.notifications)));
    managers.tickSounds = std::make_unique<TickSoundGenerator>(std::move(parts.audioOutput));
    managers.focus = orNull<FocusStatusManager, NullFocusStatusManager>(std::move(parts.focus));
    managers.updates = orNull<UpdateController, NullUpdateController>(std::move(parts.updates));
    managers.hotkeys = orNull<HotkeyManager, NullHotkeyManager>(std::move(parts.hotkeys));
    // Either the supplied factory is kept, or it is replaced by one that hands out a new
    // `NullLaunchAtLoginManager` on every call.
    managers.makeLaunchAtLogin = parts.makeLaunchAtLogin ? std::move(parts.makeLaunchAtLogin) : [] {
        return std::unique_ptr<LaunchAtLoginManager>(std::make_unique<NullLaunchAtLoginManager>());
    };
    return managers;
}

} // namespace

// Members are initialised in their order of declaration in the header. The focus gate's lambda
// reads `m_model`, which is assigned only in the body, so the gate must not be asked anything
// before then.
TrayProgram::TrayProgram(ProgramParts parts)
    : m_defaults(*parts.defaults)
    , m_managers(managersFrom(parts))
    , m_focusGate([this] { return m_model->settings().respectFocusMode(); }, *m_managers.focus)
    , m_sessionSounds(*m_managers.sounds, m_focusGate)
    , m_widgetReloads(std::make_unique<WidgetReloadRequests>(*parts.notifier, m_defaults, parts.makeOneShotTimer))
{
    // Falls back to `platform::bootTimeSeconds`. The model, the tray and the reactions all get
    // this same clock, so the elapsed times they measure agree.
    const platform::ElapsedClock monotonic
        = parts.monotonicSeconds ? std::move(parts.monotonicSeconds) : &platform::bootTimeSeconds;
    // The model keeps pointers to `m_defaults`, `m_sessionSounds` and the widget reloads. All of
    // them are declared before `m_model`, so they are destroyed after it.
    m_model = std::make_unique<AppModel>(AppModel::Parts{
        .defaults = &m_defaults,
        .ticker = std::move(parts.ticker),
        .makeOneShotTimer = parts.makeOneShotTimer,
        .clock = parts.clock,
        .monotonicSeconds = monotonic,
        .sessionSounds = &m_sessionSounds,
        .onWidgetRefresh = [reloads = m_widgetReloads.get()] { reloads->reload(); },
    });
    // Built before `m_commands`, which keeps a reference to it.
    m_customDurationPrompt
        = orNull<CustomDurationPrompt, NullCustomDurationPrompt>(std::move(parts.customDurationPrompt));
    m_settingsWindow = build<SettingsWindowOpener, NullSettingsWindow>(parts.settingsWindow, *m_model, m_managers);
    m_floatingPanel = build<FloatingPanelSwitch, NullFloatingPanel>(parts.floatingPanel, *m_model);
    // `makeOneShotTimer` is called here without a check, so it must be set; its timer becomes the
    // performer's drain retry.
    m_commands = std::make_unique<TimerCommandPerformer>(*m_model, m_defaults, *parts.notifier, *m_settingsWindow,
                                                         *m_customDurationPrompt, parts.makeOneShotTimer());
    // The popover is built from `m_commands`, so the tray can only come after the performer.
    m_tray = std::make_unique<StatusItemController>(
        StatusItemController::Parts{
            .clock = parts.clock,
            .monotonicSeconds = monotonic,
            .makeOneShotTimer = parts.makeOneShotTimer,
            .statusItem = std::move(parts.statusItem),
            .popover = build<PopoverHost, NullPopover>(parts.popover, *m_model, *m_commands),
            .clickHint = std::move(parts.clickHint),
            .quit = std::move(parts.quit),
        },
        *m_model, *m_commands, *m_managers.updates);
    // Follows the settings only once the model that holds them exists.
    m_widgetReloads->follow(m_model->settings());
    // Built last, because it reaches the model, the managers, the gate, the floating panel and the
    // commands.
    m_reactions = std::make_unique<SystemReactions>(*m_model, m_managers, m_focusGate, *m_floatingPanel, *m_commands,
                                                    monotonic);
}

// Members go in reverse order of declaration: the reactions and the tray first, and the managers
// and defaults last.
TrayProgram::~TrayProgram() = default;
