// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/store/StoreCarryOver.h"

namespace platform::detail {

StoredEntries valuesToCarryOver(const StoredEntries& held, const std::function<bool(const QString&)>& newFileHas,
                                const QHash<QString, std::optional<StoredValue>>& written)
{
    StoredEntries carried;
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        const auto mine = written.constFind(it.key());
        // A key counts as written last here only when this process's last write equals the held
        // value. For example, it wrote 5 and the held file shows 7: the key is carried only if the
        // new file lacks it. A recorded removal (none) never equals a held value.
        const bool writtenLastHere = mine != written.cend() && *mine == it.value();
        if (writtenLastHere || !newFileHas(it.key()))
            carried.insert(it.key(), it.value());
    }
    return carried;
}

} // namespace platform::detail
