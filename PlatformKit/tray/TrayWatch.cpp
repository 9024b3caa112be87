// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/tray/TrayWatch.h"

#include "PlatformKit/core/Logging.h"
#include "PlatformKit/tray/TrayHostQuirks.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QFile>
#include <QGuiApplication>

#include <QCoreApplication>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The well-known bus name whose current owner, a unique connection name, is what
// TrayPresence::notifierWatcher holds; an empty owner means no watcher.
const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString hostNamePrefixes[]
    = {QStringLiteral("org.kde.StatusNotifierHost-"), QStringLiteral("org.freedesktop.StatusNotifierHost-")};

// True for a name beginning with either host prefix, the org.kde one or the org.freedesktop one;
// what follows the prefix is not looked at.
bool isHostName(const QString& name)
{
    return std::any_of(std::begin(hostNamePrefixes), std::end(hostNamePrefixes),
                       [&](const QString& prefix) { return name.startsWith(prefix); });
}
// Without XFixes: often enough that a panel started after the program takes
// its icon at once to a user's eye; each look is one round trip to the server.
constexpr int xembedPollMs = 1000;

// Returns Qt's own X connection when the application runs on X11, else null, and writes the screen
// number taken from $DISPLAY: ":1.2" gives 2, while ":0" or an unset DISPLAY leaves 0.
xcb_connection_t* xcbConnection(int* screen)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return nullptr;
    // Qt's connection is to the default screen of $DISPLAY.
    *screen = 0;
    if (const char* display = std::getenv("DISPLAY")) {
        // Only a dot after the colon is a screen part, so in "host.lan:0" the dot comes before the
        // colon and the screen stays 0.
        if (const char* dot = std::strrchr(display, '.'); dot && std::strchr(display, ':') < dot)
            *screen = std::atoi(dot + 1);
    }
    return x11->connection();
}

} // namespace

// For example, a watcher from kded6 with no host name on the bus is not hosted, so the item goes
// to an XEmbed tray if one owns the selection. With gnome-shell as the last watcher and that
// watcher gone, an XEmbed owner still gives the strip.
TrayRoad trayRoad(const TrayPresence& presence, const QString& lastWatcherProgram)
{
    // A watcher that runs apart counts only once a host name is on the bus; any other watcher is
    // taken as its own host.
    const bool hosted = !notifierWatcherStandsApart(presence.notifierWatcherProgram) || presence.notifierHostNamed;
    if (!presence.notifierWatcher.isEmpty() && hosted)
        return TrayRoad::Notifier;
    // GNOME Shell's XEmbed tray is the AppIndicator extension's own: Qt puts
    // a tray icon made in the moment it stands alone on the bus as an item
    // of its own (it found a watcher first), which the extension's scan of
    // the bus shows as a second icon once it is back.
    if (presence.xembedOwner && !trayHostQuirks(lastWatcherProgram).xembedTrayGoesWithWatcher)
        return TrayRoad::XEmbed;
    return TrayRoad::Strip;
}

bool notifierWatcherStandsApart(const QString& watcherProgram)
{
    return trayHostQuirks(watcherProgram).watcherStandsApart;
}

bool notifierHostPassesRightClick(const QString& watcherProgram)
{
    return trayHostQuirks(watcherProgram).passesRightClick;
}

// The bus and X watches are set up first, and the current state is read last into m_presence
// without a changed() signal.
TrayWatch::TrayWatch(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    // Without a bus connection the watcher fields stay empty and hostNamed() is false, so only the
    // XEmbed road or the strip can be chosen.
    if (m_bus.isConnected()) {
        m_watcher = new QDBusServiceWatcher(watcherName, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString&, const QString&, const QString& owner) {
                    TrayPresence now = m_presence;
                    now.notifierWatcher = owner;
                    now.notifierWatcherProgram = programOf(owner);
                    update(now);
                });
        // Hosts come and go under names of their own; the bus says when.
        m_bus.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
                      SLOT(nameOwnerChanged(QString, QString, QString)));
    }
    int screen = 0;
    m_x = xcbConnection(&screen);
    if (m_x) {
        // The XEmbed tray manager owns this per-screen selection, e.g. _NET_SYSTEM_TRAY_S0 for
        // screen 0.
        const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen);
        // If the reply fails, m_trayAtom stays 0 and xembedTrayOwner() reports no tray for the
        // watch's whole life.
        if (auto* atom
            = xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, uint16_t(name.size()), name.constData()), nullptr)) {
            m_trayAtom = atom->atom;
            std::free(atom);
        }
        // Falls back to asking for the owner once a second when XFixes selection events cannot be
        // had.
        if (!watchSelectionOwner()) {
            m_poll.setInterval(xembedPollMs);
            connect(&m_poll, &QTimer::timeout, this, [this] {
                TrayPresence now = m_presence;
                now.xembedOwner = xembedTrayOwner();
                update(now);
            });
            m_poll.start();
        }
    }
    m_presence.notifierWatcher = watcherOwner();
    m_presence.notifierWatcherProgram = programOf(m_presence.notifierWatcher);
    m_presence.notifierHostNamed = hostNamed();
    m_presence.xembedOwner = xembedTrayOwner();
}

TrayWatch::~TrayWatch()
{
    // m_xfixesEvent is set only on the path that installed the filter, so this removes only what
    // was added.
    if (m_xfixesEvent)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

// Asks the server for a notify event on the tray selection whenever it gets an owner, its owner
// window is destroyed or the owner's client closes. Returns false when there is no atom, no XFixes
// or an error, which leaves the caller polling.
bool TrayWatch::watchSelectionOwner()
{
    if (!m_trayAtom)
        return false;
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(m_x, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present)
        return false;
    // A client must tell the server its version before its first request;
    // Qt has on this connection, but saying it again costs nothing.
    std::free(xcb_xfixes_query_version_reply(
        m_x, xcb_xfixes_query_version(m_x, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root;
    xcb_void_cookie_t selected = xcb_xfixes_select_selection_input_checked(
        m_x, root, m_trayAtom,
        XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
            | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // The checked request makes its error show up here rather than as an event in Qt's queue.
    if (xcb_generic_error_t* error = xcb_request_check(m_x, selected)) {
        std::free(error);
        return false;
    }
    // XFixes event codes count from this base, so its selection notify is base plus
    // XCB_XFIXES_SELECTION_NOTIFY.
    m_xfixesEvent = xfixes->first_event;
    QCoreApplication::instance()->installNativeEventFilter(this);
    return true;
}

bool TrayWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type marks an event sent by another client; masking it off matches
    // those too.
    if ((event->response_type & 0x7f) != m_xfixesEvent + XCB_XFIXES_SELECTION_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != m_trayAtom)
        return false;
    TrayPresence now = m_presence;
    // Any subtype but set-owner means the owner window was destroyed or its client closed, so the
    // tray reads as none.
    now.xembedOwner = notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER ? notify->owner : XCB_NONE;
    update(now);
    // Qt watches selections of its own (the clipboard); this one is ours.
    return false;
}

// Only host names matter. The bus is asked again rather than going by the new owner, since one
// host leaving may still leave another host name registered.
void TrayWatch::nameOwnerChanged(const QString& name, const QString&, const QString&)
{
    if (!isHostName(name))
        return;
    TrayPresence now = m_presence;
    now.notifierHostNamed = hostNamed();
    update(now);
}

bool TrayWatch::hostNamed() const
{
    if (!m_bus.isConnected())
        return false;
    // A blocking call that lists every name on the bus.
    const QStringList names = m_bus.interface()->registeredServiceNames().value();
    return std::any_of(names.cbegin(), names.cend(), isHostName);
}

// Emits changed() only when a field differs, so the once-a-second poll reporting the same owner
// stays quiet.
void TrayWatch::update(const TrayPresence& now)
{
    if (now == m_presence)
        return;
    qCDebug(lcTray) << "tray watcher" << now.notifierWatcher << now.notifierWatcherProgram << "host named"
                    << now.notifierHostNamed << "xembed" << now.xembedOwner;
    m_presence = now;
    Q_EMIT changed();
}

// Maps an owner to its process's short command name through /proc/<pid>/comm, e.g. "kded6";
// trimmed() drops the file's trailing newline. It is empty for an empty owner or an unreadable
// file.
QString TrayWatch::programOf(const QString& owner) const
{
    if (owner.isEmpty())
        return {};
    QFile comm(QStringLiteral("/proc/%1/comm").arg(m_bus.interface()->servicePid(owner).value()));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
}

QString TrayWatch::watcherOwner() const
{
    if (!m_bus.isConnected())
        return {};
    const auto owner = m_bus.interface()->serviceOwner(watcherName);
    // An invalid reply, as when no one owns the name, reads as no watcher.
    return owner.isValid() ? owner.value() : QString();
}

// One round trip per call; it returns XCB_NONE without a connection or atom, or when the reply
// fails.
uint32_t TrayWatch::xembedTrayOwner() const
{
    if (!m_x || !m_trayAtom)
        return XCB_NONE;
    xcb_get_selection_owner_reply_t* owner
        = xcb_get_selection_owner_reply(m_x, xcb_get_selection_owner(m_x, m_trayAtom), nullptr);
    const uint32_t window = owner ? owner->owner : XCB_NONE;
    std::free(owner);
    return window;
}

} // namespace platform
