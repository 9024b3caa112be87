// SPDX-License-Identifier: GPL-3.0-or-later
// The changes a store keeps for the file: what they read as over the file's
// values, how a transaction's are kept again, and their journal form.
#include "PlatformKit/store/PendingChanges.h"

#include <gtest/gtest.h>

using platform::ChangeKind;
using platform::ChangeKinds;
using platform::Date;
using platform::KeptChange;
using platform::StoredValue;
using platform::detail::PendingChanges;

namespace {

// Appends the argument to the string value (absent reads as empty).
const ChangeKind appendText = [](const std::optional<StoredValue>& current, const QByteArray& argument) {
    // An absent value, or one that is not a string, reads as an empty prefix; for example, absent
    // plus "b" gives "b".
    const auto* text = current ? std::get_if<QString>(&*current) : nullptr;
    return StoredValue((text ? *text : QString()) + QString::fromUtf8(argument));
};
// The name-to-function table that decoded() uses to rebuild changes from their journal form.
const ChangeKinds kinds{{QStringLiteral("append"), appendText}};

KeptChange append(const char* text)
{
    // KeptChange::of pairs the name that goes into the journal with the function that runs now.
    return KeptChange::of(QStringLiteral("append"), appendText, text);
}

// The file as a map; a key it lacks reads as absent.
PendingChanges::FileValue fileWith(QHash<QString, StoredValue> values)
{
    // The map is captured by value, so the returned function stays valid after the argument is
    // gone.
    return [values](const QString& key) -> std::optional<StoredValue> {
        if (const auto it = values.constFind(key); it != values.cend())
            return *it;
        return std::nullopt;
    };
}

const QString k = QStringLiteral("k");

TEST(PendingChanges, ChangesRunOverTheFilesValueAtWritingOrOverAValueSetHere)
{
    PendingChanges pending;
    // With nothing pending for a key, valueOf returns an empty outer optional, and the caller
    // falls back to the file.
    EXPECT_FALSE(pending.valueOf(k, fileWith({})));
    pending.add(k, append("b"));
    pending.add(k, append("c"));
    // Read over whatever the file holds when asked: nothing is fixed early.
    EXPECT_EQ(pending.resolved(k, fileWith({{k, QStringLiteral("a")}})), StoredValue(QStringLiteral("abc")));
    EXPECT_EQ(pending.resolved(k, fileWith({{k, QStringLiteral("x")}})), StoredValue(QStringLiteral("xbc")));
    // A file without the key starts from empty, so the result is "bc".
    EXPECT_EQ(pending.resolved(k, fileWith({})), StoredValue(QStringLiteral("bc")));

    // A value set replaces them; later changes run over it.
    pending.set(k, StoredValue(QStringLiteral("s")));
    pending.add(k, append("t"));
    // "s" then append "t" gives "st", and the file's "a" is not used.
    EXPECT_EQ(pending.resolved(k, fileWith({{k, QStringLiteral("a")}})), StoredValue(QStringLiteral("st")));
    // Setting nullopt records a removal, which is different from having nothing pending.
    pending.set(k, std::nullopt);
    EXPECT_EQ(pending.valueOf(k, fileWith({{k, QStringLiteral("a")}})),
              std::optional<std::optional<StoredValue>>(std::optional<StoredValue>()))
        << "a removal reads as absent, not as the file's value";
}

TEST(PendingChanges, ATransactionsChangesKeptAgainComeBeforeTheNewerOnes)
{
    const auto file = fileWith({{k, QStringLiteral("a")}});
    const QString other = QStringLiteral("other");

    PendingChanges inTransaction;
    inTransaction.add(k, append("1"));
    inTransaction.set(other, StoredValue(qint64{1}));
    PendingChanges newer;
    newer.add(k, append("2"));
    newer.set(other, StoredValue(qint64{2}));

    // Kept again after the transaction failed: its changes run first.
    PendingChanges kept = newer;
    // keepOlder places inTransaction's changes before newer's. For k this gives "a" then "1" then
    // "2" = "a12". For other, newer's later set of 2 replaces the older 1.
    kept.keepOlder(inTransaction);
    EXPECT_EQ(kept.resolved(k, file), StoredValue(QStringLiteral("a12")));
    EXPECT_EQ(kept.resolved(other, file), StoredValue(qint64{2}));

    // Joining the open transaction: the newer ones run after.
    PendingChanges joined = inTransaction;
    // takeNewer moves newer's changes after its own, giving the same results, and leaves the
    // source empty.
    joined.takeNewer(std::move(newer));
    EXPECT_TRUE(newer.isEmpty());
    EXPECT_EQ(joined.resolved(k, file), StoredValue(QStringLiteral("a12")));
    EXPECT_EQ(joined.resolved(other, file), StoredValue(qint64{2}));
}

TEST(PendingChanges, TheJournalFormKeepsEveryKindOfValueAndChange)
{
    PendingChanges pending;
    const QList<std::pair<QString, std::optional<StoredValue>>> values{
        {QStringLiteral("bool"), StoredValue(true)},
        {QStringLiteral("integer"), StoredValue(qint64{-42})},
        {QStringLiteral("double"), StoredValue(0.25)},
        {QStringLiteral("string"), StoredValue(QStringLiteral("grün"))},
        {QStringLiteral("data"), StoredValue(QByteArray("\0\1\2", 3))},
        {QStringLiteral("date"), StoredValue(Date::fromSecondsSinceReferenceDate(12345.5))},
        {QStringLiteral("removed"), std::nullopt},
    };
    for (const auto& [key, value] : values)
        pending.set(key, value);
    pending.add(k, append("b"));

    // kinds is required to turn the journaled "append" name back into a function.
    const auto back = PendingChanges::decoded(pending.encoded(), kinds);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), pending.size());
    // The file holds true for "removed", so the removal only reads as absent if it survived the
    // round trip as a removal.
    const auto file = fileWith({{k, QStringLiteral("a")}, {QStringLiteral("removed"), StoredValue(true)}});
    for (const auto& [key, value] : values)
        EXPECT_EQ(back->valueOf(key, file), std::optional<std::optional<StoredValue>>(value)) << key.toStdString();
    // The journaled append still runs over the file's "a", giving "ab".
    EXPECT_EQ(back->resolved(k, file), StoredValue(QStringLiteral("ab")));
}

// decoded() returns an empty optional for any journal it cannot rebuild whole.
TEST(PendingChanges, AJournalNotOursOrNamingAnUnknownChangeIsRefused)
{
    PendingChanges pending;
    pending.add(k, append("b"));
    const QByteArray form = pending.encoded();
    // With an empty kinds table, the name "append" has no function.
    EXPECT_FALSE(PendingChanges::decoded(form, {})) << "a change it cannot run";
    EXPECT_FALSE(PendingChanges::decoded(form.left(form.size() - 1), kinds)) << "cut short";
    EXPECT_FALSE(PendingChanges::decoded(QByteArray("not a journal"), kinds));
    EXPECT_FALSE(PendingChanges::decoded(form + "x", kinds)) << "bytes past the end";
    // An empty journal names no change, so it decodes even with no kinds at all.
    EXPECT_TRUE(PendingChanges::decoded(PendingChanges().encoded(), {}));
}

} // namespace
