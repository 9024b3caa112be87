// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/tray/StatusItem.h"

#include "PlatformKit/tray/NotifierStatusItem.h"
#include "PlatformKit/tray/StripStatusItem.h"
#include "PlatformKit/tray/SystemTrayStatusItem.h"
#include "PlatformKit/tray/TrayFollowingStatusItem.h"

#include <QDBusConnection>

namespace platform {

void StatusItem::setImages(const QList<QImage>& images)
{
    // QImage compares pixels, not identity.
    if (images == m_images)
        return;
    m_images = images;
    // Subclasses get showImages only for a real change, so an identical list causes no host
    // traffic.
    showImages(m_images);
}

void StatusItem::setToolTip(const QString& text)
{
    if (text == m_toolTip)
        return;
    m_toolTip = text;
    // As with images, an unchanged text is not passed on.
    showToolTip(m_toolTip);
}

void StatusItem::setMenuSource(MenuSource source)
{
    m_menuSource = std::move(source);
    // Refreshed at once, so hosts that keep a copy of the menu see the new source's entries.
    refreshMenu();
}

std::unique_ptr<StatusItem> makeStatusItem(StripPlaceStore store, bool sessionPanelDark)
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Builds the item for a given tray road. It captures the bus and the strip store by value, so
    // it can outlive this call.
    auto factory = [bus, store](TrayRoad road, const TrayPresence& presence) -> std::unique_ptr<StatusItem> {
        switch (road) {
        case TrayRoad::Notifier:
            // A menu is exported only for hosts that do not pass the right click on to the item.
            return std::make_unique<NotifierStatusItem>(bus,
                                                        !notifierHostPassesRightClick(presence.notifierWatcherProgram));
        case TrayRoad::XEmbed:
            return std::make_unique<SystemTrayStatusItem>();
        case TrayRoad::Strip:
            break;
        }
        // The Strip road, and any value outside the enum, falls through to the strip item.
        return std::make_unique<StripStatusItem>(store);
    };
    return std::make_unique<TrayFollowingStatusItem>(std::make_unique<TrayWatch>(bus), std::move(factory),
                                                     sessionPanelDark);
}

} // namespace platform
