// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/options/CompletionOptions.h"

#include "PlatformKit/core/OptionTable.h"

namespace {

using optiontable::rowFor;
using optiontable::text;

// One row of the behavior table, looked up by its option through rowFor: the label and the
// explanatory text shown for it.
struct CompletionBehaviorRow {
    CompletionBehavior option;
    std::string_view displayName;
    std::string_view description;
};

// One row per CompletionBehavior case, in enum order. The strings stay string_view literals until
// a caller asks for one as a QString.
constexpr std::array completionBehaviors{
    CompletionBehaviorRow{CompletionBehavior::FreezeAtZero, "Freeze at 00",
                          "Display freezes at 00 when the countdown finishes"},
    CompletionBehaviorRow{CompletionBehavior::ShowCheckmark, "Show Checkmark",
                          "Display shows a checkmark when the countdown finishes"},
    CompletionBehaviorRow{CompletionBehavior::BlinkDots, "Blink Dots", "Dots blink when the countdown finishes"},
    CompletionBehaviorRow{CompletionBehavior::PlayAnimation, "Play Animation",
                          "Play a pixel-art animation when the countdown finishes"},
};

// The label shown for a sound, plus the name that systemSoundName hands out.
struct CompletionSoundRow {
    CompletionSound option;
    std::string_view displayName;
    // Empty for the silent case.
    std::string_view systemSoundName;
};

// The None row leaves systemSoundName empty. For the other six rows the label and the sound name
// are the same text.
constexpr std::array completionSounds{
    CompletionSoundRow{CompletionSound::None, "None", {}},
    CompletionSoundRow{CompletionSound::Glass, "Glass", "Glass"},
    CompletionSoundRow{CompletionSound::Ping, "Ping", "Ping"},
    CompletionSoundRow{CompletionSound::Pop, "Pop", "Pop"},
    CompletionSoundRow{CompletionSound::Purr, "Purr", "Purr"},
    CompletionSoundRow{CompletionSound::Hero, "Hero", "Hero"},
    CompletionSoundRow{CompletionSound::Tink, "Tink", "Tink"},
};

} // namespace

namespace timercore {

// Both behavior functions read the same row. text converts the stored string_view to a QString.
QString displayName(CompletionBehavior behavior)
{
    return text(rowFor(completionBehaviors, behavior).displayName);
}

QString description(CompletionBehavior behavior)
{
    return text(rowFor(completionBehaviors, behavior).description);
}

QString displayName(CompletionSound sound)
{
    return text(rowFor(completionSounds, sound).displayName);
}

// Turns the empty name of the None row into no value, so callers test the optional instead of an
// empty string. For example, Glass gives "Glass" and None gives nullopt.
std::optional<QString> systemSoundName(CompletionSound sound)
{
    const auto name = rowFor(completionSounds, sound).systemSoundName;
    if (name.empty())
        return std::nullopt;
    return text(name);
}

} // namespace timercore
