// SPDX-License-Identifier: GPL-3.0-or-later
// A look's own state travels with the host's look state as a value.
#include "shared-ui/looks/LookOwnState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Cards {
    int count = 0;
    friend bool operator==(const Cards&, const Cards&) = default;
};

struct Other {
    std::string name;
    friend bool operator==(const Other&, const Other&) = default;
};

} // namespace

TEST(LookOwnStateTest, KeepsOneLooksStateAsAValue)
{
    LookOwnState state;
    EXPECT_EQ(state.find<Cards>(), nullptr) << "nothing before the first use";
    EXPECT_EQ(state, LookOwnState());
    state.get<Cards>().count = 3;
    ASSERT_NE(state.find<Cards>(), nullptr);
    EXPECT_EQ(state.find<Cards>()->count, 3);
    EXPECT_EQ(state.find<Other>(), nullptr);

    LookOwnState copy = state;
    EXPECT_EQ(copy, state);
    copy.get<Cards>().count = 4;
    EXPECT_EQ(state.find<Cards>()->count, 3) << "a copy is apart from its original";
    EXPECT_FALSE(copy == state);

    // Another look drawing with the same state starts its own afresh.
    copy.get<Other>().name = "x";
    EXPECT_EQ(copy.find<Cards>(), nullptr);
    EXPECT_FALSE(copy == state);
    copy = state;
    EXPECT_EQ(copy.find<Cards>()->count, 3);
}
