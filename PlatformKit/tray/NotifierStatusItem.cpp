// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/tray/NotifierStatusItem.h"

#include "PlatformKit/core/Logging.h"
#include "PlatformKit/tray/DBusMenuExporter.h"
#include "PlatformKit/tray/NotifierTypes.h"
#include "PlatformKit/tray/ScreenPoint.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

// The item's object path; the menu exporter lives at the separate path below.
const QString itemPath = QStringLiteral("/StatusNotifierItem");
const QString menuObjectPath = QStringLiteral("/MenuBar");
// What hosts read as "no menu": they then ask for ContextMenu.
const QString noMenuPath = QStringLiteral("/NO_DBUSMENU");
const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString watcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");
// A watcher that does not answer within this is taken not to list the item.
constexpr int listingTimeoutMs = 2000;
// A watcher may list the item only after it answered, and not say so.
constexpr int listingSecondLookMs = 1000;

} // namespace

// Exports the item's properties and methods under the StatusNotifierItem interface. Most getters
// read from the NotifierStatusItem it refers to, but the icon pixmaps are kept here. That
// reference stays valid because the adaptor is a child of m_object, which the item owns.
class NotifierItemAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ empty)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QString IconName READ empty)
    Q_PROPERTY(platform::NotifierPixmapList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ empty)
    Q_PROPERTY(platform::NotifierPixmapList OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ empty)
    Q_PROPERTY(platform::NotifierPixmapList AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ empty)
    Q_PROPERTY(platform::NotifierToolTip ToolTip READ toolTip)

public:
    // Parenting to `object` ties the adaptor's life to it, and registerObject exports it through
    // ExportAdaptors.
    NotifierItemAdaptor(QObject& object, NotifierStatusItem& item)
        : QDBusAbstractAdaptor(&object)
        , m_item(item)
    {
    }

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return QCoreApplication::applicationName(); }
    QString title() const { return QCoreApplication::applicationName(); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString empty() const { return {}; }
    // Read at each property request, so it follows whether the menu is exported at that moment.
    QDBusObjectPath menu() const { return QDBusObjectPath(m_item.menuPath()); }
    bool itemIsMenu() const { return false; }
    NotifierPixmapList iconPixmap() const { return m_pixmaps; }
    NotifierPixmapList noPixmaps() const { return {}; }
    // The item's tooltip text goes in the third field and the other fields stay empty.
    NotifierToolTip toolTip() const { return {QString(), {}, m_item.toolTip(), QString()}; }

    void setPixmaps(NotifierPixmapList pixmaps)
    {
        m_pixmaps = std::move(pixmaps);
        // Hosts react to NewIcon by reading IconPixmap again, which now returns the new list.
        Q_EMIT NewIcon();
    }
    // The title is the program's name and never changes: telling of a new
    // one with every tooltip made hosts fetch it again each second.
    void toolTipChanged() { Q_EMIT NewToolTip(); }

public Q_SLOTS:
    // Each host request goes through clicked(), which records the position before it emits the
    // matching StatusItem signal.
    void Activate(int x, int y) { m_item.clicked({x, y}, &StatusItem::leftClicked); }
    void ContextMenu(int x, int y) { m_item.clicked({x, y}, &StatusItem::rightClicked); }
    void SecondaryActivate(int x, int y) { m_item.clicked({x, y}, &StatusItem::middleClicked); }
    void Scroll(int delta, const QString& orientation)
    {
        Q_UNUSED(delta);
        Q_UNUSED(orientation);
    }
    void ProvideXdgActivationToken(const QString& token) { Q_UNUSED(token); }

Q_SIGNALS:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    NotifierStatusItem& m_item;
    NotifierPixmapList m_pixmaps;
};

// The service name joins the process id with this object's address in hex, so two items in one
// process get different names. For example, pid 4321 and address 0x55d0 give
// org.kde.StatusNotifierItem-4321-55d0.
NotifierStatusItem::NotifierStatusItem(QDBusConnection bus, bool exportMenu, QObject* parent)
    : StatusItem(parent)
    , m_bus(std::move(bus))
    , m_serviceName(QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                        .arg(QCoreApplication::applicationPid())
                        .arg(reinterpret_cast<quintptr>(this), 0, 16))
    , m_object(std::make_unique<QObject>())
    , m_exportMenu(exportMenu)
{
    // Registered before the adaptor exists, so its properties can be marshalled at the first
    // request.
    registerNotifierTypes();
    m_adaptor = new NotifierItemAdaptor(*m_object, *this);
    // Without an exporter, menuPath() answers noMenuPath, and hosts ask for ContextMenu instead.
    if (m_exportMenu)
        m_menu = std::make_unique<DBusMenuExporter>(m_bus, menuObjectPath, [this] { return menuEntries(); });
    // The name before the object, and the object gone before the name: a
    // watcher that scans the bus as it starts (GNOME's AppIndicator
    // extension) takes an object it finds on a connection without an item's
    // name for an item of its own, and shows the icon twice once the item
    // registers under its name.
    if (!m_bus.registerService(m_serviceName)
        || !m_bus.registerObject(itemPath, m_object.get(), QDBusConnection::ExportAdaptors)) {
        // On failure, no watcher signals are connected and no registration is sent. m_listed stays
        // false, so isShown() reports false.
        qCWarning(lcTray) << "cannot put the tray item on the bus:" << m_bus.lastError().message();
        return;
    }
    // The watcher tells of items it lists and drops; ours among them or not,
    // its list is read again.
    for (const char* signal : {"StatusNotifierItemRegistered", "StatusNotifierItemUnregistered"}) {
        // Connected by name through the SLOT macro, which requires readListing to stay declared as
        // a slot.
        m_bus.connect(watcherService, watcherPath, watcherInterface, QLatin1String(signal), this, SLOT(readListing()));
    }
    registerWithWatcher();
}

NotifierStatusItem::~NotifierStatusItem()
{
    // The object goes first and the name after, the reverse of registration, as the comment above
    // the registration requires.
    m_bus.unregisterObject(itemPath);
    m_bus.unregisterService(m_serviceName);
}

// Clears both flags so that isShown() is false until the new watcher's list names the item.
// setListed emits shownChanged only if the item was listed. Returns true because the name and
// object are kept.
bool NotifierStatusItem::joinNewHost()
{
    m_registered = false;
    setListed(false);
    registerWithWatcher();
    return true;
}

void NotifierStatusItem::registerWithWatcher()
{
    QDBusMessage call = QDBusMessage::createMethodCall(watcherService, watcherPath, watcherInterface,
                                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << m_serviceName;
    // The call is asynchronous, so the constructor does not wait for the watcher. The call watcher
    // is parented to this item and deleted after its reply.
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* reply) {
        reply->deleteLater();
        // Any error reply, a timeout included, leaves the item not registered, and its listing is
        // then not read.
        m_registered = !reply->isError();
        if (!m_registered) {
            qCWarning(lcTray) << "the tray did not take the item:" << reply->error().message();
            return;
        }
        readListing();
        // The second read covers a watcher that adds the item to its list only after it has
        // answered.
        QTimer::singleShot(listingSecondLookMs, this, &NotifierStatusItem::readListing);
    });
}

void NotifierStatusItem::readListing()
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        watcherService, watcherPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << watcherInterface << QStringLiteral("RegisteredStatusNotifierItems");
    // An error or a timeout after listingTimeoutMs counts as not listed.
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(get, listingTimeoutMs), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* reply) {
        reply->deleteLater();
        const QDBusPendingReply<QDBusVariant> items = *reply;
        // A reply whose value is not a string list converts to an empty list, so it also counts as
        // not listed.
        setListed(!items.isError()
                  && listedIn(items.value().variant().toStringList(), m_serviceName, m_bus.baseService()));
    });
}

void NotifierStatusItem::setListed(bool listed)
{
    // Emits only on a change, so repeated reads with the same result stay silent.
    if (listed == m_listed)
        return;
    m_listed = listed;
    if (!m_listed)
        qCInfo(lcTray) << "the tray's watcher does not list the item";
    Q_EMIT shownChanged();
}

// An entry matches a name equal to it, or the name followed by a slash. For example,
// ":1.42/StatusNotifierItem" matches the connection ":1.42", but ":1.420" does not. An empty name
// matches nothing.
bool NotifierStatusItem::listedIn(const QStringList& items, const QString& service, const QString& connection)
{
    const auto names = [&](const QString& item, const QString& name) {
        return !name.isEmpty() && (item == name || item.startsWith(name + QLatin1Char('/')));
    };
    return std::any_of(items.cbegin(), items.cend(),
                       [&](const QString& item) { return names(item, service) || names(item, connection); });
}

QRect NotifierStatusItem::anchorRect() const
{
    // Before any click, the anchor is the empty rectangle.
    return m_clickPoint ? QRect(*m_clickPoint, QSize(1, 1)) : QRect();
}

QString NotifierStatusItem::menuPath() const
{
    // Only an exporter that reports itself exported gives its path; in every other case the host
    // is told there is no menu.
    return m_menu && m_menu->isExported() ? m_menu->path() : noMenuPath;
}

void NotifierStatusItem::refreshMenu()
{
    if (m_menu)
        m_menu->refresh();
}

void NotifierStatusItem::clicked(QPoint at, void (StatusItem::*signal)())
{
    // Some hosts send no position; the pointer is still at the icon.
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->geometry();
    // A position of (0, 0) counts as none, and the cursor's position is used instead. Either point
    // is then clamped onto the screens so later rectangles stay far from int's limits.
    m_clickPoint = pointOnScreens(at.isNull() ? QCursor::pos() : at, screens);
    // The signal is emitted through the member pointer after m_clickPoint is set, so slots that
    // call anchorRect() see this click.
    Q_EMIT(this->*signal)();
}

void NotifierStatusItem::showImages(const QList<QImage>& images)
{
    NotifierPixmapList pixmaps;
    for (const QImage& image : images)
        pixmaps << notifierPixmap(image);
    // setPixmaps emits NewIcon, telling hosts to fetch the pictures again.
    m_adaptor->setPixmaps(std::move(pixmaps));
}

void NotifierStatusItem::showToolTip(const QString&)
{
    // The text is not needed here: the base class has already stored it, and the adaptor reads
    // toolTip() when the host asks.
    m_adaptor->toolTipChanged();
}

} // namespace platform

#include "NotifierStatusItem.moc"
