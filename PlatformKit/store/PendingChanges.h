// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Private to PlatformKit (and its tests): the changes a store holds that are
// not yet in its file.

#include "PlatformKit/store/UserDefaults.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform::detail {

// Changes not yet in the file, key by key: a value set (none removes the key),
// then changes to run over it, or over the file's value at the time of writing
// when nothing was set. Read in place of the file's values; written together.
class PendingChanges {
public:
    // The file's value of a key, as read just then.
    using FileValue = std::function<std::optional<StoredValue>(const QString& key)>;

    bool isEmpty() const { return m_kept.isEmpty(); }
    qsizetype size() const { return m_kept.size(); }
    bool contains(const QString& key) const { return m_kept.contains(key); }
    QStringList keys() const { return m_kept.keys(); }

    // Sets (or, with none, removes) `key`, in place of all kept for it.
    void set(const QString& key, const std::optional<StoredValue>& value);
    // Runs `change` over the key's value when it is written; over a value set
    // here, at once.
    void add(const QString& key, const KeptChange& change);
    void remove(const QString& key) { m_kept.remove(key); }
    void clear() { m_kept.clear(); }

    // What `key` reads as: none when nothing is kept for it (the file's value
    // is then the one).
    std::optional<std::optional<StoredValue>> valueOf(const QString& key, const FileValue& fileValue) const;
    // What `key` is to be written as, over the file's value; the key must be
    // kept.
    std::optional<StoredValue> resolved(const QString& key, const FileValue& fileValue) const;

    // Moves `newer`'s changes here, in place of what is kept for their keys.
    void takeNewer(PendingChanges&& newer);
    // Keeps `older`'s changes for the keys not kept here.
    void keepOlder(const PendingChanges& older);

    // A form to keep in a file, and back: changes run again by the kinds
    // named. Decoding fails on a form not ours or a kind not in `kinds`.
    QByteArray encoded() const;
    static std::optional<PendingChanges> decoded(const QByteArray& data, const ChangeKinds& kinds);

private:
    struct Kept {
        // The value set (none: removed), when one was.
        std::optional<std::optional<StoredValue>> value;
        QList<KeptChange> changes;
    };
    QHash<QString, Kept> m_kept;
};

} // namespace platform::detail
