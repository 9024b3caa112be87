// SPDX-License-Identifier: GPL-3.0-or-later
// Changes made together: another program sees all of them or none.
#include "PlatformKit/store/UserDefaults.h"

#include "support/StoredCounter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using platform::StoredValue;
using platform::UserDefaults;
using platform::test::incremented;

namespace {

// Each test starts from a store file in a fresh temporary directory that already holds count 1 and
// removed true, the values the checks compare the file against.
class StoreTransaction : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = UserDefaults::openFile(path);
        // The checks open the same file a second time to see what another program sees, so the
        // test stops here if the store does not report itself shared.
        ASSERT_TRUE(store->isShared());
        store->setInteger(QStringLiteral("count"), 1);
        store->setBool(QStringLiteral("removed"), true);
    }

    // What another program reading the file now finds.
    std::optional<StoredValue> inTheFile(const QString& key) const { return UserDefaults::openFile(path)->object(key); }

    // Changes three keys, reading back and checking the file on the way.
    void changeThree()
    {
        // incremented turns the stored 1 into 2, which the read just below must return while the
        // file still holds 1.
        store->update(QStringLiteral("count"), incremented);
        store->setString(QStringLiteral("name"), QStringLiteral("new"));
        store->remove(QStringLiteral("removed"));
        EXPECT_EQ(store->integer(QStringLiteral("count")), 2) << "the change is not read back within";
        EXPECT_EQ(inTheFile(QStringLiteral("count")), StoredValue(qint64{1})) << "seen outside before the end";
        EXPECT_FALSE(inTheFile(QStringLiteral("name")));
    }

    QTemporaryDir dir;
    // Built from dir, which is declared first and so already exists when this is initialized.
    const QString path = dir.filePath(QStringLiteral("store.sqlite"));
    std::unique_ptr<UserDefaults> store;
};

TEST_F(StoreTransaction, ItsChangesReachTheFileTogetherAtTheEnd)
{
    EXPECT_TRUE(store->transact([&] {
        changeThree();
        // A transaction within joins this one.
        EXPECT_TRUE(store->transact([&] { store->setBool(QStringLiteral("inner"), true); }));
        // The inner transaction has returned, yet its write waits for the outer one to end.
        EXPECT_FALSE(inTheFile(QStringLiteral("inner")));
    }));
    // Only after the outer call returns do all four changes show in the file at once.
    EXPECT_EQ(inTheFile(QStringLiteral("count")), StoredValue(qint64{2}));
    EXPECT_EQ(inTheFile(QStringLiteral("name")), StoredValue(QStringLiteral("new")));
    EXPECT_FALSE(inTheFile(QStringLiteral("removed")));
    EXPECT_EQ(inTheFile(QStringLiteral("inner")), StoredValue(true));
}

TEST_F(StoreTransaction, AnExceptionUndoesItsChangesAndTheStoreGoesOn)
{
    // The exception passes out of transact rather than being turned into a false result.
    EXPECT_THROW(store->transact([&] {
        changeThree();
        throw std::runtime_error("failed within");
    }),
                 std::runtime_error);
    // Every change made before the throw is undone: count is back to 1, name is absent and removed
    // is there again.
    EXPECT_EQ(inTheFile(QStringLiteral("count")), StoredValue(qint64{1}));
    EXPECT_FALSE(inTheFile(QStringLiteral("name")));
    EXPECT_EQ(inTheFile(QStringLiteral("removed")), StoredValue(true));

    // After the undo the store still works, and a write outside any transaction reaches the file
    // at once.
    store->setInteger(QStringLiteral("count"), 5);
    EXPECT_EQ(inTheFile(QStringLiteral("count")), StoredValue(qint64{5}));
}

} // namespace
