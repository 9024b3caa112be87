// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/sessions/DisplayText.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// leadingCharacters counts characters as a reader sees them, not UTF-16 units. A letter with a
// combining accent, a pair of regional indicators, an emoji with its skin-tone modifier and a
// zero-width-joiner sequence each count as one, so a cut never splits them. A count of zero or
// below gives an empty string.
TEST(DisplayTextTest, CutsAfterWholeCharactersAsSeen)
{
    struct Case {
        const char* name;
        QString text;
        qsizetype count;
        QString result;
    };
    const Case cases[] = {
        {"shorter than the count", u"abc"_s, 5, u"abc"_s},
        {"exactly the count", u"abc"_s, 3, u"abc"_s},
        {"cut", u"abcdef"_s, 2, u"ab"_s},
        {"empty", QString(), 3, QString()},
        {"zero", u"abc"_s, 0, QString()},
        {"negative", u"abc"_s, -1, QString()},
        {"combining accent stays with its letter", u"e\u0301xy"_s, 1, u"e\u0301"_s},
        {"flag is one character", u"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7"_s, 1, u"\U0001F1E9\U0001F1EA"_s},
        {"skin tone is one character", u"\U0001F44D\U0001F3FDok"_s, 2, u"\U0001F44D\U0001F3FDo"_s},
        {"joined family is one character", u"\U0001F468\u200D\U0001F469\u200D\U0001F467!"_s, 1,
         u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s},
    };
    for (const auto& c : cases) {
        // Labels any failure with the case name, since every case shares the one check below.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(timercore::leadingCharacters(c.text, c.count), c.result);
    }
}

} // namespace
