// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/tray/StatusItem.h"

#include <QDBusConnection>
#include <QPoint>

#include <memory>
#include <optional>

namespace platform {

class DBusMenuExporter;
class NotifierItemAdaptor;

// The item as a StatusNotifierItem on the session bus, registered with the
// watcher there. The host passes the click's position with each request; it
// is the item's anchor. Hosts that show the item's own menu instead of
// asking for ContextMenu get one from the menu source.
class NotifierStatusItem final : public StatusItem {
    Q_OBJECT

public:
    // `exportMenu`: whether the host is given a menu (hosts that show one on
    // a right click never pass that click on).
    NotifierStatusItem(QDBusConnection bus, bool exportMenu, QObject* parent = nullptr);
    ~NotifierStatusItem() override;

    Shape shape() const override { return Shape::SquareCell; }
    QRect anchorRect() const override;
    // Once the watcher lists it among its items: a watcher may take the
    // registration and never answer, or answer and never list it.
    bool isShown() const override { return m_listed; }
    void refreshMenu() override;
    // Registers again under the same name: the item keeps its name and its
    // object for its life, so a watcher that scans the bus as it starts and
    // one the item registers with find it under one name.
    bool joinNewHost() override;

    // Whether the watcher took the item.
    bool isRegistered() const { return m_registered; }

    // Whether the watcher's list names the item: by its bus name or the
    // connection's unique one, alone or followed by the object's path.
    static bool listedIn(const QStringList& items, const QString& service, const QString& connection);

    // For the bus adaptor.
    QString menuPath() const;
    void clicked(QPoint at, void (StatusItem::*signal)());

protected:
    void showImages(const QList<QImage>& images) override;
    void showToolTip(const QString& text) override;

private Q_SLOTS:
    void readListing();

private:
    void registerWithWatcher();
    void setListed(bool listed);

    QDBusConnection m_bus;
    QString m_serviceName;
    bool m_registered = false;
    bool m_listed = false;
    std::unique_ptr<QObject> m_object;
    NotifierItemAdaptor* m_adaptor = nullptr;
    std::unique_ptr<DBusMenuExporter> m_menu;
    bool m_exportMenu = false;
    std::optional<QPoint> m_clickPoint;
};

} // namespace platform
