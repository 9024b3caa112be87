// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/store/PendingChanges.h"

#include <QDataStream>
#include <QIODevice>

#include <type_traits>
#include <variant>

namespace platform::detail {

namespace {

// The first bytes of the encoded form, and its version.
constexpr quint32 formMagic = 0x4b4c5043; // "KLPC"
constexpr quint32 formVersion = 1;

// Runs the changes in list order, each over the result of the one before; with no changes the
// value comes back as given.
std::optional<StoredValue> applied(std::optional<StoredValue> value, const QList<KeptChange>& changes)
{
    for (const KeptChange& change : changes)
        value = change.run(value);
    return value;
}

void writeValue(QDataStream& out, const std::optional<StoredValue>& value)
{
    // The tag is the variant's index, or -1 for none. readValue reads indices 0 to 5 back as bool,
    // qint64, double, QString, QByteArray and Date, so this order must match the alternatives of
    // StoredValue.
    out << static_cast<qint32>(value ? static_cast<qint32>(value->index()) : -1);
    if (!value)
        return;
    std::visit(
        [&](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            // A Date goes out as its seconds as a double; case 5 of readValue rebuilds it from
            // those seconds.
            if constexpr (std::is_same_v<T, Date>)
                out << held.secondsSinceReferenceDate();
            else
                out << held;
        },
        *value);
}

bool readValue(QDataStream& in, std::optional<StoredValue>& value)
{
    qint32 index = -1;
    in >> index;
    // An index outside -1 to 5 fails the whole decoding rather than reading as absent.
    switch (index) {
    case -1:
        value.reset();
        break;
    case 0: {
        bool b = false;
        in >> b;
        value = b;
        break;
    }
    case 1: {
        qint64 i = 0;
        in >> i;
        value = i;
        break;
    }
    case 2: {
        double d = 0;
        in >> d;
        value = d;
        break;
    }
    case 3: {
        QString s;
        in >> s;
        value = s;
        break;
    }
    case 4: {
        QByteArray data;
        in >> data;
        value = data;
        break;
    }
    case 5: {
        double seconds = 0;
        in >> seconds;
        value = Date::fromSecondsSinceReferenceDate(seconds);
        break;
    }
    default:
        return false;
    }
    // A stream cut short leaves the status not Ok, so a half-read value is refused here.
    return in.status() == QDataStream::Ok;
}

} // namespace

void PendingChanges::set(const QString& key, const std::optional<StoredValue>& value)
{
    // A set value drops any changes kept for the key, so they never run over it.
    m_kept.insert(key, Kept{value, {}});
}

void PendingChanges::add(const QString& key, const KeptChange& change)
{
    // operator[] makes an empty entry for a new key; its changes then wait to run over the file's
    // value.
    Kept& kept = m_kept[key];
    // With a value set (even none, a removal) and nothing queued, the change is folded in at once.
    // For example, set 5 then a change adding 1 keeps 6 and no changes.
    if (kept.value && kept.changes.isEmpty())
        kept.value = change.run(*kept.value);
    else
        kept.changes.append(change);
}

std::optional<std::optional<StoredValue>> PendingChanges::valueOf(const QString& key, const FileValue& fileValue) const
{
    // The outer none means nothing is kept; an inner none means the key reads as removed.
    if (!m_kept.contains(key))
        return std::nullopt;
    return resolved(key, fileValue);
}

std::optional<StoredValue> PendingChanges::resolved(const QString& key, const FileValue& fileValue) const
{
    const auto found = m_kept.constFind(key);
    Q_ASSERT(found != m_kept.cend());
    const Kept& kept = *found;
    // A set value with no changes is returned without calling fileValue, so the file is not read.
    if (kept.changes.isEmpty() && kept.value)
        return *kept.value;
    return applied(kept.value ? *kept.value : fileValue(key), kept.changes);
}

void PendingChanges::takeNewer(PendingChanges&& newer)
{
    for (auto it = newer.m_kept.begin(); it != newer.m_kept.end(); ++it) {
        Kept& kept = m_kept[it.key()];
        // A value set in `newer` replaces this entry whole. Without one, the newer changes run
        // last, over whatever this entry resolves to.
        if (it->value) {
            kept = std::move(*it);
        } else {
            // Changes run over the value: they come after the ones kept here.
            kept.changes.append(it->changes);
        }
    }
    // The entries of `newer` were moved from, so it is emptied rather than left half-valid.
    newer.clear();
}

void PendingChanges::keepOlder(const PendingChanges& older)
{
    for (auto it = older.m_kept.cbegin(); it != older.m_kept.cend(); ++it) {
        auto mine = m_kept.find(it.key());
        // Keys with no entry here take the older entry as it is. Keys whose entry here has a value
        // set ignore the older one.
        if (mine == m_kept.end()) {
            m_kept.insert(it.key(), *it);
        } else if (!mine->value) {
            // Newer changes over the file's value run over the older ones.
            Kept merged = *it;
            merged.changes.append(mine->changes);
            *mine = std::move(merged);
        }
    }
}

QByteArray PendingChanges::encoded() const
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // A fixed stream version keeps the encoded form readable by decoded whatever Qt's default.
    out.setVersion(QDataStream::Qt_6_0);
    // After this header, each key is written as: key, has-value flag, value, change count, then
    // each change's kind and argument. `run` is not written; decoded rebuilds it from `kinds`.
    out << formMagic << formVersion << static_cast<qint32>(m_kept.size());
    for (auto it = m_kept.cbegin(); it != m_kept.cend(); ++it) {
        out << it.key() << it->value.has_value();
        if (it->value)
            writeValue(out, *it->value);
        out << static_cast<qint32>(it->changes.size());
        for (const KeptChange& change : it->changes)
            out << change.kind << change.argument;
    }
    return data;
}

std::optional<PendingChanges> PendingChanges::decoded(const QByteArray& data, const ChangeKinds& kinds)
{
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint32 version = 0;
    qint32 count = 0;
    in >> magic >> version >> count;
    // A negative count, or a header not ours, refuses the data before any entry is read.
    if (in.status() != QDataStream::Ok || magic != formMagic || version != formVersion || count < 0)
        return std::nullopt;
    PendingChanges changes;
    for (qint32 i = 0; i < count; ++i) {
        QString key;
        bool hasValue = false;
        in >> key >> hasValue;
        Kept kept;
        if (hasValue) {
            std::optional<StoredValue> value;
            if (!readValue(in, value))
                return std::nullopt;
            kept.value = value;
        }
        qint32 changeCount = 0;
        in >> changeCount;
        if (in.status() != QDataStream::Ok || changeCount < 0)
            return std::nullopt;
        for (qint32 j = 0; j < changeCount; ++j) {
            KeptChange change;
            in >> change.kind >> change.argument;
            const auto kind = kinds.constFind(change.kind);
            if (in.status() != QDataStream::Ok || kind == kinds.cend())
                return std::nullopt;
            // The rebuilt change calls the kind's function with the argument read here.
            change.run = [run = *kind, argument = change.argument](const std::optional<StoredValue>& current) {
                return run(current, argument);
            };
            kept.changes.append(std::move(change));
        }
        changes.m_kept.insert(key, std::move(kept));
    }
    // Bytes left after the last entry also refuse the data, as a form not ours.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return changes;
}

} // namespace platform::detail
