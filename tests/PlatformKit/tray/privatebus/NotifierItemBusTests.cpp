// SPDX-License-Identifier: GPL-3.0-or-later
// The tray item on a real session bus, seen from a host: a watcher and host
// of the test's own, on a connection of their own, call the item as panels do.
#include "PlatformKit/tray/DBusMenuTypes.h"
#include "PlatformKit/tray/NotifierStatusItem.h"
#include "PlatformKit/tray/NotifierTypes.h"
#include "PlatformKit/tray/StripStatusItem.h"
#include "PlatformKit/tray/TrayFollowingStatusItem.h"

#include "support/WaitUntil.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <utility>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;
using platform::StatusItem;
using platform::StatusMenuEntry;
using platform::test::waitUntil;

namespace {

// The watcher's well-known name, and the path and interfaces at which the item and its menu are
// called.
const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString itemPath = QStringLiteral("/StatusNotifierItem");
const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString menuInterface = QStringLiteral("com.canonical.dbusmenu");

// The test's own StatusNotifierWatcher, exported by Host. QDBusContext lets a registration go
// unanswered through setDelayedReply.
class Watcher final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ listed)

public:
    // How it takes a registration: it lists the item, as watchers do; it
    // answers and lists nothing, as a host that failed to set up; or it
    // never answers.
    enum class Manner { Lists, ListsNothing, Deaf };

    // Set before Host::arrive to decide how the first registration is taken.
    Manner manner = Manner::Lists;
    // Every registration it took.
    QStringList items;

    // Registrations are kept in every manner, but only Lists shows them in the property.
    QStringList listed() const { return manner == Manner::Lists ? items : QStringList(); }
    // Lists what registered after all, or nothing any more, and says so.
    void list(Manner now)
    {
        manner = now;
        if (manner == Manner::Lists)
            Q_EMIT StatusNotifierItemRegistered(items.last());
        else
            Q_EMIT StatusNotifierItemUnregistered(items.last());
    }

public Q_SLOTS:
    // Deaf marks the reply as delayed and never sends one, so the caller waits out its own
    // timeout. ListsNothing answers but announces nothing.
    Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString& service)
    {
        items << service;
        if (manner == Manner::Deaf)
            setDelayedReply(true);
        else if (manner == Manner::Lists)
            Q_EMIT StatusNotifierItemRegistered(service);
    }

Q_SIGNALS:
    Q_SCRIPTABLE void StatusNotifierItemRegistered(const QString& service);
    Q_SCRIPTABLE void StatusNotifierItemUnregistered(const QString& service);
};

// How often a signal of the item's was seen.
class SignalCount final : public QObject {
    Q_OBJECT

public:
    int count = 0;

public Q_SLOTS:
    void seen() { ++count; }
};

// A panel: the watcher's name on a connection of its own, calling the item
// as a host does (with a local event loop, so the item in this same thread
// can answer).
class Host {
public:
    // Opens a second connection to the session bus under the name "host", so the host and the item
    // are separate peers even within one process.
    Host()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("host")))
    {
    }
    // Gives up the watcher's name before closing the connection opened under "host".
    ~Host()
    {
        leave();
        QDBusConnection::disconnectFromBus(QStringLiteral("host"));
    }

    // The object goes up before the name, so the watcher answers from the moment its name appears.
    // If the object fails, the name is not claimed.
    bool arrive()
    {
        return m_bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &m_watcher,
                                    QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportScriptableSignals
                                        | QDBusConnection::ExportAllProperties)
            && m_bus.registerService(watcherService);
    }
    // Dropping the name is what the item's side sees as the watcher leaving. The Watcher keeps its
    // registration list.
    void leave()
    {
        m_bus.unregisterService(watcherService);
        m_bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    }

    // The service of the last item that registered; empty until one has.
    QString waitForItem(qsizetype count = 1)
    {
        // count asks for the count-th registration, counting every one since this Host was built.
        // After 5 s without it, the result is empty.
        waitUntil([&] { return m_watcher.items.size() >= count; }, 5s);
        return m_watcher.items.size() >= count ? m_watcher.items.last() : QString();
    }

    QDBusMessage call(const QString& service, const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        // BlockWithGui runs a local event loop during the call so the item in this thread can
        // answer, and 5000 ms bounds a call that goes unanswered.
        return m_bus.call(message, QDBus::BlockWithGui, 5000);
    }
    QVariant property(const QString& service, const QString& path, const QString& interface, const QString& name)
    {
        const QDBusMessage reply = call(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                        QStringLiteral("Get"), {interface, name});
        // Get returns the value wrapped in a variant. A reply with no arguments gives an invalid
        // QVariant.
        return reply.arguments().isEmpty() ? QVariant() : reply.arguments().first().value<QDBusVariant>().variant();
    }

    QDBusConnection& bus() { return m_bus; }
    Watcher& watcher() { return m_watcher; }

private:
    QDBusConnection m_bus;
    Watcher m_watcher;
};

QImage filled(int size, QColor color)
{
    // ARGB32 keeps the colour channels unpremultiplied, so a translucent colour's channel values
    // reach the item as given.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

struct MenuLayout {
    // Revision 0 with an empty root is what a failed call leaves.
    uint revision = 0;
    platform::DBusMenuLayoutItem root;
};

MenuLayout layoutOf(Host& host, const QString& service)
{
    // GetLayout from the root, id 0, with depth -1 for every level and no property filter.
    const QDBusMessage reply = host.call(service, QStringLiteral("/MenuBar"), menuInterface,
                                         QStringLiteral("GetLayout"), {0, -1, QStringList()});
    // Anything but the two expected arguments, such as an error reply, gives the empty layout.
    if (reply.arguments().size() != 2)
        return {};
    return {reply.arguments()[0].toUInt(), qdbus_cast<platform::DBusMenuLayoutItem>(reply.arguments()[1])};
}

TEST(NotifierItemBusTest, RegistersWithTheWatcherAndShowsItsPicturesAndToolTip)
{
    Host host;
    ASSERT_TRUE(host.arrive());
    platform::NotifierStatusItem item(QDBusConnection::sessionBus(), true);
    // Two sizes. The first is translucent, so its bytes show both the alpha handling and the byte
    // order.
    item.setImages({filled(16, QColor(0x11, 0x22, 0x33, 0x44)), filled(22, Qt::white)});
    item.setToolTip(QStringLiteral("Timer ready: 5 minutes"));
    const QString service = host.waitForItem();
    ASSERT_FALSE(service.isEmpty()) << "the item did not register";
    // isRegistered follows the watcher's answer, which comes after the registration call itself,
    // so the test waits for it.
    EXPECT_TRUE(waitUntil([&] { return item.isRegistered(); }));

    const auto pixmaps = qdbus_cast<platform::NotifierPixmapList>(
        host.property(service, itemPath, itemInterface, QStringLiteral("IconPixmap")).value<QDBusArgument>());
    ASSERT_EQ(pixmaps.size(), 2);
    EXPECT_EQ(pixmaps[0].width, 16);
    EXPECT_EQ(pixmaps[1].height, 22);
    // 16 by 16 pixels at 4 bytes each is 1024 bytes.
    ASSERT_EQ(pixmaps[0].bytes.size(), 16 * 16 * 4);
    // Alpha first, then red, green, blue, whatever the machine's byte order.
    EXPECT_EQ(pixmaps[0].bytes.left(4), QByteArray("\x44\x11\x22\x33", 4));

    const auto toolTip = qdbus_cast<platform::NotifierToolTip>(
        host.property(service, itemPath, itemInterface, QStringLiteral("ToolTip")).value<QDBusArgument>());
    EXPECT_EQ(toolTip.title, QStringLiteral("Timer ready: 5 minutes"));
}

// The tooltip follows the time every second; a host told of a new title or
// icon as well would fetch those again each second for nothing.
TEST(NotifierItemBusTest, ANewToolTipIsAnnouncedAloneAndOnlyANewPictureAsAnIcon)
{
    Host host;
    ASSERT_TRUE(host.arrive());
    platform::NotifierStatusItem item(QDBusConnection::sessionBus(), true);
    item.setImages({filled(22, Qt::white)});
    item.setToolTip(QStringLiteral("Timer running: 25:00"));
    const QString service = host.waitForItem();
    ASSERT_FALSE(service.isEmpty());
    // A std::map keeps each SignalCount at a fixed address, which the bus connections point at.
    std::map<QString, SignalCount> seen;
    for (const QString& signal : {u"NewToolTip"_s, u"NewTitle"_s, u"NewIcon"_s}) {
        ASSERT_TRUE(host.bus().connect(service, itemPath, itemInterface, signal, &seen[signal], SLOT(seen())));
    }
    item.setToolTip(QStringLiteral("Timer running: 24:59"));
    item.setToolTip(QStringLiteral("Timer running: 24:58"));
    // The same pixels as before must announce no icon, so the black picture brings the one
    // NewIcon.
    item.setImages({filled(22, Qt::white)});
    item.setImages({filled(22, Qt::black)});
    EXPECT_TRUE(waitUntil([&] { return seen[u"NewToolTip"_s].count == 2 && seen[u"NewIcon"_s].count == 1; }));
    // Signals come in order: one more tooltip after them all ends the watch.
    item.setToolTip(QStringLiteral("Timer running: 24:57"));
    EXPECT_TRUE(waitUntil([&] { return seen[u"NewToolTip"_s].count == 3; }));
    EXPECT_EQ(seen[u"NewTitle"_s].count, 0);
    EXPECT_EQ(seen[u"NewIcon"_s].count, 1);
}

TEST(NotifierItemBusTest, EachRequestIsItsClickAndItsPositionTheAnchor)
{
    Host host;
    ASSERT_TRUE(host.arrive());
    // No menu is exported, since only the clicks matter here.
    platform::NotifierStatusItem item(QDBusConnection::sessionBus(), false);
    const QString service = host.waitForItem();
    ASSERT_FALSE(service.isEmpty());

    // A host may send any two integers; the anchor stays on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    // Worked cases: a host sending INT_MAX, INT_MAX gets the anchor at the screen's bottom-right,
    // INT_MIN, INT_MIN at its top-left, and INT_MIN, INT_MAX at its bottom-left.
    const struct {
        const char* method;
        void (StatusItem::*signal)();
        QPoint at;
        QPoint anchor;
    } cases[] = {
        {"Activate", &StatusItem::leftClicked, screen.bottomRight() - QPoint(10, 10),
         screen.bottomRight() - QPoint(10, 10)},
        {"ContextMenu", &StatusItem::rightClicked, {40, 12}, {40, 12}},
        {"SecondaryActivate", &StatusItem::middleClicked, {screen.center().x(), 0}, {screen.center().x(), 0}},
        {"Activate", &StatusItem::leftClicked, {most, most}, screen.bottomRight()},
        {"Activate", &StatusItem::leftClicked, {least, least}, screen.topLeft()},
        {"ContextMenu", &StatusItem::rightClicked, {least, most}, screen.bottomLeft()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.method << " at " << c.at.x() << ", " << c.at.y());
        int emitted = 0;
        const auto connection = QObject::connect(&item, c.signal, [&] { ++emitted; });
        // The host passes x and y as the call's two integer arguments.
        host.call(service, itemPath, itemInterface, QString::fromLatin1(c.method), {c.at.x(), c.at.y()});
        EXPECT_TRUE(waitUntil([&] { return emitted == 1; }));
        // The anchor is the one-pixel rectangle at the clamped point.
        EXPECT_EQ(item.anchorRect(), QRect(c.anchor, QSize(1, 1)));
        // Disconnecting keeps each case counting only its own signal.
        QObject::disconnect(connection);
    }
}

TEST(NotifierItemBusTest, AHostThatPassesTheRightClickIsGivenNoMenu)
{
    for (const bool exportMenu : {true, false}) {
        SCOPED_TRACE(exportMenu ? "menu" : "no menu");
        Host host;
        ASSERT_TRUE(host.arrive());
        platform::NotifierStatusItem item(QDBusConnection::sessionBus(), exportMenu);
        const QString service = host.waitForItem();
        ASSERT_FALSE(service.isEmpty());
        const auto menu
            = host.property(service, itemPath, itemInterface, QStringLiteral("Menu")).value<QDBusObjectPath>();
        // Without a menu, the Menu property names a path where no menu lives. ItemIsMenu stays
        // false either way, so the host is asked to pass clicks on rather than open the menu
        // itself.
        EXPECT_EQ(menu.path(), exportMenu ? QStringLiteral("/MenuBar") : QStringLiteral("/NO_DBUSMENU"));
        EXPECT_FALSE(host.property(service, itemPath, itemInterface, QStringLiteral("ItemIsMenu")).toBool());
    }
}

TEST(NotifierItemBusTest, TheMenuFollowsItsSourceAndPerformsTheClickedEntry)
{
    Host host;
    ASSERT_TRUE(host.arrive());
    platform::NotifierStatusItem item(QDBusConnection::sessionBus(), true);
    QString toggle = QStringLiteral("Start");
    QStringList performed;
    // The source is read again when the menu is refreshed or about to show. toggle is captured by
    // reference, so setting it changes the first entry's label.
    item.setMenuSource([&] {
        return QList<StatusMenuEntry>{{toggle, true, [&] { performed << toggle; }},
                                      {QStringLiteral("Reset"), false, [&] { performed << QStringLiteral("Reset"); }},
                                      {QStringLiteral("Quit"), true, [&] { performed << QStringLiteral("Quit"); }}};
    });
    const QString service = host.waitForItem();
    ASSERT_FALSE(service.isEmpty());

    const MenuLayout first = layoutOf(host, service);
    // The entries get ids 1, 2 and 3 in order under the root, id 0.
    ASSERT_EQ(first.root.children.size(), 3);
    EXPECT_EQ(first.root.children[0].properties.value(QStringLiteral("label")).toString(), QStringLiteral("Start"));
    EXPECT_FALSE(first.root.children[1].properties.value(QStringLiteral("enabled")).toBool());

    // A host that keeps a copy hears of a new label when the owner says so;
    // one about to show the menu learns then that it must fetch it.
    SignalCount updates;
    ASSERT_TRUE(host.bus().connect(service, QStringLiteral("/MenuBar"), menuInterface, QStringLiteral("LayoutUpdated"),
                                   &updates, SLOT(seen())));
    toggle = QStringLiteral("Pause");
    // refreshMenu reads the source again and, with the label now Pause, announces LayoutUpdated.
    item.refreshMenu();
    EXPECT_TRUE(waitUntil([&] { return updates.count == 1; })) << "no LayoutUpdated for the new label";
    toggle = QStringLiteral("Resume");
    // AboutToShow on the root returns whether the host must fetch again. The source now says
    // Resume, unlike the last layout sent.
    const QDBusMessage about
        = host.call(service, QStringLiteral("/MenuBar"), menuInterface, QStringLiteral("AboutToShow"), {0});
    ASSERT_EQ(about.arguments().size(), 1);
    EXPECT_TRUE(about.arguments().first().toBool()) << "the new label was not announced";
    // Nothing has changed since, so the answer is false.
    const QDBusMessage again
        = host.call(service, QStringLiteral("/MenuBar"), menuInterface, QStringLiteral("AboutToShow"), {0});
    EXPECT_FALSE(again.arguments().value(0).toBool()) << "an unchanged menu was announced";
    const MenuLayout second = layoutOf(host, service);
    // Each change raises the revision GetLayout returns.
    EXPECT_GT(second.revision, first.revision);
    EXPECT_EQ(second.root.children[0].properties.value(QStringLiteral("label")).toString(), QStringLiteral("Resume"));

    // Clicking id 2 first checks that the disabled Reset does nothing. Resume and Quit then run in
    // click order.
    for (const int id : {2, 1, 3}) {
        // Event's arguments are the id, the event type, its data and a timestamp.
        host.call(service, QStringLiteral("/MenuBar"), menuInterface, QStringLiteral("Event"),
                  {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(QString())), 0u});
    }
    EXPECT_TRUE(waitUntil([&] { return performed.size() == 2; }));
    EXPECT_EQ(performed, (QStringList{QStringLiteral("Resume"), QStringLiteral("Quit")})) << "a disabled entry ran";
}

TEST(NotifierItemBusTest, TheItemMovesFromTheStripToATrayThatAppearsAndBack)
{
    Host host;
    // The watch goes to the item, and the factory builds the inner item for whichever road the
    // item takes.
    auto watch = std::make_unique<platform::TrayWatch>(QDBusConnection::sessionBus());
    int made = 0;
    platform::TrayFollowingStatusItem item(
        std::move(watch), [&](platform::TrayRoad road, const platform::TrayPresence&) -> std::unique_ptr<StatusItem> {
            ++made;
            if (road == platform::TrayRoad::Notifier)
                return std::make_unique<platform::NotifierStatusItem>(QDBusConnection::sessionBus(), true);
            return std::make_unique<platform::StripStatusItem>();
        });
    int shapeChanges = 0;
    QObject::connect(&item, &StatusItem::shapeChanged, [&] { ++shapeChanges; });
    item.setImages({filled(22, Qt::red)});
    item.setMenuSource([] { return QList<StatusMenuEntry>{{QStringLiteral("Start"), true, {}}}; });
    // With no watcher and no XEmbed tray, the item starts on the strip.
    ASSERT_EQ(item.road(), platform::TrayRoad::Strip);
    EXPECT_EQ(item.shape(), StatusItem::Shape::Strip);

    ASSERT_TRUE(host.arrive());
    const QString service = host.waitForItem();
    ASSERT_FALSE(service.isEmpty()) << "the item did not move to the tray that appeared";
    EXPECT_EQ(item.road(), platform::TrayRoad::Notifier);
    // Once the watcher lists it.
    EXPECT_TRUE(waitUntil([&] { return shapeChanges == 1; }));
    EXPECT_FALSE(item.showsStrip());
    // What it showed and its menu came along.
    const auto pixmaps = qdbus_cast<platform::NotifierPixmapList>(
        host.property(service, itemPath, itemInterface, QStringLiteral("IconPixmap")).value<QDBusArgument>());
    EXPECT_EQ(pixmaps.size(), 1);
    const MenuLayout menu = layoutOf(host, service);
    ASSERT_EQ(menu.root.children.size(), 1);
    EXPECT_EQ(menu.root.children[0].properties.value(QStringLiteral("label")).toString(), QStringLiteral("Start"));

    // Dropping the watcher's name must send the item back to the strip.
    host.leave();
    EXPECT_TRUE(waitUntil([&] { return item.road() == platform::TrayRoad::Strip; }))
        << "it did not go back to the strip";
    EXPECT_EQ(shapeChanges, 2);
    // Three builds: the strip at the start, the notifier item when the watcher came, and a strip
    // again after it left.
    EXPECT_EQ(made, 3);
}

// GNOME's AppIndicator extension goes away at the lock screen and comes back
// at unlock, and scans the bus for items as it starts, before the item
// registers again: it must find the object under the name the item then
// registers, or it shows two icons. The item keeps its name and its object
// while the watcher is away, and registers again under that name.
TEST(NotifierItemBusTest, AWatcherThatComesBackFindsTheItemUnderItsOneName)
{
    Host host;
    int made = 0;
    platform::TrayFollowingStatusItem item(
        std::make_unique<platform::TrayWatch>(QDBusConnection::sessionBus()),
        [&](platform::TrayRoad road, const platform::TrayPresence&) -> std::unique_ptr<StatusItem> {
            ++made;
            if (road == platform::TrayRoad::Notifier)
                return std::make_unique<platform::NotifierStatusItem>(QDBusConnection::sessionBus(), true);
            return std::make_unique<platform::StripStatusItem>();
        });
    item.setImages({filled(22, Qt::red)});
    // The unique name of the item's connection, which the scan compares owners against and calls
    // directly.
    const QString connection = QDBusConnection::sessionBus().baseService();
    // What a scan of the bus finds of the item's connection: its names, and
    // whether the item's object answers there.
    const auto scan = [&] {
        // Keeps only names with the item prefix whose owner is the item's connection. The object
        // check calls Get on the unique name, so it works whether or not any such name exists.
        const QStringList names = host.bus().interface()->registeredServiceNames().value();
        QStringList owned;
        for (const QString& name : names) {
            if (name.startsWith(u"org.kde.StatusNotifierItem-"_s)
                && host.bus().interface()->serviceOwner(name).value() == connection)
                owned << name;
        }
        // A reply of type ReplyMessage rather than an error means the object is still exported.
        const bool object = host.call(connection, itemPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                      QStringLiteral("Get"), {itemInterface, QStringLiteral("Id")})
                                .type()
            == QDBusMessage::ReplyMessage;
        return std::pair(owned, object);
    };

    ASSERT_TRUE(host.arrive());
    const QString service = host.waitForItem();
    ASSERT_FALSE(service.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !item.showsStrip(); }));
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        host.leave();
        ASSERT_TRUE(waitUntil([&] { return item.showsStrip(); })) << "no strip while the watcher is away";
        // With the watcher gone, exactly the one name remains and its object still answers.
        EXPECT_EQ(scan(), std::pair(QStringList{service}, true)) << "the item left the bus with its watcher";
        ASSERT_TRUE(host.arrive());
        // The Watcher keeps every registration across leave and arrive, so cycle n waits for
        // registration n + 1, which must carry the same name.
        EXPECT_EQ(host.waitForItem(cycle + 1), service) << "the item came back under another name";
        EXPECT_TRUE(waitUntil([&] { return !item.showsStrip(); })) << "the strip stayed beside a listed item";
        EXPECT_EQ(scan(), std::pair(QStringList{service}, true));
    }
    // The bus item was built once; the strip first and each time the watcher
    // was away.
    EXPECT_EQ(made, 5);
}

// A watcher can own its name and leave the user without an icon: the strip
// shows until the watcher lists the item, and again once it drops it.
TEST(NotifierItemBusTest, TheStripShowsWhileTheWatcherDoesNotListTheItem)
{
    using Manner = Watcher::Manner;
    for (const Manner manner : {Manner::ListsNothing, Manner::Deaf}) {
        SCOPED_TRACE(manner == Manner::Deaf ? "a watcher that never answers" : "a watcher that lists nothing");
        Host host;
        // The manner is set before the name appears, so the item's first registration is already
        // taken this way.
        host.watcher().manner = manner;
        ASSERT_TRUE(host.arrive());
        platform::TrayFollowingStatusItem item(
            std::make_unique<platform::TrayWatch>(QDBusConnection::sessionBus()),
            [](platform::TrayRoad road, const platform::TrayPresence&) -> std::unique_ptr<StatusItem> {
                if (road == platform::TrayRoad::Notifier)
                    return std::make_unique<platform::NotifierStatusItem>(QDBusConnection::sessionBus(), true);
                return std::make_unique<platform::StripStatusItem>();
            });
        int places = 0;
        QObject::connect(&item, &StatusItem::placeChanged, [&] { ++places; });
        item.setImages({filled(22, Qt::red)});
        ASSERT_EQ(item.road(), platform::TrayRoad::Notifier);
        ASSERT_FALSE(host.waitForItem().isEmpty()) << "the item did not register";

        // 15 s leaves room for however long the item waits before it falls back to the strip.
        EXPECT_TRUE(waitUntil([&] { return item.showsStrip(); }, 15s)) << "no strip while no tray shows the item";
        EXPECT_EQ(item.shape(), StatusItem::Shape::Strip);
        // The move to the strip is reported once, as a change of place.
        EXPECT_EQ(places, 1);

        if (manner == Manner::Deaf) {
            // A watcher that answers takes the name over.
            host.leave();
            host.watcher().manner = Manner::Lists;
            ASSERT_TRUE(host.arrive());
        } else {
            // list announces the item that already registered, with no new registration.
            host.watcher().list(Manner::Lists);
        }
        EXPECT_TRUE(waitUntil([&] { return !item.showsStrip(); }, 15s)) << "the strip stayed beside a listed item";
        EXPECT_EQ(item.shape(), StatusItem::Shape::SquareCell);

        // The Unregistered announcement must bring the strip back.
        host.watcher().list(Manner::ListsNothing);
        EXPECT_TRUE(waitUntil([&] { return item.showsStrip(); }, 15s)) << "no strip once the watcher dropped the item";
    }
}

TEST(NotifierItemBusTest, TheMenuAnswersEveryPropertyAndRefusesIdsItDoesNotHave)
{
    Host host;
    ASSERT_TRUE(host.arrive());
    platform::NotifierStatusItem item(QDBusConnection::sessionBus(), true);
    item.setMenuSource([] {
        return QList<StatusMenuEntry>{{QStringLiteral("Start"), true, {}}, {QStringLiteral("Reset"), false, {}}};
    });
    const QString service = host.waitForItem();
    ASSERT_FALSE(service.isEmpty());
    const QString invalidArgs = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
    // Composite values arrive as a QDBusArgument that carries its own signature, and simple ones
    // map their type to one, such as bool to "b".
    const auto signatureOf = [](const QVariant& value) {
        return value.canConvert<QDBusArgument>()
            ? value.value<QDBusArgument>().currentSignature()
            : QString::fromLatin1(QDBusMetaType::typeToSignature(value.metaType()));
    };

    // What the entries set, and the protocol's default for what they do not.
    const struct {
        // Id 0 is the root, 1 the Start entry and 2 the disabled Reset entry. A row with no value,
        // such as shortcut, is checked for its signature alone.
        int id;
        const char* name;
        QVariant value;
        const char* signature;
    } properties[] = {
        {1, "label", QStringLiteral("Start"), "s"},
        {2, "enabled", false, "b"},
        {0, "children-display", QStringLiteral("submenu"), "s"},
        {1, "type", QStringLiteral("standard"), "s"},
        {1, "enabled", true, "b"},
        {1, "visible", true, "b"},
        {1, "icon-name", QString(), "s"},
        {1, "icon-data", QByteArray(), "ay"},
        {1, "shortcut", {}, "aas"},
        {1, "toggle-type", QString(), "s"},
        {1, "toggle-state", -1, "i"},
        {1, "children-display", QString(), "s"},
        {0, "label", QString(), "s"},
    };
    for (const auto& p : properties) {
        SCOPED_TRACE(testing::Message() << p.id << " " << p.name);
        const QDBusMessage reply = host.call(service, QStringLiteral("/MenuBar"), menuInterface,
                                             QStringLiteral("GetProperty"), {p.id, QString::fromLatin1(p.name)});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        const QVariant value = reply.arguments().value(0).value<QDBusVariant>().variant();
        EXPECT_EQ(signatureOf(value), QLatin1String(p.signature));
        if (p.value.isValid()) {
            EXPECT_EQ(value, p.value);
        }
    }

    // Ids it does not have, and a property the protocol does not name, are
    // refused at once: a host would otherwise wait for the call to time out.
    const struct {
        const char* method;
        QVariantList arguments;
    } refused[] = {
        {"GetProperty", {99999, QStringLiteral("label")}},
        {"GetProperty", {-1, QStringLiteral("type")}},
        {"GetProperty", {1, QStringLiteral("no-such-property")}},
        {"GetLayout", {99999, -1, QStringList()}},
        {"Event", {99999, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(QString())), 0u}},
        {"AboutToShow", {99999}},
        {"AboutToShowGroup", {QVariant::fromValue(QList<int>{99999, 3})}},
    };
    // Worked case: in the group, 99999 and 3 are both missing, since only ids 0, 1 and 2 exist, so
    // the whole call is refused. Id -1 is refused just like a large id.
    for (const auto& r : refused) {
        SCOPED_TRACE(testing::Message() << r.method << " " << r.arguments.value(0).toInt());
        const QDBusMessage reply
            = host.call(service, QStringLiteral("/MenuBar"), menuInterface, QString::fromLatin1(r.method), r.arguments);
        EXPECT_EQ(reply.errorName(), invalidArgs) << reply.errorMessage().toStdString();
    }

    // A group with ids it has is answered, naming those it lacks.
    const QDBusMessage group
        = host.call(service, QStringLiteral("/MenuBar"), menuInterface, QStringLiteral("AboutToShowGroup"),
                    {QVariant::fromValue(QList<int>{0, 99999})});
    ASSERT_EQ(group.type(), QDBusMessage::ReplyMessage) << group.errorMessage().toStdString();
    // The second return value lists the ids it could not find: 99999, but not the root.
    EXPECT_EQ(qdbus_cast<QList<int>>(group.arguments().value(1)), QList<int>{99999});
}

TEST(NotifierItemBusTest, TheWatchHearsAHostComeAndGoByItsName)
{
    // Plasma's watcher says nothing when plasmashell quits: its host name is what goes.
    Host host;
    ASSERT_TRUE(host.arrive());
    platform::TrayWatch watch(QDBusConnection::sessionBus());
    // Host claims the watcher's name but no host name, so the watch sees a watcher and no named
    // host.
    EXPECT_FALSE(watch.presence().notifierWatcher.isEmpty());
    EXPECT_FALSE(watch.presence().notifierHostNamed);
    int changes = 0;
    QObject::connect(&watch, &platform::TrayWatch::changed, [&] { ++changes; });

    // Both prefixes count. Each name's arrival and departure is one change, which makes four in
    // all.
    for (const QString& name :
         {QStringLiteral("org.kde.StatusNotifierHost-4242"), QStringLiteral("org.freedesktop.StatusNotifierHost-77")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(host.bus().registerService(name));
        EXPECT_TRUE(waitUntil([&] { return watch.presence().notifierHostNamed; })) << "the host's name went unheard";
        ASSERT_TRUE(host.bus().unregisterService(name));
        EXPECT_TRUE(waitUntil([&] { return !watch.presence().notifierHostNamed; })) << "the host left unheard";
    }
    EXPECT_EQ(changes, 4);
    // Other names come and go without a word.
    ASSERT_TRUE(host.bus().registerService(QStringLiteral("org.kde.StatusNotifierHostile")));
    ASSERT_TRUE(host.bus().registerService(QStringLiteral("org.kde.plasmashell")));
    platform::test::expectNothingWithin(300ms, "a change for a name that is no tray host");
    EXPECT_EQ(changes, 4);
}

} // namespace

#include "NotifierItemBusTests.moc"
