// SPDX-License-Identifier: GPL-3.0-or-later
// Which values a process takes into the store file that replaced its own.
#include "PlatformKit/store/StoreCarryOver.h"

#include <gtest/gtest.h>

using platform::StoredValue;
using platform::detail::StoredEntries;
using platform::detail::valuesToCarryOver;

namespace {

// A held key is carried when the new file lacks it, or when this process's last write to it still
// equals the held value. In the cases, a write of 2 to b matches the held 2 and is carried, while
// a write of 20 differs and is not.
TEST(StoreCarryOver, KeysTheNewFileLacksAndValuesWrittenHereLastAreCarried)
{
    const StoredEntries held{
        {QStringLiteral("a"), StoredValue(qint64{1})},
        {QStringLiteral("b"), StoredValue(qint64{2})},
        {QStringLiteral("c"), StoredValue(qint64{3})},
        {QStringLiteral("d"), StoredValue(qint64{4})},
    };
    struct Case {
        const char* name;
        QStringList newFileHas;
        QHash<QString, std::optional<StoredValue>> written;
        QStringList carried;
    };
    const Case cases[] = {
        {"a new, empty file takes everything", {}, {}, {"a", "b", "c", "d"}},
        {"a full copy takes nothing not written here", {"a", "b", "c", "d"}, {}, {}},
        {"what this process wrote last wins",
         {"a", "b", "c", "d"},
         {{QStringLiteral("b"), StoredValue(qint64{2})}},
         {"b"}},
        {"a value another process changed since is not this one's",
         {"a", "b", "c", "d"},
         {{QStringLiteral("b"), StoredValue(qint64{20})}},
         {}},
        {"both rules", {"a", "b"}, {{QStringLiteral("a"), StoredValue(qint64{1})}}, {"a", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda answers whether the new file already has a key, using only the case's list.
        const auto carried = valuesToCarryOver(
            held, [&](const QString& key) { return c.newFileHas.contains(key); }, c.written);
        // Sorted because the order of QHash keys is unspecified.
        QStringList keys = carried.keys();
        keys.sort();
        EXPECT_EQ(keys, c.carried);
        // Each carried value must be the held one, not the written one.
        for (const QString& key : keys)
            EXPECT_EQ(carried.value(key), held.value(key));
    }
}

} // namespace
