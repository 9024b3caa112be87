// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/options/CompletionOptions.h"

#include <QSet>

#include <gtest/gtest.h>

using platform::allCases;
using platform::fromRawValue;
using platform::rawValue;

// Checks that there are seven sounds with None first, and that only None has no system sound; each
// of the other six must map to its own system sound name.
TEST(CompletionSoundTest, OnlyTheSilentCaseHasNoSystemSound)
{
    const auto sounds = allCases<CompletionSound>();
    ASSERT_EQ(sounds.size(), 7u);
    EXPECT_EQ(sounds.front(), CompletionSound::None);
    EXPECT_EQ(timercore::systemSoundName(CompletionSound::None), std::nullopt);

    QSet<QString> names;
    for (const auto sound : sounds) {
        // For every case, id and rawValue give the same string.
        EXPECT_EQ(timercore::id(sound), rawValue(sound));
        if (sound == CompletionSound::None)
            continue;
        const auto name = timercore::systemSoundName(sound);
        ASSERT_TRUE(name.has_value()) << rawValue(sound).toStdString();
        names.insert(*name);
    }
    // Six sounds besides None must give six different names, because a repeated name would shrink
    // the set.
    EXPECT_EQ(names.size(), qsizetype(sounds.size() - 1));
    EXPECT_EQ(timercore::systemSoundName(CompletionSound::Glass), u"Glass");
}

TEST(CompletionSoundTest, SystemSoundNameIsNotARawString)
{
    // The raw value is lower-case "glass" while the system sound name is "Glass", so the
    // capitalised form must not parse as a raw value.
    EXPECT_EQ(fromRawValue<CompletionSound>(u"glass"), CompletionSound::Glass);
    EXPECT_EQ(fromRawValue<CompletionSound>(u"Glass"), std::nullopt);
}

TEST(CompletionBehaviorTest, EveryCaseIsDescribed)
{
    QSet<QString> descriptions;
    for (const auto behavior : allCases<CompletionBehavior>())
        descriptions.insert(timercore::description(behavior));
    // A set the same size as the case list means no two behaviours share a description.
    EXPECT_EQ(descriptions.size(), qsizetype(allCases<CompletionBehavior>().size()));
    EXPECT_FALSE(descriptions.contains(QString()));
    EXPECT_EQ(timercore::displayName(CompletionBehavior::FreezeAtZero), u"Freeze at 00");
}
