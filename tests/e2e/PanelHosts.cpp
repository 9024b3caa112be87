// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelHosts.h"

#include "support/WaitUntil.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace std::chrono_literals;
using Edge = PanelHost::Edge;
using Shade = PanelHost::Shade;

namespace {

// The panels' colours the tray picture must stand out on.
QString hex(Shade shade)
{
    // Light gets the light grey and Dark the dark one; both strings begin with '#', which
    // startTrayer strips before passing the colour on.
    return shade == Shade::Light ? QStringLiteral("#ededed") : QStringLiteral("#262626");
}

// Returns false when the file cannot be opened or the write reports -1; any other written count
// counts as success.
bool write(const QString& file, const QString& text)
{
    // Creates the parent folders first, so the open below works in a fresh desktop directory; a
    // failure here surfaces as the open failing.
    QDir().mkpath(QFileInfo(file).path());
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(text.toUtf8()) >= 0;
}

// Used both to launch the daemon here and as one of xfce4-panel's tools in panelHosts().
const QString xfconfd = QStringLiteral("/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd");

// Writes the panel channel as xfconf XML, starts xfconfd and waits up to 10 s for it to own
// org.xfce.Xfconf before starting the panel, so the panel reads the settings written here; empty
// on success.
QString startXfce(TestDesktop& desktop, Edge edge, Shade shade)
{
    // The same double fills red, green and blue of background-rgba, so the panel is grey with
    // alpha 1; dark-mode is "true" only for Dark.
    const QString level = shade == Shade::Light ? QStringLiteral("0.929") : QStringLiteral("0.149");
    // %1 and %2 are filled first, then the two-argument arg fills every %3 with the level and %4
    // with the dark-mode flag; for Bottom and Dark this gives p=10, size 30, rgba
    // 0.149,0.149,0.149,1 and dark-mode true.
    const QString config = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="dark-mode" type="bool" value="%4"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=%1;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="%2"/>
      <property name="background-style" type="uint" value="1"/>
      <property name="background-rgba" type="array">
        <value type="double" value="%3"/><value type="double" value="%3"/><value type="double" value="%3"/><value type="double" value="1"/>
      </property>
      <property name="plugin-ids" type="array"><value type="int" value="1"/></property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
)")
                               .arg(edge == Edge::Top ? 6 : 10)
                               .arg(panelHeight)
                               .arg(level, shade == Shade::Dark ? QStringLiteral("true") : QStringLiteral("false"));
    // On a failed write the panel is never started and the reason goes back to startPanel.
    if (!write(desktop.path(QStringLiteral("config/xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml")), config))
        return QStringLiteral("cannot write the panel's settings");
    // The panel reads its settings from xfconfd, which the bus would start.
    desktop.launch(QStringLiteral("xfconfd"), xfconfd, {});
    if (!platform::test::waitUntil([&] { return desktop.busNameOwned(QStringLiteral("org.xfce.Xfconf")); }, 10s))
        return QStringLiteral("xfconfd did not start");
    // Only the launch happens here; startPanel checks whether the tray was taken.
    desktop.launch(QStringLiteral("panel"), QStringLiteral("xfce4-panel"), {});
    return {};
}

// Writes panel.conf and starts lxqt-panel; for Top and Light the panel gets position=Top,
// panelSize=30, background #ededed and black font, so the font always contrasts with the
// background.
QString startLxqt(TestDesktop& desktop, Edge edge, Shade shade)
{
    // Both trays, as LXQt's own default panel has them.
    const QString config
        = QStringLiteral(R"([General]
__userfile__=true
panels=panel1

[panel1]
plugins=statusnotifier,tray
position=%1
panelSize=%2
iconSize=22
background-color=%3
font-color=%4
opacity=100

[statusnotifier]
alignment=Right
type=statusnotifier

[tray]
type=tray
)")
              .arg(edge == Edge::Top ? QStringLiteral("Top") : QStringLiteral("Bottom"))
              .arg(panelHeight)
              .arg(hex(shade), shade == Shade::Light ? QStringLiteral("#000000") : QStringLiteral("#ffffff"));
    if (!write(desktop.path(QStringLiteral("config/lxqt/panel.conf")), config))
        return QStringLiteral("cannot write the panel's settings");
    desktop.launch(QStringLiteral("panel"), QStringLiteral("lxqt-panel"), {});
    return {};
}

// The path is kept because it is also passed to tint2 with -c; panel_items = S leaves only the
// systray on the panel.
QString startTint2(TestDesktop& desktop, Edge edge, Shade shade)
{
    const QString file = desktop.path(QStringLiteral("config/tint2/test.tint2rc"));
    // Both %1 markers take hex(shade), so background and border share the colour; Bottom and Dark
    // give "background_color = #262626 100", "panel_size = 100% 30" and "panel_position = bottom
    // center horizontal".
    const QString config = QStringLiteral(R"(rounded = 0
border_width = 0
background_color = %1 100
border_color = %1 0

panel_items = S
panel_size = 100% %2
panel_margin = 0 0
panel_padding = 2 0 2
panel_position = %3 center horizontal
panel_background_id = 1
wm_menu = 0
panel_dock = 0
strut_policy = follow_size
systray_padding = 4 2 4
systray_background_id = 0
systray_icon_size = 24
systray_sort = ascending
)")
                               .arg(hex(shade))
                               .arg(panelHeight)
                               .arg(edge == Edge::Top ? QStringLiteral("top") : QStringLiteral("bottom"));
    if (!write(file, config))
        return QStringLiteral("cannot write the panel's settings");
    desktop.launch(QStringLiteral("panel"), QStringLiteral("tint2"), {QStringLiteral("-c"), file});
    return {};
}

// The file goes under the profile folder "e2e", the same name passed to lxpanel with --profile
// below, which is how this settings file is tied to the launch.
QString startLxpanel(TestDesktop& desktop, Edge edge, Shade shade)
{
    const QString config = QStringLiteral(R"(Global {
  edge=%1
  align=left
  margin=0
  widthtype=percent
  width=100
  height=%2
  transparent=1
  tintcolor=%3
  alpha=255
  setdocktype=1
  setpartialstrut=1
  autohide=0
  usefontcolor=0
  background=0
  iconsize=24
}
Plugin {
  type=tray
}
)")
                               .arg(edge == Edge::Top ? QStringLiteral("top") : QStringLiteral("bottom"))
                               .arg(panelHeight)
                               .arg(hex(shade));
    if (!write(desktop.path(QStringLiteral("config/lxpanel/e2e/panels/panel")), config))
        return QStringLiteral("cannot write the panel's settings");
    desktop.launch(QStringLiteral("panel"), QStringLiteral("lxpanel"),
                   {QStringLiteral("--profile"), QStringLiteral("e2e")});
    return {};
}

// Everything is passed as arguments, so no file is written and this start cannot fail before
// launching; the tint for Dark becomes "0x262626".
QString startTrayer(TestDesktop& desktop, Edge edge, Shade shade)
{
    desktop.launch(QStringLiteral("panel"), QStringLiteral("trayer"),
                   {QStringLiteral("--edge"), edge == Edge::Top ? QStringLiteral("top") : QStringLiteral("bottom"),
                    QStringLiteral("--align"), QStringLiteral("right"), QStringLiteral("--widthtype"),
                    QStringLiteral("request"), QStringLiteral("--height"), QString::number(panelHeight),
                    QStringLiteral("--SetDockType"), QStringLiteral("true"), QStringLiteral("--transparent"),
                    QStringLiteral("true"), QStringLiteral("--alpha"), QStringLiteral("0"), QStringLiteral("--tint"),
                    QStringLiteral("0x") + hex(shade).mid(1)});
    return {};
}

} // namespace

// Built once on first call as a function-local static; each entry gives program, statusNotifier,
// windowClass, tools and start in that order, and only xfce4-panel and lxqt-panel are
// StatusNotifierItem hosts.
const QList<PanelHost>& panelHosts()
{
    static const QList<PanelHost> hosts{
        {QStringLiteral("xfce4-panel"),
         true,
         QStringLiteral("xfce4-panel"),
         {QStringLiteral("xfce4-panel"), xfconfd},
         startXfce},
        {QStringLiteral("lxqt-panel"), true, QStringLiteral("lxqt-panel"), {QStringLiteral("lxqt-panel")}, startLxqt},
        {QStringLiteral("tint2"), false, QStringLiteral("tint2"), {QStringLiteral("tint2")}, startTint2},
        {QStringLiteral("lxpanel"), false, QStringLiteral("lxpanel"), {QStringLiteral("lxpanel")}, startLxpanel},
        {QStringLiteral("trayer"), false, QStringLiteral("trayer"), {QStringLiteral("trayer")}, startTrayer},
    };
    return hosts;
}

// A start failure is returned unchanged; otherwise readiness is polled for up to 15 s.
QString startPanel(TestDesktop& desktop, const PanelHost& host, Edge edge, Shade shade)
{
    if (const QString failure = host.start(desktop, edge, shade); !failure.isEmpty())
        return failure;
    const bool ready = platform::test::waitUntil(
        [&] {
            // StatusNotifierItem hosts are ready once the watcher's bus name is owned, XEmbed
            // hosts once the _NET_SYSTEM_TRAY_S0 selection has an owner.
            return host.statusNotifier ? desktop.busNameOwned(QStringLiteral("org.kde.StatusNotifierWatcher"))
                                       : desktop.hasSelectionOwner("_NET_SYSTEM_TRAY_S0");
        },
        15s);
    // For example "tint2 did not take the tray" when the selection never gets an owner.
    return ready ? QString() : host.program + QStringLiteral(" did not take the tray");
}

QStringList watcherItems(const QDBusConnection& bus)
{
    // Reads the watcher's RegisteredStatusNotifierItems property through
    // org.freedesktop.DBus.Properties.Get.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("org.kde.StatusNotifierWatcher") << QStringLiteral("RegisteredStatusNotifierItems");
    // Blocks for at most 5000 ms, so a missing or stuck watcher cannot hang the test.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    // An error reply, such as when no watcher owns the name, yields an empty list.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // The property arrives wrapped in a QDBusVariant, which must be unwrapped before converting to
    // a string list.
    return reply.arguments().first().value<QDBusVariant>().variant().toStringList();
}

QString watcherItemOwner(const QDBusConnection& bus, const QString& item)
{
    // Takes the text before the first '@', or the whole item when it has none;
    // ":1.42@/StatusNotifierItem" gives ":1.42".
    const QString name = item.section(QLatin1Char('@'), 0, 0);
    // Unique names start with ':' and are returned as they are; a well-known name is resolved to
    // its owner's unique name, so both forms compare equal against one connection.
    return name.startsWith(QLatin1Char(':')) ? name : bus.interface()->serviceOwner(name).value();
}

QStringList watcherItemsOf(const QDBusConnection& bus, const QString& owner)
{
    QStringList items = watcherItems(bus);
    // Each item costs one blocking lookup of its owner; items whose owner differs from `owner` are
    // dropped.
    items.removeIf([&](const QString& item) { return watcherItemOwner(bus, item) != owner; });
    return items;
}

bool itemRegisteredWithWatcher(const TestDesktop& desktop)
{
    // Any registered item counts, whichever program owns it.
    return !watcherItems(desktop.bus()).isEmpty();
}

QString waitForOwnWindow(const ScreenProbe& screen, const std::function<bool(const QRect&)>& wanted,
                         const QStringList& hosts, std::chrono::milliseconds timeout)
{
    QString found;
    platform::test::waitUntil(
        [&] {
            // Windows are checked in the order programWindows() returns them, and the first one
            // passing all tests wins.
            for (const QString& window : screen.programWindows()) {
                const auto state = screen.state(window);
                // An empty `hosts` skips the containment check; otherwise windows inside a host's
                // window, such as a tray icon, are excluded.
                if (state && state->viewable && wanted(state->geometry)
                    && (hosts.isEmpty() || !screen.isInside(window, hosts))) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        timeout);
    // Stays empty when the timeout passes without a match.
    return found;
}

bool waitForHidden(const ScreenProbe& screen, const QString& window, std::chrono::milliseconds timeout)
{
    return platform::test::waitUntil(
        [&] {
            const auto state = screen.state(window);
            // A window whose state can no longer be read counts as hidden, just like one that is
            // unmapped.
            return !state || !state->viewable;
        },
        timeout);
}
