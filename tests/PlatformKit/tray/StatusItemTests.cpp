// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/tray/ClickScheme.h"
#include "PlatformKit/tray/NotifierStatusItem.h"
#include "PlatformKit/tray/PanelShade.h"
#include "PlatformKit/tray/StripStatusItem.h"
#include "PlatformKit/tray/TrayHostQuirks.h"
#include "PlatformKit/tray/TrayWatch.h"

#include "support/WaitUntil.h"

#include <gtest/gtest.h>

namespace {

// Counts how often the base class passes images and tooltips on to showImages and showToolTip, so
// a test can tell which setImages and setToolTip calls went through. The shape and the empty
// anchor are fixed.
class CountingItem final : public platform::StatusItem {
public:
    Shape shape() const override { return Shape::SquareCell; }
    QRect anchorRect() const override { return {}; }
    int imageSends = 0;
    int toolTipSends = 0;

protected:
    void showImages(const QList<QImage>&) override { ++imageSends; }
    void showToolTip(const QString&) override { ++toolTipSends; }
};

// Each call makes a new 22 by 22 image, so two calls give distinct QImage objects with equal
// pixels.
QImage filled(QColor color)
{
    QImage image(22, 22, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

TEST(StatusItemTest, PassesOnOnlyPicturesWhosePixelsChanged)
{
    CountingItem item;
    item.setImages({filled(Qt::red)});
    item.setImages({filled(Qt::red)}); // a new image, the same pixels
    // Red, then red again, is one send, because the second list has the same pixels.
    EXPECT_EQ(item.imageSends, 1);
    item.setImages({filled(Qt::blue)});
    item.setImages({filled(Qt::blue), filled(Qt::blue)});
    // Blue is the second send. Two blue images are a different list from one, so they make the
    // third.
    EXPECT_EQ(item.imageSends, 3);

    item.setToolTip("Timer ready: 5 seconds");
    item.setToolTip("Timer ready: 5 seconds");
    // The same text twice is sent once.
    EXPECT_EQ(item.toolTipSends, 1);
}

TEST(StatusItemTest, TheStripSitsAtTheTopMiddleOrWhereTheUserLeftIt)
{
    // The first screen's available area starts at y 32, below a top panel. The second screen lies
    // to its right with nothing taken from it.
    const QList<QRect> twoScreens{{0, 32, 1920, 1048}, {1920, 0, 1280, 1024}};
    const struct {
        const char* name;
        QSize size;
        std::optional<QPoint> saved;
        QList<QRect> available;
        QRect placed;
    } cases[] = {
        {"first start", {60, 28}, std::nullopt, {{0, 0, 1920, 1080}}, {930, 4, 60, 28}},
        {"below a top panel", {60, 28}, std::nullopt, twoScreens, {930, 36, 60, 28}},
        {"kept on the second screen", {80, 28}, QPoint(3000, 900), twoScreens, {3000, 900, 80, 28}},
        {"kept while partly on a screen", {80, 28}, QPoint(1900, 50), twoScreens, {1900, 50, 80, 28}},
        {"a screen since unplugged", {80, 28}, QPoint(4000, 100), twoScreens, {920, 36, 80, 28}},
    };
    // Worked cases: with no saved place, a 60 wide strip on a 1920 wide area goes to x (1920 - 60)
    // / 2 = 930, and 4 below the area's top, which is y 4, or y 36 under the panel. A saved place
    // at 1900, 50 reaches past the first screen but is kept. One at 4000, 100 lies on no screen,
    // so an 80 wide strip falls back to 920, 36 on the first area.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::StripStatusItem::placement(c.size, c.saved, c.available, c.available.first()), c.placed);
    }
}

// The table every host rule reads: Plasma's two programs, GNOME Shell, and
// nothing for the panels that follow the rules or for a program not known.
TEST(StatusItemTest, EachTrayHostHasItsOwnWaysAndAnyOtherNone)
{
    using platform::TrayHostQuirks;
    // Both kded versions share one set of quirks, and every field not named stays at its default.
    const TrayHostQuirks kded{.watcherStandsApart = true, .passesRightClick = true};
    const struct {
        const char* program;
        TrayHostQuirks quirks;
    } cases[] = {
        {"kded5", kded},
        {"kded6", kded},
        {"plasmashell", {.passesRightClick = true}},
        {"gnome-shell", {.darkPanel = true, .menuOnEitherClick = true, .xembedTrayGoesWithWatcher = true}},
        {"xfce4-panel", {}},
        {"lxqt-panel", {}},
        {"Kded6", {}},
        {"kded", {}},
        {"", {}},
    };
    // Names must match exactly: "Kded6" differs only in case, and "kded" is a prefix of known
    // names, yet both get no quirks, like the empty name.
    for (const auto& c : cases) {
        const TrayHostQuirks quirks = platform::trayHostQuirks(QString::fromLatin1(c.program));
        EXPECT_EQ(quirks, c.quirks) << c.program;
        // The separate query must agree with the table's field for every program.
        EXPECT_EQ(platform::notifierWatcherStandsApart(QString::fromLatin1(c.program)), c.quirks.watcherStandsApart)
            << c.program;
    }
}

TEST(StatusItemTest, OnlyPlasmaIsTrustedToPassTheRightClick)
{
    const struct {
        const char* program;
        bool passes;
    } cases[] = {{"kded5", true},       {"plasmashell", true},  {"xfce4-panel", false},
                 {"lxqt-panel", false}, {"gnome-shell", false}, {"", false}};
    // The answer follows the passesRightClick field of the table above. It is true for "kded5" and
    // "plasmashell", and false for "gnome-shell" even though that program has quirks of its own.
    for (const auto& c : cases)
        EXPECT_EQ(platform::notifierHostPassesRightClick(QString::fromLatin1(c.program)), c.passes) << c.program;
}

// Watchers name an item as it registered, or by its connection, with or
// without its object's path.
TEST(StatusItemTest, TheWatchersListNamesTheItemInAnyOfItsForms)
{
    // The item's well-known bus name and the unique name of its connection, either of which a
    // watcher may list.
    const QString service = QStringLiteral("org.kde.StatusNotifierItem-41-7f00");
    const QString connection = QStringLiteral(":1.41");
    const struct {
        const char* name;
        QStringList items;
        bool listed;
    } cases[] = {
        {"its bus name", {"org.kde.StatusNotifierItem-41-7f00"}, true},
        {"its bus name and path",
         {":1.9/StatusNotifierItem", "org.kde.StatusNotifierItem-41-7f00/StatusNotifierItem"},
         true},
        {"its connection and path", {":1.41/StatusNotifierItem"}, true},
        {"its connection", {":1.41"}, true},
        {"an empty list", {}, false},
        {"other items", {":1.9/StatusNotifierItem", "org.kde.StatusNotifierItem-99-1"}, false},
        {"a connection it prefixes", {":1.410/StatusNotifierItem"}, false},
        {"a name it prefixes", {"org.kde.StatusNotifierItem-41-7f001"}, false},
    };
    // Worked case: ":1.410/StatusNotifierItem" starts with ":1.41" yet names another connection,
    // so a form counts only when the entry ends right after it or goes on with a slash.
    for (const auto& c : cases)
        EXPECT_EQ(platform::NotifierStatusItem::listedIn(c.items, service, connection), c.listed) << c.name;
    // An empty connection name must not match an entry that is only the object path.
    EXPECT_FALSE(platform::NotifierStatusItem::listedIn({"/StatusNotifierItem"}, service, QString()));
}

TEST(StatusItemTest, GnomeShellsBarIsKnownDarkOtherPanelsGoByThePalette)
{
    using platform::PanelShade;
    using platform::TrayRoad;
    const struct {
        TrayRoad road;
        const char* program;
        bool sessionPanelDark;
        std::optional<PanelShade> shade;
    } cases[] = {
        {TrayRoad::Notifier, "gnome-shell", true, PanelShade::Dark},
        {TrayRoad::Notifier, "gnome-shell", false, PanelShade::Dark},
        // The watcher's program unknown: the session's own panel tells.
        {TrayRoad::Notifier, "", true, PanelShade::Dark},
        {TrayRoad::Notifier, "", false, std::nullopt},
        // Another panel's own watcher on GNOME: its theme, not the bar.
        {TrayRoad::Notifier, "xfce4-panel", true, std::nullopt},
        {TrayRoad::Notifier, "kded6", false, std::nullopt},
        // The strip has a background of its own.
        {TrayRoad::Strip, "", true, std::nullopt},
        {TrayRoad::XEmbed, "", true, std::nullopt},
    };
    for (const auto& c : cases) {
        // No value means no known shade, and the caller then goes by the palette. Only the
        // Notifier road gets a shade here, and only from "gnome-shell" or, with no program known,
        // from the session panel's darkness.
        EXPECT_EQ(platform::knownPanelShade(c.road, QString::fromLatin1(c.program), c.sessionPanelDark), c.shade)
            << static_cast<int>(c.road) << " " << c.program << " " << c.sessionPanelDark;
    }
}

TEST(StatusItemTest, WhatEachHostDoesWithTheClicks)
{
    using platform::ClickScheme;
    using platform::TrayRoad;
    const struct {
        TrayRoad road;
        const char* program;
        ClickScheme scheme;
    } cases[] = {
        {TrayRoad::Notifier, "gnome-shell", ClickScheme::MenuOnEitherClick},
        {TrayRoad::Notifier, "kded6", ClickScheme::Standard},
        {TrayRoad::Notifier, "plasmashell", ClickScheme::Standard},
        // A host that does not pass the right click on shows the item's menu.
        {TrayRoad::Notifier, "xfce4-panel", ClickScheme::MenuOnRightClick},
        {TrayRoad::Notifier, "lxqt-panel", ClickScheme::MenuOnRightClick},
        {TrayRoad::Notifier, "", ClickScheme::MenuOnRightClick},
        // The icon is the program's own window.
        {TrayRoad::XEmbed, "", ClickScheme::Standard},
        {TrayRoad::XEmbed, "gnome-shell", ClickScheme::Standard},
        {TrayRoad::Strip, "gnome-shell", ClickScheme::Standard},
    };
    for (const auto& c : cases) {
        // On the Notifier road, "gnome-shell" gets MenuOnEitherClick, and the other hosts that do
        // not pass the right click get MenuOnRightClick. XEmbed and the strip keep Standard in
        // every case shown.
        EXPECT_EQ(platform::clickScheme(c.road, QString::fromLatin1(c.program)), c.scheme)
            << static_cast<int>(c.road) << " " << c.program;
    }
}

TEST(StatusItemTest, TheItemGoesOnTheBusOnlyWhereAHostShowsIt)
{
    using platform::TrayRoad;
    // The XEmbed tray's window.
    constexpr uint32_t tray = 0x600001;
    const struct {
        const char* name;
        // Fields in order: the watcher's bus name, its program, a flag that is set only in the
        // kded5 row expected to take the Notifier road, and the XEmbed tray's window, which is
        // zero or false when there is none.
        platform::TrayPresence presence;
        TrayRoad road;
        // The last watcher seen.
        const char* before = "";
    } cases[] = {
        {"no tray", {}, TrayRoad::Strip},
        {"an XEmbed tray", {{}, {}, false, tray}, TrayRoad::XEmbed},
        // The AppIndicator extension's XEmbed tray, in the moment it is
        // there without its watcher.
        {"GNOME Shell's XEmbed tray alone", {{}, {}, false, tray}, TrayRoad::Strip, "gnome-shell"},
        {"GNOME Shell's watcher", {":1.7", "gnome-shell", false, tray}, TrayRoad::Notifier, "gnome-shell"},
        {"an XEmbed tray where a panel's watcher was", {{}, {}, false, tray}, TrayRoad::XEmbed, "xfce4-panel"},
        {"a panel's own watcher", {":1.7", "xfce4-panel", false, false}, TrayRoad::Notifier},
        {"a panel's own watcher beside its XEmbed tray", {":1.7", "lxqt-panel", false, tray}, TrayRoad::Notifier},
        {"Plasma", {":1.5", "kded5", true, false}, TrayRoad::Notifier},
        // kded is up before plasmashell and stays after it quits.
        {"kded before plasmashell", {":1.5", "kded5", false, false}, TrayRoad::Strip},
        {"kded beside an XEmbed tray", {":1.5", "kded5", false, tray}, TrayRoad::XEmbed},
        {"kded6 before plasmashell", {":1.5", "kded6", false, false}, TrayRoad::Strip},
    };
    // Worked cases: "kded5" or "kded6" as the watcher leads to the Notifier road only with the
    // flag set. Without it, the item takes the XEmbed tray if there is one, or else the strip. A
    // lone XEmbed tray is taken unless the last watcher seen was "gnome-shell".
    for (const auto& c : cases)
        EXPECT_EQ(platform::trayRoad(c.presence, QString::fromLatin1(c.before)), c.road) << c.name;
}

} // namespace

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

namespace {

// Builds one mouse event carrying the point in both window and global coordinates, and delivers it
// straight to the window without going through the event loop.
void send(QWidget* window, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), window->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

// A press with the button held, then a release with none held, both at 5, 5 inside the window.
void click(QWidget* window, Qt::MouseButton button)
{
    send(window, QEvent::MouseButtonPress, {5, 5}, button, button);
    send(window, QEvent::MouseButtonRelease, {5, 5}, button, Qt::NoButton);
}

// 120 by 56 pixels at device pixel ratio 2 is 60 by 28 in window units, the size the strip is
// expected to take.
QImage picture()
{
    QImage image(120, 56, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::red);
    return image;
}

TEST(StatusItemTest, TheStripShowsThePictureAtItsSizeAndTakesTheClicks)
{
    platform::StripStatusItem item;
    item.setImages({picture()});
    item.setToolTip("Timer ready: 25 minutes 0 seconds");

    QWidget* window = item.window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(60, 28));
    EXPECT_EQ(window->accessibleName(), "Timer ready: 25 minutes 0 seconds");
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // With no stored place, the strip sits where placement puts it on the primary screen's
    // available area.
    EXPECT_EQ(window->geometry(),
              platform::StripStatusItem::placement(QSize(60, 28), std::nullopt, {available}, available));

    int left = 0;
    int right = 0;
    int middle = 0;
    QObject::connect(&item, &platform::StatusItem::leftClicked, [&] { ++left; });
    QObject::connect(&item, &platform::StatusItem::rightClicked, [&] { ++right; });
    QObject::connect(&item, &platform::StatusItem::middleClicked, [&] { ++middle; });
    click(window, Qt::LeftButton);
    click(window, Qt::RightButton);
    click(window, Qt::MiddleButton);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(middle, 1);
}

TEST(StatusItemTest, ADraggedStripIsNoClickAndKeepsItsNewPlace)
{
    std::optional<QPoint> saved;
    // The first function gives the stored place the strip starts at, and the second receives the
    // place it is moved to.
    platform::StripStatusItem item({[] { return std::optional(QPoint(200, 300)); }, [&](QPoint at) { saved = at; }});
    item.setImages({picture()});
    QWidget* window = item.window();
    ASSERT_EQ(window->pos(), QPoint(200, 300)) << "not at the stored place";
    int clicks = 0;
    QObject::connect(&item, &platform::StatusItem::leftClicked, [&] { ++clicks; });

    send(window, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    // The press is at 205, 305 globally. Ten moves of 10 right and 4 down end at 305, 345, so the
    // window should move by 100, 40 to 300, 340.
    for (int step = 1; step <= 10; ++step)
        send(window, QEvent::MouseMove, window->mapFromGlobal(QPoint(205 + 10 * step, 305 + 4 * step)), Qt::NoButton,
             Qt::LeftButton);
    send(window, QEvent::MouseButtonRelease, window->mapFromGlobal(QPoint(305, 345)), Qt::LeftButton, Qt::NoButton);

    EXPECT_EQ(clicks, 0) << "the drag also opened the popover";
    EXPECT_EQ(window->pos(), QPoint(300, 340));
    // The new place is handed over later, so the test lets events run until it arrives.
    ASSERT_TRUE(platform::test::waitUntil([&] { return saved.has_value(); })) << "the new place was not kept";
    EXPECT_EQ(*saved, QPoint(300, 340));

    // A new picture keeps the place.
    item.setImages({picture().scaled(140, 56)});
    EXPECT_EQ(window->pos(), QPoint(300, 340));
}

} // namespace
