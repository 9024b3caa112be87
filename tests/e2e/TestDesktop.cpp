// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestDesktop.h"

#include "support/PrivateBusConfig.h"
#include "support/WaitUntil.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

#include <sys/stat.h>

using namespace std::chrono_literals;
using platform::test::waitUntil;

namespace {

QStringList toolsFor(TestDesktop::Tray tray)
{
    QStringList tools{QStringLiteral("Xvfb"),  QStringLiteral("dbus-daemon"), QStringLiteral("openbox"),
                      QStringLiteral("dunst"), QStringLiteral("xdotool"),     QStringLiteral("xwininfo")};
    if (tray == TestDesktop::Tray::XEmbedHost)
        tools << QStringLiteral("trayer");
    return tools;
}

// X.Org's dummy driver, as Debian installs it.
constexpr const char* dummyDriver = "/usr/lib/xorg/modules/drivers/dummy_drv.so";

} // namespace

// Lists what this desktop would need but cannot find: every executable named by `toolsFor` and
// `more`, plus Xorg and xrandr for two monitors. An empty list means all are present. The lookup
// uses this process's own PATH, not the desktop's environment, so an install's binDir added later
// plays no part here.
QStringList TestDesktop::missingTools(Tray tray, const QStringList& more, Monitors monitors)
{
    QStringList tools = toolsFor(tray) + more;
    if (monitors == Monitors::TwoSideBySide)
        tools << QStringLiteral("Xorg") << QStringLiteral("xrandr");
    QStringList missing;
    for (const QString& tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    }
    // The dummy driver is a file, not a program, so it is checked by path and reported under the
    // package name that provides it.
    if (monitors == Monitors::TwoSideBySide && !QFile::exists(QLatin1String(dummyDriver)))
        missing << QStringLiteral("xserver-xorg-video-dummy");
    return missing;
}

// The constructor never stops early with an exception: each failure is written to `m_failure` and
// the rest is skipped, so callers must check that string before using the desktop. The order is
// directories, then the environment, then the services, because every service inherits the
// environment as it stands when it is launched.
TestDesktop::TestDesktop(Tray tray, const Installed& installed, Monitors monitors)
{
    if (!m_root.isValid()) {
        m_failure = QStringLiteral("no temporary directory");
        return;
    }
    // The runtime directory gets mode 0700 because the XDG base directory rules expect
    // XDG_RUNTIME_DIR to be private to its owner, and some programs refuse it otherwise.
    for (const char* dir : {"home", "config", "data", "cache", "state", "runtime", "logs"})
        QDir().mkpath(path(QLatin1String(dir)));
    ::chmod(QFile::encodeName(path(QStringLiteral("runtime"))).constData(), 0700);

    m_environment = QProcessEnvironment::systemEnvironment();
    // These variables are dropped so that no started program can reach the real session's display,
    // bus, session manager or theme settings. Only what this desktop inserts below points
    // anywhere.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_CURRENT_DESKTOP",
                             "XDG_SESSION_TYPE", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "SESSION_MANAGER",
                             "XAUTHORITY", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE"})
        m_environment.remove(QLatin1String(name));
    // Every XDG directory lies under the temporary root, so the store under `config` (see
    // `storePath`) and any settings a program writes are thrown away with the root.
    m_environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("cache")));
    m_environment.insert(QStringLiteral("XDG_STATE_HOME"), path(QStringLiteral("state")));
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
    // WAYLAND_DISPLAY was removed, so Qt programs are pinned to X11 and reach the X server started
    // below.
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QString serviceDir;
    // With an install given, its data directory comes first in XDG_DATA_DIRS and its binaries
    // first on PATH. Its dbus-1/services directory is handed to the bus so names can be activated
    // from it. With no install, serviceDir stays empty.
    if (!installed.dataDir.isEmpty()) {
        m_environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                             installed.dataDir + QStringLiteral(":/usr/local/share:/usr/share"));
        m_environment.insert(QStringLiteral("PATH"),
                             installed.binDir + QLatin1Char(':') + m_environment.value(QStringLiteral("PATH")));
        serviceDir = installed.dataDir + QStringLiteral("/dbus-1/services");
    }

    // A failure that startServices already recorded is kept, because it says more than this
    // general message.
    if (!startServices(tray, serviceDir, monitors) && m_failure.isEmpty())
        m_failure = QStringLiteral("a desktop service did not start");
}

// The bus connection is closed first, then the services are destroyed one at a time from the back.
// The last one launched is torn down first and the X server, launched first, goes last.
TestDesktop::~TestDesktop()
{
    if (!m_busConnectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_busConnectionName);
    while (!m_services.empty())
        m_services.pop_back();
}

// Each service writes its output to logs/<name>.log. The returned reference points at the heap
// object held by the unique_ptr, so it stays valid when later launches grow `m_services`. It stops
// being valid only when that entry is erased.
DesktopProcess& TestDesktop::launch(const QString& name, const QString& program, const QStringList& arguments)
{
    m_services.emplace_back(name,
                            std::make_unique<DesktopProcess>(program, arguments, m_environment,
                                                             path(QStringLiteral("logs/%1.log").arg(name))));
    return *m_services.back().second;
}

bool TestDesktop::busNameOwned(const QString& name) const
{
    return bus().interface()->isServiceRegistered(name).value();
}

// Only the first entry with this name is affected. Its whole process group gets SIGKILL, and after
// a wait of up to five seconds the entry is erased. An unknown name does nothing. This lets a test
// replace a service, such as dunst, with one set up differently.
void TestDesktop::killService(const QString& name)
{
    for (auto it = m_services.begin(); it != m_services.end(); ++it) {
        if (it->first != name)
            continue;
        it->second->signalGroup(SIGKILL);
        it->second->waitForExit(5s);
        m_services.erase(it);
        return;
    }
}

// Readiness means dunst owns the well-known notification name on the bus. Calling this again after
// `killService` adds a new "dunst" entry.
bool TestDesktop::startNotificationServer()
{
    launch(QStringLiteral("dunst"), QStringLiteral("dunst"), {});
    if (!waitUntil([&] { return busNameOwned(QStringLiteral("org.freedesktop.Notifications")); }, 10s)) {
        m_failure = QStringLiteral("dunst did not take the notification service");
        return false;
    }
    return true;
}

// The PULSE variables are inserted into `m_environment` here, so only processes started after this
// call find the sound server. The old socket is removed first so a leftover file cannot pose as a
// running server.
bool TestDesktop::startSoundServer()
{
    const QString directory = path(QStringLiteral("runtime/pulse"));
    const QString socket = directory + QStringLiteral("/native");
    QDir().mkpath(directory);
    QFile::remove(socket);
    // No autospawn: a program that finds no server must not start one of its own.
    QFile config(path(QStringLiteral("pulse-client.conf")));
    if (!config.open(QIODevice::WriteOnly) || config.write("autospawn = no\n") < 0)
        return false;
    config.close();
    m_environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
    m_environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), directory);
    m_environment.insert(QStringLiteral("PULSE_STATE_PATH"), path(QStringLiteral("state/pulse")));
    m_environment.insert(QStringLiteral("PULSE_CLIENTCONFIG"), config.fileName());
    launch(QStringLiteral("pulseaudio"), QStringLiteral("pulseaudio"),
           {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--system=false"),
            QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
            QStringLiteral("--log-level=error"), QStringLiteral("--load=module-null-sink sink_name=test"),
            QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    // `run` yields a value only when pactl exits with 0, and pactl does that only once it has
    // connected to the server at PULSE_SERVER.
    if (!waitUntil([this] { return run(QStringLiteral("pactl"), {QStringLiteral("info")}).has_value(); }, 10s)) {
        m_failure = QStringLiteral("pulseaudio did not start");
        return false;
    }
    return true;
}

bool TestDesktop::startTrayHost()
{
    launch(QStringLiteral("trayer"), QStringLiteral("trayer"),
           {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
            QStringLiteral("--widthtype"), QStringLiteral("request"), QStringLiteral("--height"), QStringLiteral("24"),
            QStringLiteral("--SetDockType"), QStringLiteral("true")});
    // A tray host signals that it is ready by owning the _NET_SYSTEM_TRAY_S0 selection. XEmbed
    // icons can dock only from then on.
    if (!waitUntil([this] { return m_x->hasSelectionOwner("_NET_SYSTEM_TRAY_S0"); }, 10s)) {
        m_failure = QStringLiteral("trayer did not take the tray selection");
        return false;
    }
    return true;
}

bool TestDesktop::startNotifierWatcher()
{
    // The watcher is kept so that `watcherLines` can read what it prints.
    m_watcher = &launch(QStringLiteral("watcher"), QStringLiteral(E2E_WATCHER_PROGRAM), {});
    if (!waitUntil([&] { return busNameOwned(QStringLiteral("org.kde.StatusNotifierWatcher")); }, 10s)) {
        m_failure = QStringLiteral("the StatusNotifierWatcher did not start");
        return false;
    }
    return true;
}

// With -displayfd 1 the server picks a free display and writes its number to standard output once
// it is ready to accept clients. `readLine` returns that number, or nothing if the server stays
// silent until the timeout.
std::optional<QString> TestDesktop::startXServer(Monitors monitors)
{
    // The X server picks a free display and writes its number.
    if (monitors == Monitors::One) {
        return launch(QStringLiteral("xvfb"), QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp")})
            .readLine(10s);
    }
    // The virtual screen is 2560 by 800 so that two 1280 by 800 outputs fit side by side on the
    // dummy driver.
    QFile config(path(QStringLiteral("xorg.conf")));
    if (!config.open(QIODevice::WriteOnly)
        || config.write("Section \"Device\"\n  Identifier \"dummy\"\n  Driver \"dummy\"\n  VideoRam 65536\n"
                        "EndSection\n"
                        "Section \"Monitor\"\n  Identifier \"monitor\"\n  HorizSync 5.0 - 1000.0\n"
                        "  VertRefresh 5.0 - 200.0\nEndSection\n"
                        "Section \"Screen\"\n  Identifier \"screen\"\n  Device \"dummy\"\n  Monitor \"monitor\"\n"
                        "  DefaultDepth 24\n  SubSection \"Display\"\n    Depth 24\n    Virtual 2560 800\n"
                        "  EndSubSection\nEndSection\n")
            < 0)
        return std::nullopt;
    config.close();
    return launch(QStringLiteral("xorg"), QStringLiteral("Xorg"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-config"), config.fileName(),
                   QStringLiteral("-logfile"), path(QStringLiteral("logs/xorg-server.log")),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset"),
                   QStringLiteral("-quiet")})
        .readLine(20s);
}

// Plugging puts DUMMY1 at x 1280, right next to DUMMY0, which covers x 0 to 1279. Unplugging turns
// it off. The 1280x800 mode must already have been added to DUMMY1, as `startServices` does. The
// result is whether xrandr exited with 0.
bool TestDesktop::setRightMonitorPlugged(bool plugged) const
{
    const QStringList arguments = plugged
        ? QStringList{QStringLiteral("--output"), QStringLiteral("DUMMY1"), QStringLiteral("--mode"),
                      QStringLiteral("1280x800"), QStringLiteral("--pos"),  QStringLiteral("1280x0")}
        : QStringList{QStringLiteral("--output"), QStringLiteral("DUMMY1"), QStringLiteral("--off")};
    return run(QStringLiteral("xrandr"), arguments).has_value();
}

bool TestDesktop::startServices(Tray tray, const QString& serviceDir, Monitors monitors)
{
    const auto displayNumber = startXServer(monitors);
    if (!displayNumber) {
        m_failure = noXServer;
        return false;
    }
    // A number such as "3" becomes the display name ":3".
    const QString display = QLatin1Char(':') + *displayNumber;
    m_environment.insert(QStringLiteral("DISPLAY"), display);
    m_x = std::make_unique<XConnection>(display);
    if (!m_x->isConnected()) {
        m_failure = QStringLiteral("cannot connect to ") + display;
        return false;
    }
    // The three xrandr calls are joined by &&, so the first one that fails stops the rest. The
    // framebuffer is widened to 2560x800 before any output is placed in it.
    if (monitors == Monitors::TwoSideBySide
        && !(run(QStringLiteral("xrandr"),
                 {QStringLiteral("--fb"), QStringLiteral("2560x800"), QStringLiteral("--output"),
                  QStringLiteral("DUMMY0"), QStringLiteral("--mode"), QStringLiteral("1280x800"),
                  QStringLiteral("--pos"), QStringLiteral("0x0"), QStringLiteral("--primary")})
             && run(QStringLiteral("xrandr"),
                    {QStringLiteral("--addmode"), QStringLiteral("DUMMY1"), QStringLiteral("1280x800")})
             && setRightMonitorPlugged(true))) {
        m_failure = QStringLiteral("xrandr did not lay out two monitors");
        return false;
    }

    const QString configFile = path(QStringLiteral("bus.conf"));
    QFile config(configFile);
    // The bus listens in the private runtime directory, and `serviceDir` (possibly empty) gives it
    // the install's activatable services.
    const QString listen = QStringLiteral("unix:dir=") + path(QStringLiteral("runtime"));
    if (!config.open(QIODevice::WriteOnly)
        || config.write(platform::test::privateBusConfig(listen, serviceDir).toUtf8()) < 0)
        return false;
    config.close();
    DesktopProcess& busDaemon = launch(
        QStringLiteral("dbus"), QStringLiteral("dbus-daemon"),
        {QStringLiteral("--nofork"), QStringLiteral("--print-address"), QStringLiteral("--config-file=") + configFile});
    // `--print-address` makes dbus-daemon write its address as its first line, and that line also
    // shows the daemon is ready.
    const auto address = busDaemon.readLine(10s);
    if (!address || address->isEmpty()) {
        m_failure = QStringLiteral("dbus-daemon gave no address");
        return false;
    }
    m_busAddress = *address;
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    // A unique connection name keeps this desktop's bus apart from any other named connection in
    // the test process. The destructor uses the same name to disconnect.
    m_busConnectionName = QStringLiteral("e2e-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QDBusConnection::connectToBus(m_busAddress, m_busConnectionName).isConnected()) {
        m_failure = QStringLiteral("cannot connect to the private bus");
        return false;
    }

    launch(QStringLiteral("openbox"), QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    // The window manager is counted as running once it sets _NET_SUPPORTING_WM_CHECK on the root
    // window.
    if (!waitUntil([this] { return m_x->rootHasProperty("_NET_SUPPORTING_WM_CHECK"); }, 10s)) {
        m_failure = QStringLiteral("openbox did not start");
        return false;
    }

    if (!startNotificationServer())
        return false;

    switch (tray) {
    case Tray::None:
        break;
    case Tray::XEmbedHost:
        if (!startTrayHost())
            return false;
        break;
    case Tray::NotifierWatcher:
        if (!startNotifierWatcher())
            return false;
        break;
    }
    return true;
}

QDBusConnection TestDesktop::bus() const
{
    return QDBusConnection(m_busConnectionName);
}

// This path is under the directory given as XDG_CONFIG_HOME, so programs started here open this
// same file.
QString TestDesktop::storePath() const
{
    return path(QStringLiteral("config/group.com.morrowfen.Kelvane.sqlite"));
}

std::unique_ptr<DesktopProcess> TestDesktop::startProgram(const QStringList& arguments,
                                                          const QProcessEnvironment& extra) const
{
    return start(QStringLiteral(KELVANE_PROGRAM), arguments, extra);
}

// Keys in `extra` override the desktop's environment for this one process only. Every process
// started this way appends to logs/kelvane.log, so `programLog` shows the output of all of them.
std::unique_ptr<DesktopProcess> TestDesktop::start(const QString& program, const QStringList& arguments,
                                                   const QProcessEnvironment& extra) const
{
    QProcessEnvironment environment = m_environment;
    environment.insert(extra);
    return std::make_unique<DesktopProcess>(program, arguments, environment, path(QStringLiteral("logs/kelvane.log")));
}

// The log is read from the start on each call, and an unreadable log gives an empty string, so
// callers compare counts rather than positions.
QString TestDesktop::programLog() const
{
    QFile log(path(QStringLiteral("logs/kelvane.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}

// Standard error is thrown away. Nothing is returned on a timeout (after the process is killed),
// on a crash or on a non-zero exit. Otherwise standard output is decoded in the local encoding.
std::optional<QString> TestDesktop::run(const QString& tool, const QStringList& arguments,
                                        std::chrono::milliseconds timeout) const
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(tool, arguments);
    if (!process.waitForFinished(static_cast<int>(timeout.count()))) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Lines read so far are kept and all of them are returned each time. The call waits up to `wait`
// only while none have been collected. After that it takes only the lines already available.
// Without a watcher it returns the list as it stands.
QStringList TestDesktop::watcherLines(std::chrono::milliseconds wait)
{
    if (m_watcher) {
        while (const auto line = m_watcher->readLine(m_watcherLines.isEmpty() ? wait : 0ms))
            m_watcherLines << *line;
    }
    return m_watcherLines;
}
