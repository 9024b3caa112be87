// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/tray/DBusMenuExporter.h"

#include "PlatformKit/core/Logging.h"
#include "PlatformKit/tray/DBusMenuTypes.h"

#include <QDBusAbstractAdaptor>
#include <QTimer>

namespace platform {

namespace {

// The root holds the entries; entry i has id i + 1.
constexpr int rootId = 0;

// Builds the two properties an entry sends; all others fall back to the protocol defaults. A label
// such as "Save_as" goes out as "Save__as", so the host shows the underscore and takes no mnemonic
// from it.
QVariantMap entryProperties(const StatusMenuEntry& entry)
{
    // An underscore marks a mnemonic: a literal one is doubled.
    QString label = entry.label;
    label.replace(QLatin1Char('_'), QStringLiteral("__"));
    return {{QStringLiteral("label"), label}, {QStringLiteral("enabled"), entry.enabled}};
}

// The root's only property tells the host that its children form a submenu.
QVariantMap rootProperties()
{
    return {{QStringLiteral("children-display"), QStringLiteral("submenu")}};
}

// What an entry that does not set a property has, as the protocol lists
// them; invalid for a name it does not list.
QVariant defaultProperty(const QString& name)
{
    // Built once, on the first call. For a name not in the map, value() returns an invalid
    // QVariant, which GetProperty turns into an error reply.
    static const QVariantMap defaults{
        {QStringLiteral("type"), QStringLiteral("standard")},
        {QStringLiteral("label"), QString()},
        {QStringLiteral("enabled"), true},
        {QStringLiteral("visible"), true},
        {QStringLiteral("icon-name"), QString()},
        {QStringLiteral("icon-data"), QByteArray()},
        {QStringLiteral("shortcut"), QVariant::fromValue(QList<QStringList>())},
        {QStringLiteral("toggle-type"), QString()},
        {QStringLiteral("toggle-state"), -1},
        {QStringLiteral("children-display"), QString()},
    };
    return defaults.value(name);
}

// Compares only label and enabled, pairwise; lists of different lengths are never equal. A change
// in an entry's trigger alone therefore does not raise the revision.
bool sameEntries(const QList<StatusMenuEntry>& a, const QList<StatusMenuEntry>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const StatusMenuEntry& x, const StatusMenuEntry& y) {
        return x.label == y.label && x.enabled == y.enabled;
    });
}

} // namespace

// An id the menu does not have is answered with an error, never with the
// root's properties or silence: a host waits for an answer.
class DBusMenuAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    // Parented to the exporter, so it is deleted with it. The exporter's layoutUpdated is relayed
    // as the bus signal LayoutUpdated.
    explicit DBusMenuAdaptor(DBusMenuExporter& menu)
        : QDBusAbstractAdaptor(&menu)
        , m_menu(menu)
    {
        connect(&menu, &DBusMenuExporter::layoutUpdated, this, &DBusMenuAdaptor::LayoutUpdated);
    }

    uint version() const { return 3; }
    QString textDirection() const { return QStringLiteral("ltr"); }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public Q_SLOTS:
    // Types spelt as registered: QtDBus matches the calls by their names.
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   platform::DBusMenuLayoutItem& layout)
    {
        Q_UNUSED(propertyNames);
        // Asks the source first, so the layout is current; a change raises the revision that this
        // call returns.
        m_menu.refresh();
        layout = {};
        if (!known(parentId)) {
            unknownId(parentId);
            return 0;
        }
        layout.id = parentId;
        layout.properties = propertiesOf(parentId);
        // Only the root has children. A depth of 0 asks for the item alone, and each entry is sent
        // with id i + 1 and no children of its own.
        if (parentId == rootId && recursionDepth != 0) {
            for (int i = 0; i < m_menu.entries().size(); ++i)
                layout.children << DBusMenuLayoutItem{i + 1, entryProperties(m_menu.entries()[i]), {}};
        }
        return m_menu.revision();
    }

    QList<platform::DBusMenuItemProperties> GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames)
    {
        Q_UNUSED(propertyNames);
        // Ids it does not have are left out.
        DBusMenuItemPropertiesList result;
        for (const int id : ids) {
            if (known(id))
                result << DBusMenuItemProperties{id, propertiesOf(id)};
        }
        return result;
    }

    QDBusVariant GetProperty(int id, const QString& name)
    {
        if (!known(id)) {
            unknownId(id);
            return {};
        }
        // The entry's own value comes first, then the protocol default. For example, "visible" on
        // an entry answers true from the defaults, while an unlisted name answers with an error.
        const QVariant value = propertiesOf(id).value(name, defaultProperty(name));
        if (!value.isValid())
            m_menu.refuseCall(QStringLiteral("no menu item property \"%1\"").arg(name));
        return QDBusVariant(value);
    }

    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp)
    {
        Q_UNUSED(data);
        Q_UNUSED(timestamp);
        if (!known(id)) {
            unknownId(id);
            return;
        }
        // Only a click acts; other event kinds on a known id are accepted and ignored.
        if (eventId == QLatin1String("clicked"))
            m_menu.trigger(id);
    }

    QList<int> EventGroup(const QList<platform::DBusMenuEvent>& events)
    {
        QList<int> unknown;
        for (const DBusMenuEvent& event : events) {
            if (known(event.id))
                Event(event.id, event.eventId, event.data, event.timestamp);
            else
                unknown << event.id;
        }
        // An error is raised only when every id is unknown; otherwise the unknown ids are returned
        // and the rest are handled. An empty list yields no error.
        if (!events.isEmpty() && unknown.size() == events.size())
            unknownId(unknown.first());
        return unknown;
    }

    bool AboutToShow(int id)
    {
        if (!known(id)) {
            unknownId(id);
            return false;
        }
        // True when the entries changed, which tells the host to fetch the layout again before
        // showing it.
        return m_menu.refresh();
    }

    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
    {
        idErrors.clear();
        for (const int id : ids) {
            if (!known(id))
                idErrors << id;
        }
        if (!ids.isEmpty() && idErrors.size() == ids.size()) {
            unknownId(ids.first());
            return {};
        }
        // When the entries changed, the root is reported as the item whose layout must be fetched
        // again.
        if (m_menu.refresh() && !ids.isEmpty())
            return {rootId};
        return {};
    }

Q_SIGNALS:
    void LayoutUpdated(uint revision, int parent);

private:
    // Id 0 is the root; entries run from 1 to the number of entries.
    bool known(int id) const { return id == rootId || find(id); }
    const StatusMenuEntry* find(int id) const
    {
        const auto& entries = m_menu.entries();
        return id >= 1 && id <= entries.size() ? &entries[id - 1] : nullptr;
    }
    // Of an id it has.
    QVariantMap propertiesOf(int id) const
    {
        const StatusMenuEntry* entry = find(id);
        return entry ? entryProperties(*entry) : rootProperties();
    }
    void unknownId(int id) const { m_menu.refuseCall(QStringLiteral("no menu item with id %1").arg(id)); }

    DBusMenuExporter& m_menu;
};

DBusMenuExporter::DBusMenuExporter(QDBusConnection bus, QString path, StatusItem::MenuSource source)
    : m_bus(std::move(bus))
    , m_path(std::move(path))
    , m_source(std::move(source))
{
    // The custom types must be registered before the object is exported, so QtDBus can marshal the
    // adaptor's arguments.
    registerDBusMenuTypes();
    // Gives entries() a value before any host call, without raising the revision from 1.
    if (m_source)
        m_entries = m_source();
    m_adaptor = new DBusMenuAdaptor(*this);
    // Exports the adaptor's interface rather than the exporter's own slots.
    m_exported = m_bus.registerObject(m_path, this, QDBusConnection::ExportAdaptors);
    if (!m_exported)
        qCWarning(lcTray) << "cannot put the tray menu on the bus at" << m_path;
}

DBusMenuExporter::~DBusMenuExporter()
{
    // Unregisters only a path that registration succeeded for.
    if (m_exported)
        m_bus.unregisterObject(m_path);
}

bool DBusMenuExporter::refresh()
{
    // Without a source, the entries keep whatever they held and nothing is ever reported changed.
    if (!m_source)
        return false;
    QList<StatusMenuEntry> entries = m_source();
    const bool changed = !sameEntries(entries, m_entries);
    m_entries = std::move(entries);
    if (changed) {
        // For example, a first change takes the revision from 1 to 2 and signals the root (id 0)
        // as the changed parent.
        ++m_revision;
        Q_EMIT layoutUpdated(m_revision, rootId);
    }
    return changed;
}

void DBusMenuExporter::refuseCall(const QString& why) const
{
    // The call reaches the adaptor; its context is this object's.
    sendErrorReply(QDBusError::InvalidArgs, why);
}

void DBusMenuExporter::trigger(int id)
{
    // Ids are 1-based. An id outside the list, a disabled entry or an entry without a trigger does
    // nothing.
    if (id < 1 || id > m_entries.size() || !m_entries[id - 1].enabled || !m_entries[id - 1].trigger)
        return;
    // After the host has its answer: the action may open a window or quit.
    QTimer::singleShot(0, this, [action = m_entries[id - 1].trigger] { action(); });
}

} // namespace platform

#include "DBusMenuExporter.moc"
