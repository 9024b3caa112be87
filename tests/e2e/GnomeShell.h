// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// GNOME Shell as a test reads and drives it: through the methods it answers
// any caller in unsafe mode (Eval, Screenshot) on the session's bus. Its
// pointer and keyboard are virtual devices of its own, so input needs no X
// server; its windows, bar and notifications are read from its JavaScript.

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonValue>
#include <QList>
#include <QPoint>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The environment tools/gnome48-session gives the programs it starts, read
// from the file KELVANE_GNOME48_SESSION names; empty outside one.
QProcessEnvironment gnomeSessionEnvironment();

class GnomeShell {
public:
    static constexpr int primaryButton = 1;
    static constexpr int middleButton = 2;

    explicit GnomeShell(const QString& busAddress);
    ~GnomeShell();
    GnomeShell(const GnomeShell&) = delete;
    GnomeShell& operator=(const GnomeShell&) = delete;

    QDBusConnection bus() const { return m_bus; }

    // The value of a JavaScript expression, as the shell turns it into a
    // string; none when it throws.
    std::optional<QString> eval(const QString& script) const;
    // A JSON value the expression gives (the expression is wrapped in
    // JSON.stringify).
    QJsonValue json(const QString& expression) const;

    QImage screenshot(const QString& path) const;

    // The shell's own pointer and keyboard, made once for the session.
    bool makeInput() const;
    // Presses within the shell's double-click time of the last click count
    // with it: AppIndicator 46 then sent Activate for each press of a double
    // click that followed a middle click, opening the controls and closing
    // them at once. Each click waits that time out first.
    bool click(QPoint at, int button, int count = 1) const;
    bool key(uint keyval) const;
    // Holds the modifier keys down while typing `keyval`.
    bool chord(const QList<uint>& modifiers, uint keyval) const;

    // The statusArea key and the area, in screen pixels, of each
    // AppIndicator icon the top bar shows.
    QList<std::pair<QString, QRect>> indicators() const;
    // The program's icon: the one the bar shows; none until the extension
    // shows it, or while it shows more than one.
    std::optional<std::pair<QString, QRect>> indicator() const;
    bool menuOpen(const QString& key) const;
    // The entries of the icon's menu as the shell shows them (opened), and
    // whether each takes a click.
    QList<std::pair<QString, bool>> menuEntries(const QString& key) const;

    // The AppIndicator extension off and on, as the Extensions app turns it.
    bool setIndicatorsEnabled(bool enabled) const;
    // The lock screen up and gone again, as the shell's session mode changes
    // for it (the extension, with no entry for that mode, goes with it).
    bool setLocked(bool locked) const;

    // The titles of the windows of process `pid` the shell shows.
    QStringList windowTitles(qint64 pid) const;

    // What the shell makes of each window of process `pid`.
    struct Window {
        QString title;
        QRect frame;
        bool above = false;
        bool below = false;
        bool everyWorkspace = false;
        bool skipTaskbar = false;
        bool decorated = false;
    };
    QList<Window> windows(qint64 pid) const;
    // The frame of the window titled `title`; none until the shell has
    // placed it.
    std::optional<QRect> frameOf(const QString& title) const;
    // The process of the focused window; 0 with none.
    qint64 focusedPid() const;
    // The process whose window takes a click at `point`; 0 for the shell's
    // own (the bar, the desktop).
    qint64 pidAt(QPoint point) const;
    // The windows the overview shows, by title.
    QStringList overviewWindows() const;
    // The titles of the sources of the banners and of the notification list.
    QStringList notificationTitles() const;

private:
    QDBusConnection m_bus;
    mutable QElapsedTimer m_lastClick;
};
