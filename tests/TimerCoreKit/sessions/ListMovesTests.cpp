// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/sessions/ListMoves.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

// One QChar per byte of the Latin-1 text, so expected orders can be written as plain letters.
QList<QChar> letters(const char* text)
{
    QList<QChar> list;
    for (const char* c = text; *c; ++c)
        list.append(QChar::fromLatin1(*c));
    return list;
}

// The destination indexes the list before the move, and the moved items keep their list order, not
// the order of the offsets. For example, {4, 0} to 2 lifts A and E and sets them before C, giving
// BAECD. A repeated offset moves its item only once.
TEST(ListMovesTest, ItemsLandBeforeTheDestinationInTheirOldOrder)
{
    struct Case {
        QList<qsizetype> offsets;
        qsizetype destination;
        const char* result;
    };
    const Case cases[] = {
        {{1}, 0, "BACDE"},
        {{0}, 5, "BCDEA"},
        {{0}, 2, "BACDE"},
        {{1}, 1, "ABCDE"},
        {{1}, 2, "ABCDE"},
        {{0, 2}, 4, "BDACE"},
        {{3, 1}, 0, "BDACE"},
        {{4, 0}, 2, "BAECD"},
        {{2, 2}, 0, "CABDE"},
        {{}, 0, "ABCDE"},
        // Stale requests: offsets outside are dropped, the destination pinned.
        {{9}, 0, "ABCDE"},
        {{-1, 4}, 0, "EABCD"},
        {{0}, 99, "BCDEA"},
        {{4}, -3, "EABCD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.result << " to " << c.destination);
        // Each case starts from a fresh list, because moveItems changes the list in place.
        auto list = letters("ABCDE");
        timercore::moveItems(list, c.offsets, c.destination);
        EXPECT_EQ(list, letters(c.result));
    }
}

} // namespace
