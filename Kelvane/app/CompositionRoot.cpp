// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/app/CompositionRoot.h"

#include "Kelvane/app/AppStartup.h"
#include "Kelvane/app/LaunchArguments.h"
#include "Kelvane/app/TrayProgram.h"
#include "Kelvane/app/WindowAppID.h"
#include "Kelvane/floating/FloatingDisplayController.h"
#include "Kelvane/popover/PopoverFrame.h"
#include "Kelvane/settingswindow/SettingsWindowFactory.h"
#include "Kelvane/status/ClickHintView.h"
#include "Kelvane/status/CustomDurationDialog.h"
#include "Kelvane/status/StripPlace.h"
#include "Kelvane/system/AutostartLaunchAtLoginManager.h"
#include "Kelvane/system/DesktopHotkeyManager.h"
#include "Kelvane/system/DoNotDisturbFocusStatusManager.h"
#include "Kelvane/system/InhibitingSleepPreventionManager.h"
#include "Kelvane/system/StorageProblemNotice.h"
#include "Kelvane/system/ThemeSoundManager.h"
#include "Kelvane/update/UpdateControllerFactory.h"

#include "shared-ui/identity/ProgramIcon.h"

#include "TimerCoreKit/appgroup/AppGroup.h"
#include "TimerCoreKit/engine/DispatchCountdownTicker.h"
#include "TimerCoreKit/store/SharedDefaultsKeys.h"

#include "PlatformKit/audio/AudioOutputSink.h"
#include "PlatformKit/audio/EventSoundPlayer.h"
#include "PlatformKit/dbus/DBusNotifier.h"
#include "PlatformKit/dbus/SingleInstance.h"
#include "PlatformKit/input/PointerPressWatch.h"
#include "PlatformKit/power/DesktopSleepInhibitors.h"
#include "PlatformKit/session/DesktopDoNotDisturbSources.h"
#include "PlatformKit/tray/StatusItem.h"
#include "PlatformKit/window/ActiveWindowWatch.h"
#include "PlatformKit/window/SessionKind.h"

#include <QApplication>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

namespace {

// Big enough for a notification server's icon on a doubled-up screen; the
// server scales it down.
constexpr int notificationPictureSize = 128;

// One of the program's modules, found from the program's own folder.
QString modulePath(QStringView name)
{
    // KELVANE_MODULE_DIR is a string-literal macro joined to the slashes at compile time, so the
    // result is the binary's folder, then the module folder, then the name.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/" KELVANE_MODULE_DIR "/") + name.toString();
}

// findExecutable searches the PATH; when no kelvane is found there, the entry runs this binary's
// absolute path instead.
std::unique_ptr<LaunchAtLoginManager> makeLaunchAtLogin()
{
    // The installed program by name, so the entry survives an upgrade that
    // moves it; else this very binary.
    const QString command = QStandardPaths::findExecutable(QStringLiteral("kelvane")).isEmpty()
        ? QCoreApplication::applicationFilePath()
        : QStringLiteral("kelvane");
    // The autostart entry is keyed by the application ID and shown with the name Kelvane.
    return std::make_unique<AutostartLaunchAtLoginManager>(platform::AutostartEntry(
        QString::fromLatin1(CompositionRoot::applicationID), QStringLiteral("Kelvane"), command));
}

// The session's popups close by what it shows of the user's presses.
PopupClosing popupClosing(const platform::SessionWays& session)
{
    // Each watcher is passed as a function that starts a watch when called and gives back an
    // opaque shared_ptr<void> handle for it.
    return PopupClosing(session,
                        {.xPresses = [](std::function<void()> pressed) -> std::shared_ptr<void> {
                             return platform::watchPointerPresses(std::move(pressed));
                         },
                         .activeWindow = [](std::function<void()> changed) -> std::shared_ptr<void> {
                             return platform::watchActiveWindowChanges(std::move(changed));
                         }});
}

// Services the program uses once, such as the notifications, the ticker, the status item and the
// managers, are made here. Things it makes later or more than once (audio outputs, one-shot
// timers, launch-at-login, the windows) are passed as functions. The whole set then goes to
// TrayProgram.
std::unique_ptr<RunningProgram> makeProgram(platform::UserDefaults& defaults, const AppBackends& backends)
{
    // The session kind picks the ways the other parts use: panel darkness, the shortcut route and
    // whether the compositor places windows.
    const platform::SessionWays& session = platform::sessionWays(backends.session);
    ProgramParts parts;
    // Only a pointer: the store stays the caller's, and it must outlive the program.
    parts.defaults = &defaults;
    // The backends keep ownership of the notifier, so they must outlive the program that holds
    // this raw pointer.
    parts.notifier = backends.notifier.get();
    parts.notifications = backends.makeDesktopNotifications();
    parts.audioOutput = backends.makeAudioOutput;
    parts.ticker = backends.makeTicker();
    parts.makeOneShotTimer = backends.makeOneShotTimer;
    parts.clock = backends.now;
    parts.monotonicSeconds = platform::bootTimeSeconds;
    parts.statusItem = platform::makeStatusItem(stripPlaceStore(defaults), session.darkPanel);
    parts.updates = update::makeUpdateController(defaults, backends.now); // none without a feed address
    parts.sounds = std::make_unique<ThemeSoundManager>(
        platform::makeThemeSoundPlayer(modulePath(u"kelvane-event-sounds.so")), &QApplication::beep);
    // The shortcut route is captured by value, so each registration goes through the route picked
    // for this session.
    parts.hotkeys = std::make_unique<DesktopHotkeyManager>(
        [road = session.shortcuts](const QList<platform::Shortcut>& shortcuts, platform::ShortcutActivated activated) {
            return platform::watchGlobalShortcuts(road, shortcuts, std::move(activated));
        });
    parts.sleepPrevention = std::make_unique<InhibitingSleepPreventionManager>(platform::desktopSleepInhibitors());
    parts.focus = std::make_unique<DoNotDisturbFocusStatusManager>(
        platform::desktopDoNotDisturbSources(modulePath(u"kelvane-gnome-settings.so")));
    parts.makeLaunchAtLogin = makeLaunchAtLogin;
    parts.customDurationPrompt = std::make_unique<CustomDurationDialogPrompt>();
    // One closing rule is shared by the click hint and by every popover the factory below makes,
    // so they all close in response to the same things.
    const PopupClosing closing = popupClosing(session);
    parts.clickHint = std::make_unique<ClickHintPopup>(closing);
    parts.popover = [closing](AppModel& model, TimerCommandPerformer& commands) {
        return std::make_unique<PopoverFrame>(PopoverModel::of(model, commands), closing);
    };
    parts.settingsWindow
        = [audio = backends.makeAudioOutput, timers = backends.makeOneShotTimer](
              AppModel& model, SystemManagers& managers) { return makeSettingsWindow(model, managers, audio, timers); };
    // The store is captured by reference, so every floating panel this factory makes relies on it
    // staying alive.
    parts.floatingPanel = [&defaults, makeOneShotTimer = backends.makeOneShotTimer,
                           compositorPlacesWindows = session.compositorPlacesWindows](AppModel& model) {
        return std::make_unique<FloatingDisplayController>(model.engine(), model.settings(), model.animationPlayer(),
                                                           model.pomodoro(), model.customSession(), defaults,
                                                           makeOneShotTimer, compositorPlacesWindows);
    };
    return std::make_unique<TrayProgram>(std::move(parts));
}

} // namespace

// m_startup's program factory reads m_backends, so m_backends must be initialised first. That
// factory runs only when launch builds the program, not during construction.
CompositionRoot::CompositionRoot(QApplication& app)
    : m_app(app)
    , m_backends(realBackends())
    , m_startup(std::make_unique<AppStartup>([]() -> platform::UserDefaults& { return AppGroup::userDefaults(); },
                                             [this](platform::UserDefaults& defaults) {
                                                 // Made when the program is built, once the store is
                                                 // known: the storage-problem notice gets its own
                                                 // notification service, kept on the root beside the
                                                 // program.
                                                 m_storageNotifications = m_backends.makeDesktopNotifications();
                                                 m_storageNotice = std::make_unique<StorageProblemNotice>(
                                                     defaults, *m_storageNotifications);
                                                 return makeProgram(defaults, m_backends);
                                             },
                                             m_backends.now))
    , m_singleInstance(std::make_unique<platform::SingleInstance>(QString::fromLatin1(applicationID),
                                                                  QString::fromLatin1(objectPath)))
{
    // No window at start, and closing the last one (settings, the floating
    // panel) leaves the program in the tray.
    QApplication::setQuitOnLastWindowClosed(false);
    // The desktop file name below is derived from this name, so it has to be set first.
    QApplication::setApplicationName(QStringLiteral("Kelvane"));
    QGuiApplication::setDesktopFileName(
        windowAppID(QString::fromLatin1(applicationID), QApplication::applicationName()));
}

CompositionRoot::~CompositionRoot() = default;

AppBackends CompositionRoot::realBackends()
{
    return AppBackends{
        .notifier = std::make_shared<platform::DBusNotifier>(),
        .makeDesktopNotifications =
            [] {
                // Each call gives a new notification service on the session bus; the icon is
                // passed as a function that renders it at 128 pixels.
                return std::make_unique<platform::FreedesktopNotifications>(
                    QDBusConnection::sessionBus(), platform::FreedesktopNotifications::defaultPatience,
                    [] { return ProgramIcon::picture(notificationPictureSize); });
            },
        .makeAudioOutput = platform::systemAudioOutput(modulePath(u"kelvane-audio.so")),
        .makeTicker = [] { return std::make_shared<DispatchCountdownTicker>(); },
        .makeOneShotTimer = [] { return std::make_unique<platform::QtOneShotTimer>(); },
        .now = platform::Date::now,
        // Decided once the application exists, which knows its platform.
        .session = platform::currentSessionKind(),
    };
}

int CompositionRoot::run()
{
    // mid(1) drops the program's own path. The links are gathered before the claim, so a copy that
    // loses can forward them to the running one.
    const QList<QUrl> links = linksFromArguments(QApplication::arguments().mid(1));
    // The handlers are set before claim, so a copy that becomes the owner has them in place from
    // the start.
    m_singleInstance->setOnOpen([this](const QList<QUrl>& urls) { m_startup->openUrls(urls); });
    m_singleInstance->setOnActivate([this] { m_startup->activate(); });

    // Forwarded means another copy took the links, so this one ends successfully; the three
    // failure roles print why and exit with failure.
    switch (m_singleInstance->claim(links)) {
    case platform::SingleInstance::Role::Forwarded:
        return EXIT_SUCCESS;
    case platform::SingleInstance::Role::OwnerNotAnswering:
        std::fprintf(stderr, "kelvane: another copy is running but did not answer\n");
        return EXIT_FAILURE;
    case platform::SingleInstance::Role::Unreachable:
        std::fprintf(stderr, "kelvane: another copy is running but cannot be reached without a session bus\n");
        return EXIT_FAILURE;
    case platform::SingleInstance::Role::NoLock:
        // Two copies would write one store, and nothing else would tell.
        std::fprintf(stderr, "kelvane: no session bus, and no lock file to keep a second copy out: %s\n",
                     qPrintable(m_singleInstance->lockProblem()));
        return EXIT_FAILURE;
    // Only these two roles go on to run the program.
    case platform::SingleInstance::Role::Primary:
    case platform::SingleInstance::Role::Alone:
        break;
    }
    // launch comes first because a link accepted before there is a program is lost, though it
    // still holds off the next one.
    m_startup->launch();
    m_startup->openUrls(links);
    // The event loop's exit code becomes the process's exit code.
    return m_app.exec();
}
