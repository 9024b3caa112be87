// SPDX-License-Identifier: GPL-3.0-or-later
#include "widget-extension/host/WidgetCompositionRoot.h"

#include "widget-extension/host/DBusAppConnection.h"
#include "widget-extension/host/WidgetHost.h"

#include "TimerCoreKit/appgroup/AppGroup.h"
#include "TimerCoreKit/store/SharedDefaultsKeys.h"

#include "PlatformKit/dbus/DBusNotifier.h"
#include "PlatformKit/session/AutostartEntry.h"
#include "PlatformKit/window/ScreenWatch.h"

#include <QApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {

// The installed program by name, so an entry survives an upgrade that moves
// it; else this very binary.
QString installedOr(const QString& name, const QString& fallback)
{
    // findExecutable searches the executable search path. When the program is found there, the
    // entry keeps its bare name; otherwise it uses this binary's absolute path.
    return QStandardPaths::findExecutable(name).isEmpty() ? fallback : name;
}

platform::AutostartEntry autostartEntry()
{
    // Built fresh on every call from the fixed ID, the display name and the command chosen above.
    return platform::AutostartEntry(QString::fromLatin1(WidgetCompositionRoot::autostartID), u"Kelvane Widgets"_s,
                                    installedOr(u"kelvane-widget"_s, QCoreApplication::applicationFilePath()));
}

std::unique_ptr<AppConnection> appConnection()
{
    // Two fallbacks for the D-Bus connection: start the main program detached, or open a URL
    // through the desktop services. When they are used is decided inside DBusAppConnection.
    DBusAppConnection::Fallbacks fallbacks{
        .startProgram = [] { QProcess::startDetached(u"kelvane"_s, {}); },
        .openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); },
    };
    return std::make_unique<DBusAppConnection>(QString::fromLatin1(WidgetCompositionRoot::appServiceName),
                                               QString::fromLatin1(WidgetCompositionRoot::appObjectPath),
                                               std::move(fallbacks));
}

} // namespace

WidgetCompositionRoot::WidgetCompositionRoot(QApplication& app)
    : m_app(app)
    , m_notifier(std::make_unique<platform::DBusNotifier>())
{
    // Without this, the process would end as soon as the last widget window hid or closed.
    // Quitting is instead done through parts.quit.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(u"Kelvane Widgets"_s);
    QGuiApplication::setDesktopFileName(u"com.morrowfen.Kelvane.Widgets"_s);

    // Real backends for the host. The notifier pointer is owned by m_notifier, so the host must
    // not outlive it.
    WidgetHostParts parts;
    parts.defaults = &AppGroup::userDefaults();
    parts.notifier = m_notifier.get();
    parts.clock = platform::Date::now;
    parts.makeOneShotTimer = [] { return std::make_unique<platform::QtOneShotTimer>(); };
    parts.app = appConnection();
    parts.configurationPath = WidgetPlacement::configurationPath();
    // The entry is rebuilt on every call, then written when the widgets should start at login and
    // removed when they should not.
    parts.setLaunchAtLogin = [](bool enabled) {
        const platform::AutostartEntry entry = autostartEntry();
        if (enabled)
            entry.write();
        else
            entry.remove();
    };
    parts.availableGeometry = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Falls back to a fixed rectangle when there is no primary screen.
        return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    };
    parts.screens = [] {
        QList<QRect> areas;
        for (const QScreen* screen : QGuiApplication::screens())
            areas.append(screen->availableGeometry());
        return areas;
    };
    parts.quit = [] { QCoreApplication::quit(); };
    m_host = std::make_unique<WidgetHost>(std::move(parts));
    // The watch is parented to the host, so it is deleted with the host. Each screen change calls
    // screensChanged.
    QObject::connect(new platform::ScreenWatch(m_host.get()), &platform::ScreenWatch::changed, m_host.get(),
                     &WidgetHost::screensChanged);
}

WidgetCompositionRoot::~WidgetCompositionRoot()
{
    // The host is destroyed here, so it and its notifier observation are gone before the notifier
    // it refers to is released, whatever order the members are declared in.
    m_host.reset();
}

int WidgetCompositionRoot::run()
{
    // Widgets are placed and the reload observation registered before the event loop starts.
    m_host->start();
    return m_app.exec();
}
