// SPDX-License-Identifier: GPL-3.0-or-later
#include "KWinWindows.h"

#include "support/WaitUntil.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>

#include <algorithm>

namespace {

// Bus name of KWin, the target of the load, run and unload calls below.
const QString kwin = QStringLiteral("org.kde.KWin");

// Hands the list back over the bus: KWin writes what a script prints only to its log.
// Plasma 5's KWin names the list clientList and shows no client geometry.
constexpr auto script = R"(const list = workspace.windowList ? workspace.windowList() : workspace.clientList();
const windows = [];
for (let i = 0; i < list.length; ++i) {
    const w = list[i];
    const g = w.frameGeometry;
    const c = w.clientGeometry || g;
    windows.push({pid: w.pid, resourceClass: w.resourceClass, caption: w.caption,
        x: g.x, y: g.y, width: g.width, height: g.height, cx: c.x, cy: c.y, cwidth: c.width, cheight: c.height, keepAbove: w.keepAbove, keepBelow: w.keepBelow,
        skipTaskbar: w.skipTaskbar, onAllDesktops: w.onAllDesktops, noBorder: w.noBorder, dock: w.dock,
        minimized: w.minimized, desktopWindow: w.desktopWindow});
}
callDBus("%1", "/windows", "org.kelvane.Test", "windows", JSON.stringify(windows));
)";

// Takes the script's call.
class WindowsReceiver final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kelvane.Test")

public:
    // Stays empty until the script calls back; kwinWindows polls it to tell whether KWin answered.
    std::optional<QString> json;

public Q_SLOTS:
    // The slot the script's callDBus reaches at /windows. It keeps the JSON array text unparsed.
    void windows(const QString& list) { json = list; }
};

// Turns one object of the script's array into a KWinWindow. A missing key falls back to
// QJsonValue's default (0, empty or false). Coordinates arrive as doubles and are rounded, e.g.
// 10.5 becomes 11. The script sends the frame as the client rectangle when KWin gives no client
// geometry, and then decorated() is false.
KWinWindow windowFrom(const QJsonObject& object)
{
    KWinWindow window;
    window.pid = object.value(QStringLiteral("pid")).toInteger();
    window.resourceClass = object.value(QStringLiteral("resourceClass")).toString();
    window.caption = object.value(QStringLiteral("caption")).toString();
    window.frame = QRect(qRound(object.value(QStringLiteral("x")).toDouble()),
                         qRound(object.value(QStringLiteral("y")).toDouble()),
                         qRound(object.value(QStringLiteral("width")).toDouble()),
                         qRound(object.value(QStringLiteral("height")).toDouble()));
    window.client = QRect(qRound(object.value(QStringLiteral("cx")).toDouble()),
                          qRound(object.value(QStringLiteral("cy")).toDouble()),
                          qRound(object.value(QStringLiteral("cwidth")).toDouble()),
                          qRound(object.value(QStringLiteral("cheight")).toDouble()));
    window.keepAbove = object.value(QStringLiteral("keepAbove")).toBool();
    window.keepBelow = object.value(QStringLiteral("keepBelow")).toBool();
    window.skipTaskbar = object.value(QStringLiteral("skipTaskbar")).toBool();
    window.onAllDesktops = object.value(QStringLiteral("onAllDesktops")).toBool();
    window.noBorder = object.value(QStringLiteral("noBorder")).toBool();
    window.dock = object.value(QStringLiteral("dock")).toBool();
    window.minimized = object.value(QStringLiteral("minimized")).toBool();
    // The script's desktopWindow key fills the field named desktop.
    window.desktop = object.value(QStringLiteral("desktopWindow")).toBool();
    return window;
}

} // namespace

std::optional<QList<KWinWindow>> kwinWindows(const TestDesktop& desktop)
{
    // Each call gets its own script name and file, e.g. the second call loads "kelvane-windows-2".
    static int runs = 0;
    const QString name = QStringLiteral("kelvane-windows-%1").arg(++runs);
    QDBusConnection bus = desktop.bus();
    WindowsReceiver receiver;
    // The receiver is registered on the desktop's bus, whose unique name goes into the script as
    // its callDBus target, so the script's call lands in the receiver's slot.
    if (!bus.registerObject(QStringLiteral("/windows"), &receiver, QDBusConnection::ExportAllSlots))
        return std::nullopt;
    const QString path = desktop.path(name + QStringLiteral(".js"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QString::fromLatin1(script).arg(bus.baseService()).toUtf8()) < 0)
        return std::nullopt;
    file.close();

    // loadScript answers with the script's id. An invalid reply or a negative id skips running the
    // script, and the function returns none.
    const QDBusReply<int> loaded = bus.call(QDBusMessage::createMethodCall(kwin, QStringLiteral("/Scripting"),
                                                                           QStringLiteral("org.kde.kwin.Scripting"),
                                                                           QStringLiteral("loadScript"))
                                            << path << name);
    bool answered = false;
    if (loaded.isValid() && loaded.value() >= 0) {
        // Plasma 5's KWin puts the script at /<id>.
        const auto run = [&](const QString& objectPath) {
            // The path's %1 is filled with the id, e.g. id 3 gives /Scripting/Script3, or /3 in
            // the fallback. The run counts as successful only on a reply message.
            return bus.call(QDBusMessage::createMethodCall(kwin, objectPath.arg(loaded.value()),
                                                           QStringLiteral("org.kde.kwin.Script"),
                                                           QStringLiteral("run")))
                       .type()
                == QDBusMessage::ReplyMessage;
        };
        // The fallback's result is not checked. Only the slot firing in the wait below counts as
        // an answer.
        if (!run(QStringLiteral("/Scripting/Script%1")))
            run(QStringLiteral("/%1"));
        answered = platform::test::waitUntil([&] { return receiver.json.has_value(); }, std::chrono::seconds(10));
        // The script is unloaded by name whether or not it answered.
        bus.call(QDBusMessage::createMethodCall(kwin, QStringLiteral("/Scripting"),
                                                QStringLiteral("org.kde.kwin.Scripting"),
                                                QStringLiteral("unloadScript"))
                 << name);
    }
    // Unregistered before the stack-held receiver goes out of scope.
    bus.unregisterObject(QStringLiteral("/windows"));
    if (!answered)
        return std::nullopt;
    QList<KWinWindow> windows;
    // Text that is not a JSON array yields an empty array, so the result is an empty list rather
    // than none.
    for (const QJsonValue& value : QJsonDocument::fromJson(receiver.json->toUtf8()).array())
        windows << windowFrom(value.toObject());
    return windows;
}

// Scans a grid 40 px inside the screen's edges in 20 px steps, row by row from the top. The first
// point that no counting window covers is returned, so the topmost row wins, then the leftmost
// point. For a 0,0 1920x1080 screen the candidates start at (40,40), then (60,40), with x below
// 1879 and y below 1039.
std::optional<QPoint> bareDesktopPoint(const QList<KWinWindow>& windows, const QRect& screen)
{
    // Near the top left first, where a user clicks on the desktop, clear of
    // the screen's edges.
    constexpr int margin = 40;
    constexpr int step = 20;
    const auto covers = [&](const KWinWindow& window, QPoint point) {
        // Minimised windows, the desktop's own window and any window whose frame is exactly the
        // screen do not count as covering a point.
        return !window.minimized && !window.desktop && window.frame != screen && window.frame.contains(point);
    };
    for (int y = screen.top() + margin; y < screen.bottom() - margin; y += step) {
        for (int x = screen.left() + margin; x < screen.right() - margin; x += step) {
            const QPoint point(x, y);
            if (std::none_of(windows.cbegin(), windows.cend(),
                             [&](const KWinWindow& window) { return covers(window, point); }))
                return point;
        }
    }
    // None when every grid point lies in some counting window.
    return std::nullopt;
}

// Lists only these six flags, in this fixed order. Dock and desktop are not shown.
QString kwinWindowText(const KWinWindow& window)
{
    QStringList flags;
    for (const auto& [set, flag] :
         {std::pair{window.keepAbove, "above"}, std::pair{window.keepBelow, "below"},
          std::pair{window.skipTaskbar, "off-taskbar"}, std::pair{window.onAllDesktops, "all-desktops"},
          std::pair{window.noBorder, "no-border"}, std::pair{window.minimized, "minimized"}})
        if (set)
            flags << QLatin1String(flag);
    // For example: kelvane "Timer" 100,50 300x40 above off-taskbar.
    return QStringLiteral("%1 \"%2\" %3,%4 %5x%6 %7")
        .arg(window.resourceClass, window.caption)
        .arg(window.frame.x())
        .arg(window.frame.y())
        .arg(window.frame.width())
        .arg(window.frame.height())
        .arg(flags.join(QLatin1Char(' ')));
}

#include "KWinWindows.moc"
