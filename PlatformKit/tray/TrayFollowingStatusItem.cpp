// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/tray/TrayFollowingStatusItem.h"

#include "PlatformKit/core/Logging.h"

#include <utility>

namespace platform {

namespace {

const char* roadName(TrayRoad road)
{
    switch (road) {
    case TrayRoad::Notifier:
        return "StatusNotifierItem";
    case TrayRoad::XEmbed:
        return "XEmbed tray";
    case TrayRoad::Strip:
        return "strip (no tray)";
    }
    return "";
}

} // namespace

TrayFollowingStatusItem::TrayFollowingStatusItem(std::unique_ptr<TrayWatch> watch, Factory factory,
                                                 bool sessionPanelDark, QObject* parent)
    : StatusItem(parent)
    , m_watch(std::move(watch))
    , m_factory(std::move(factory))
    , m_sessionPanelDark(sessionPanelDark)
{
    m_trayDeadline.setSingleShot(true);
    m_trayDeadline.setInterval(trayShowsWithinMs);
    connect(&m_trayDeadline, &QTimer::timeout, this, &TrayFollowingStatusItem::trayNotShown);
    connect(m_watch.get(), &TrayWatch::changed, this, &TrayFollowingStatusItem::follow);
    m_presence = m_watch->presence();
    m_lastWatcherProgram = m_presence.notifierWatcherProgram;
    m_road = trayRoad(m_presence, m_lastWatcherProgram);
    if (m_road == TrayRoad::Strip)
        m_strip = build(m_road);
    else
        m_tray = build(m_road);
    m_look = look();
    arrange();
}

TrayFollowingStatusItem::~TrayFollowingStatusItem() = default;

TrayFollowingStatusItem::Look TrayFollowingStatusItem::look() const
{
    if (!m_strip && !m_tray)
        return {};
    const StatusItem& item = shown();
    return {m_strip != nullptr, m_strip ? 0 : m_traysBuilt, item.shape(),
            item.cellPixels(),  item.anchorRect(),          panelShade()};
}

// The strip is ours: only a tray's host fixes a shade or its own clicks.
std::optional<PanelShade> TrayFollowingStatusItem::panelShade() const
{
    if (m_strip)
        return std::nullopt;
    return knownPanelShade(m_road, m_presence.notifierWatcherProgram, m_sessionPanelDark);
}

ClickScheme TrayFollowingStatusItem::clickScheme() const
{
    return m_strip ? ClickScheme::Standard : platform::clickScheme(m_road, m_presence.notifierWatcherProgram);
}

void TrayFollowingStatusItem::follow()
{
    const TrayPresence& presence = m_watch->presence();
    if (!presence.notifierWatcherProgram.isEmpty())
        m_lastWatcherProgram = presence.notifierWatcherProgram;
    const TrayRoad road = trayRoad(presence, m_lastWatcherProgram);
    // A new watcher (a panel restarted) has not heard of the item yet, and a
    // tray that did not show it gets another try whenever the trays change.
    const bool newWatcher = road == TrayRoad::Notifier && presence.notifierWatcher != m_presence.notifierWatcher;
    const bool newOwner = road == TrayRoad::XEmbed && presence.xembedOwner != m_presence.xembedOwner;
    const bool retry = m_tray && !m_tray->isShown();
    m_presence = presence;
    if (road == m_road && !newWatcher && !newOwner && !retry)
        return;
    // The bus item stays on the bus, under its one name, while its watcher is
    // away: the watcher that comes next may scan the bus for items before
    // the item registers with it, and must find the one it registers.
    if (m_road == TrayRoad::Notifier && m_tray)
        m_parked = {std::move(m_tray), m_builtFor};
    // The old one first: it gives up its bus names and windows.
    m_tray.reset();
    m_road = road;
    if (m_road == TrayRoad::Notifier && m_parked.item && m_parked.watcherProgram == presence.notifierWatcherProgram
        && m_parked.item->joinNewHost()) {
        m_tray = std::move(m_parked.item);
        ++m_traysBuilt;
        qCInfo(lcTray) << "the item goes to the" << roadName(m_road) << "again";
        // What changed while it had no watcher.
        m_tray->setToolTip(toolTip());
        m_tray->setImages(images());
        m_tray->refreshMenu();
    } else if (m_road != TrayRoad::Strip) {
        if (m_road == TrayRoad::Notifier)
            m_parked = {};
        m_tray = build(m_road);
    }
    arrange();
}

std::unique_ptr<StatusItem> TrayFollowingStatusItem::build(TrayRoad road)
{
    std::unique_ptr<StatusItem> item = m_factory(road, m_presence);
    if (road != TrayRoad::Strip)
        ++m_traysBuilt;
    if (road == TrayRoad::Notifier)
        m_builtFor = m_presence.notifierWatcherProgram;
    qCInfo(lcTray) << "the item goes to the" << roadName(road);
    connect(item.get(), &StatusItem::leftClicked, this, &StatusItem::leftClicked);
    connect(item.get(), &StatusItem::rightClicked, this, &StatusItem::rightClicked);
    connect(item.get(), &StatusItem::middleClicked, this, &StatusItem::middleClicked);
    for (const auto signal : {&StatusItem::cellPixelsChanged, &StatusItem::placeChanged, &StatusItem::shownChanged})
        connect(item.get(), signal, this, &TrayFollowingStatusItem::arrange);
    // Asked through this item, so a source set later reaches it too.
    item->setMenuSource([this] { return menuEntries(); });
    item->setToolTip(toolTip());
    item->setImages(images());
    return item;
}

void TrayFollowingStatusItem::trayNotShown()
{
    if (!m_tray || m_tray->isShown() || m_strip)
        return;
    qCWarning(lcTray) << "the" << roadName(m_road) << "does not show the item: it shows in the strip meanwhile";
    m_strip = build(TrayRoad::Strip);
    arrange();
}

void TrayFollowingStatusItem::arrange()
{
    if (!m_tray) {
        m_trayDeadline.stop();
        if (!m_strip)
            m_strip = build(TrayRoad::Strip);
    } else if (m_tray->isShown()) {
        m_trayDeadline.stop();
        if (m_strip)
            qCInfo(lcTray) << "the" << roadName(m_road) << "shows the item";
        m_strip.reset();
    } else if (!m_strip && !m_trayDeadline.isActive()) {
        m_trayDeadline.start();
    }
    const Look before = std::exchange(m_look, look());
    if (m_look.shape != before.shape || m_look.shade != before.shade)
        Q_EMIT shapeChanged();
    else if (m_look.cellPixels != before.cellPixels)
        Q_EMIT cellPixelsChanged();
    if (m_look.strip != before.strip || m_look.tray != before.tray || m_look.anchor != before.anchor)
        Q_EMIT placeChanged();
}

void TrayFollowingStatusItem::refreshMenu()
{
    for (StatusItem* item : {m_tray.get(), m_strip.get()}) {
        if (item)
            item->refreshMenu();
    }
}

void TrayFollowingStatusItem::showImages(const QList<QImage>& images)
{
    // A tray that has yet to show the icon gets the strip's picture: an
    // XEmbed icon asks to be docked only once it has one.
    for (StatusItem* item : {m_tray.get(), m_strip.get()}) {
        if (item)
            item->setImages(images);
    }
}

void TrayFollowingStatusItem::showToolTip(const QString& text)
{
    for (StatusItem* item : {m_tray.get(), m_strip.get()}) {
        if (item)
            item->setToolTip(text);
    }
}

} // namespace platform
