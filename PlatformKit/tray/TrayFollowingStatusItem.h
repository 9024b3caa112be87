// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/tray/StatusItem.h"
#include "PlatformKit/tray/StripStatusItem.h"
#include "PlatformKit/tray/TrayWatch.h"

#include <QTimer>

#include <functional>
#include <memory>

namespace platform {

// The item that follows the desktop's trays: on the bus where a
// StatusNotifierWatcher is, in the XEmbed tray where one is, in the strip
// otherwise, moving as trays come and go (a program started at login often
// comes up before the panel). A tray only takes over once it shows the icon:
// until then the strip stays, and comes back when a tray has not shown it
// within a few seconds, or stops showing it. What it shows and its menu
// carry over.
class TrayFollowingStatusItem final : public StatusItem {
    Q_OBJECT

public:
    // Builds the item for a road; the strip's place store goes with it.
    using Factory = std::function<std::unique_ptr<StatusItem>(TrayRoad, const TrayPresence&)>;

    // How long a tray has to show the icon before the strip shows instead.
    static constexpr int trayShowsWithinMs = 4000;

    // `sessionPanelDark`: the session's own panel is dark (GNOME Shell's bar).
    TrayFollowingStatusItem(std::unique_ptr<TrayWatch> watch, Factory factory, bool sessionPanelDark = false,
                            QObject* parent = nullptr);
    ~TrayFollowingStatusItem() override;

    Shape shape() const override { return shown().shape(); }
    std::optional<int> cellPixels() const override { return shown().cellPixels(); }
    QRect anchorRect() const override { return shown().anchorRect(); }
    std::optional<PanelShade> panelShade() const override;
    ClickScheme clickScheme() const override;
    void refreshMenu() override;

    TrayRoad road() const { return m_road; }
    // Whether the strip shows, beside a tray that does not show the icon.
    bool showsStrip() const { return m_strip != nullptr; }

protected:
    void showImages(const QList<QImage>& images) override;
    void showToolTip(const QString& text) override;

private:
    // What the user sees, for telling what changed.
    struct Look {
        bool strip = false;
        // Which tray item, counted as they are built.
        int tray = 0;
        Shape shape = Shape::SquareCell;
        std::optional<int> cellPixels;
        QRect anchor;
        std::optional<PanelShade> shade;
    };

    const StatusItem& shown() const { return m_strip ? *m_strip : *m_tray; }
    Look look() const;
    void follow();
    void trayNotShown();
    std::unique_ptr<StatusItem> build(TrayRoad road);
    // Drops the strip where the tray shows the icon, keeps it otherwise, and
    // tells what the user now sees differently.
    void arrange();

    std::unique_ptr<TrayWatch> m_watch;
    Factory m_factory;
    TrayRoad m_road = TrayRoad::Strip;
    bool m_sessionPanelDark = false;
    TrayPresence m_presence;
    // The program of the last watcher seen.
    QString m_lastWatcherProgram;
    // None on the strip's road.
    std::unique_ptr<StatusItem> m_tray;
    // The watcher's program the bus item was built for.
    QString m_builtFor;
    // The bus item while it has no watcher, and the program it was built for.
    struct Parked {
        std::unique_ptr<StatusItem> item;
        QString watcherProgram;
    } m_parked;
    int m_traysBuilt = 0;
    // None while the tray shows the icon, and in the moments a tray has to show it.
    std::unique_ptr<StatusItem> m_strip;
    QTimer m_trayDeadline;
    // As last told.
    Look m_look;
};

} // namespace platform
