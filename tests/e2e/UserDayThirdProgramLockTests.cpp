// SPDX-License-Identifier: GPL-3.0-or-later
// A minute of a user's day with a third program holding the store's lock:
// the clicks and links made meanwhile are not lost, and no program is held
// up. A minute long, so among the long tests.
#include "NothingLostFixture.h"

namespace {

TEST_F(NothingLost, AMinuteLongLockOfAThirdProgramLosesNoClickOrLinkAndHoldsNoProgramUp)
{
    clickThroughALockHeldFor(60s);
}

} // namespace
