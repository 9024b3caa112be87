// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every Plasma session of the end-to-end tests starts with, on X11 or
// on Wayland: the bus starts Plasma's own services, the program's icon and
// desktop entry are installed where Plasma looks, the session's environment,
// and kded (the StatusNotifierWatcher) once the window manager is up. Plasma
// is too big for CI: the tests skip where it is not installed.

#include "PanelHosts.h"
#include "StandingOut.h"
#include "WithServices.h"

#include "support/BlobSizes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include <iostream>
#include <utility>
#include <vector>

// The Plasma that is installed: its programs carry its major version.
struct PlasmaGeneration {
    QString version;
    QString kded;
    QString sycoca;

    static PlasmaGeneration installed()
    {
        if (!QStandardPaths::findExecutable(QStringLiteral("kded6")).isEmpty())
            return {QStringLiteral("6"), QStringLiteral("kded6"), QStringLiteral("kbuildsycoca6")};
        return {QStringLiteral("5"), QStringLiteral("kded5"), QStringLiteral("kbuildsycoca5")};
    }
};

class PlasmaSession : public WithServices<TestDesktop::Tray::None> {
protected:
    // The window manager's program, which the test starts itself.
    virtual QString windowManager() const = 0;
    // "x11" or "wayland".
    virtual QString sessionType() const = 0;
    // The services of the system's that the bus starts, by file name.
    virtual QStringList systemServices() const { return {QStringLiteral("org.kde.*.service")}; }

    QStringList moreTools() const override
    {
        return {QStringLiteral("plasmashell"),
                windowManager(),
                m_generation.kded,
                m_generation.sycoca,
                QStringLiteral("import"),
                QStringLiteral("xprop"),
                QStringLiteral("dbus-monitor"),
                QStringLiteral("dbus-update-activation-environment"),
                QStringLiteral("gdbus")};
    }

    void SetUp() override
    {
        // The bus starts Plasma's own services as a session's does, but not
        // dunst, which also offers to be the notification server.
        const QString services = m_services.filePath(QStringLiteral("share/dbus-1/services"));
        QDir().mkpath(services);
        const QDir system(QStringLiteral("/usr/share/dbus-1/services"));
        for (const QString& file : system.entryList(systemServices(), QDir::Files))
            QFile::link(system.filePath(file), services + QLatin1Char('/') + file);
        // The program's icon and desktop entry as a package installs them:
        // Plasma finds a notification's icon and name through them.
        const QString share = m_services.filePath(QStringLiteral("share"));
        for (const auto& [from, to] :
             {std::pair{QStringLiteral("icons/com.morrowfen.Kelvane.svg"),
                        QStringLiteral("icons/hicolor/scalable/apps/com.morrowfen.Kelvane.svg")},
              std::pair{QStringLiteral("com.morrowfen.Kelvane.desktop"),
                        QStringLiteral("applications/com.morrowfen.Kelvane.desktop")}}) {
            QDir().mkpath(QFileInfo(share + QLatin1Char('/') + to).path());
            QFile::link(QStringLiteral(E2E_PACKAGING_DIR "/") + from, share + QLatin1Char('/') + to);
        }
        // The entry's program on PATH: the desktop portal takes the entry
        // for the program's only when it finds the program.
        const QString bin = m_services.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        QFile::link(QStringLiteral(KELVANE_PROGRAM), bin + QStringLiteral("/kelvane"));
        m_installed = {bin, share};
        WithServices::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A Plasma session's own environment, which its services (and the
        // program) see; software GL, as under Xvfb there is no other.
        m_plasma = m_desktop->environment();
        m_plasma.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("KDE"));
        m_plasma.insert(QStringLiteral("KDE_FULL_SESSION"), QStringLiteral("true"));
        m_plasma.insert(QStringLiteral("KDE_SESSION_VERSION"), m_generation.version);
        m_plasma.insert(QStringLiteral("XDG_SESSION_TYPE"), sessionType());
        m_plasma.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
        // startplasma 6 names Plasma's own menu: without it kbuildsycoca6
        // knows no application, and Plasma finds no notification's desktop
        // entry, so its banner has no icon in its header.
        if (m_generation.version == QLatin1String("6"))
            m_plasma.insert(QStringLiteral("XDG_MENU_PREFIX"), QStringLiteral("plasma-"));
        // kwin manages the windows and plasmashell shows the notifications.
        m_desktop->killService(QStringLiteral("dunst"));
        m_desktop->killService(QStringLiteral("openbox"));
        ASSERT_TRUE(updateActivationEnvironment());
        ASSERT_EQ(runToEnd(m_generation.sycoca, {}, std::chrono::seconds(120)), 0)
            << m_generation.sycoca.toStdString() << " failed";
    }

    void TearDown() override
    {
        if (HasFailure() && m_desktop) {
            for (const char* piece : {"kwin", "kded", "plasmashell"}) {
                QFile log(m_desktop->path(QStringLiteral("logs/%1.log").arg(QLatin1String(piece))));
                if (log.open(QIODevice::ReadOnly))
                    std::cerr << "--- " << piece << "'s log, its end ---\n"
                              << log.readAll().right(3000).toStdString() << "\n";
            }
        }
        m_program.reset();
        m_shell.reset();
        m_kded.reset();
        m_kwin.reset();
        WithServices::TearDown();
    }

    // The session's environment as the services the bus starts see it.
    bool updateActivationEnvironment() const
    {
        return runToEnd(QStringLiteral("dbus-update-activation-environment"), {QStringLiteral("--all")},
                        std::chrono::seconds(20))
            == 0;
    }

    // kded, once the window manager is up; false when its watcher does not come.
    bool startKded()
    {
        m_kded = startPiece(QStringLiteral("kded"), m_generation.kded, {});
        return platform::test::waitUntil(
            [&] { return m_desktop->busNameOwned(QStringLiteral("org.kde.StatusNotifierWatcher")); },
            std::chrono::seconds(60));
    }

    std::unique_ptr<DesktopProcess> startPiece(const QString& name, const QString& program,
                                               const QStringList& arguments) const
    {
        return std::make_unique<DesktopProcess>(program, arguments, m_plasma,
                                                m_desktop->path(QStringLiteral("logs/%1.log").arg(name)));
    }

    std::optional<int> runToEnd(const QString& program, const QStringList& arguments,
                                std::chrono::milliseconds timeout) const
    {
        return startPiece(program, program, arguments)->waitForExit(timeout);
    }

    // The panel along the bottom edge, in root coordinates.
    virtual QRect panelArea() const = 0;

    // The program's icon in the panel's tray, in root coordinates: on Breeze's
    // light panel the default picture's white dots are the only small pixels
    // of the panel lighter than it, or nearly white. Wherever the tray lies
    // along the panel (a bare Plasma 5 packs it to the left, beside the task
    // manager). Empty when it does not show in time.
    QRect waitForIcon(std::chrono::milliseconds timeout = std::chrono::seconds(30))
    {
        QRect icon;
        platform::test::waitUntil(
            [&] {
                if (!itemRegisteredWithWatcher(*m_desktop))
                    return false;
                const QRect panel = panelArea();
                // From the screen, as the translucent panel shows over the desktop.
                m_panelShot = m_screen->capture(QStringLiteral("root"), m_desktop->path(QStringLiteral("screen.png")))
                                  .copy(panel);
                if (panel.isEmpty() || m_panelShot.isNull())
                    return false;
                m_panelColor = StandingOut::background(m_panelShot);
                // Nearly white on a panel too light to be 0.2 below it
                // (Plasma 6's, on its Wayland session).
                const double lighter = std::min(StandingOut::luminance(m_panelColor) + 0.2, 0.95);
                const QRect lit = dotCluster(platform::test::blobs(
                    m_panelShot, [&](const QColor& pixel) { return StandingOut::luminance(pixel.rgba()) > lighter; }));
                // Wider than a few cells: the panel itself, still drawing in.
                if (lit.width() < 4 || lit.height() < 4 || lit.width() > 3 * m_panelShot.height())
                    return false;
                // The rim lies to the right of and below the lit pixels.
                m_iconInPanel = lit.adjusted(0, 0, 2, 2) & m_panelShot.rect();
                icon = m_iconInPanel.translated(panel.topLeft());
                return true;
            },
            timeout);
        return icon;
    }

    // The digits' dots among the lit blobs: the most small blobs lying close
    // together. A window's icon in the task manager lights a larger area.
    static QRect dotCluster(const std::vector<QRect>& blobs)
    {
        constexpr int largestDot = 6;
        constexpr int gap = 4;
        constexpr int fewestDots = 6;
        struct Cluster {
            QRect box;
            int dots = 0;
        };
        std::vector<Cluster> clusters;
        for (const QRect& blob : blobs) {
            if (blob.width() > largestDot || blob.height() > largestDot)
                continue;
            Cluster joined{blob, 1};
            // Joining may bring the cluster near one passed over before.
            for (bool merged = true; merged;) {
                merged = false;
                for (auto it = clusters.begin(); it != clusters.end(); ++it) {
                    if (it->box.adjusted(-gap, -gap, gap, gap).intersects(joined.box)) {
                        joined = {joined.box | it->box, joined.dots + it->dots};
                        clusters.erase(it);
                        merged = true;
                        break;
                    }
                }
            }
            clusters.push_back(joined);
        }
        const auto most = std::max_element(clusters.cbegin(), clusters.cend(),
                                           [](const Cluster& a, const Cluster& b) { return a.dots < b.dots; });
        return most == clusters.cend() || most->dots < fewestDots ? QRect() : most->box;
    }

    double iconContrast() const { return StandingOut::contrast(m_panelShot, m_iconInPanel, m_panelColor); }

    // The whole screen, for the eye, under screens/<folder>/<name>.png.
    void shoot(const QString& folder, const QString& name) const
    {
        QDir().mkpath(QStringLiteral(E2E_OUTPUT_DIR "/") + folder);
        m_desktop->run(QStringLiteral("import"),
                       {QStringLiteral("-window"), QStringLiteral("root"),
                        QStringLiteral(E2E_OUTPUT_DIR "/%1/%2.png").arg(folder, name)});
    }

    QTemporaryDir m_services;
    QProcessEnvironment m_plasma;
    const PlasmaGeneration m_generation = PlasmaGeneration::installed();
    std::unique_ptr<DesktopProcess> m_kwin;
    std::unique_ptr<DesktopProcess> m_kded;
    std::unique_ptr<DesktopProcess> m_shell;
    QImage m_panelShot;
    QRgb m_panelColor = 0;
    QRect m_iconInPanel;
};
