// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/commands/TimerAction.h"

#include "Kelvane/model/DeepLinkAction.h"

#include "TimerCoreKit/commands/TimerCommand.h"
#include "TimerCoreKit/engine/TimerPreset.h"

#include <algorithm>

namespace {

using Kind = TimerAction::Kind;

// Every other field keeps its default, so two simple actions of one kind compare equal under the
// defaulted `==`.
TimerAction simple(Kind kind)
{
    return TimerAction{.kind = kind};
}

TimerAction selecting(const QString& presetID)
{
    return TimerAction{.kind = Kind::SelectPreset, .presetID = presetID};
}

// A linear search of the catalogue, matching on the preset id alone.
bool isKnownPreset(const QString& id)
{
    // The ids are the same whatever the custom length is.
    const auto presets = TimerPresetLibrary::presets(TimerPresetLibrary::Constants::defaultCustomDuration);
    return std::any_of(presets.cbegin(), presets.cend(), [&](const TimerPreset& preset) { return preset.id == id; });
}

} // namespace

// `Open` maps to `Nothing`, so the link performs no timer change here. A preset link is checked
// against the catalogue before it is allowed to select anything.
TimerAction TimerAction::of(const DeepLinkAction& link)
{
    switch (link.kind) {
    case DeepLinkAction::Kind::Open:
        return simple(Kind::Nothing);
    case DeepLinkAction::Kind::Settings:
        return simple(Kind::OpenSettings);
    case DeepLinkAction::Kind::Custom:
        return simple(Kind::AskCustomDuration);
    case DeepLinkAction::Kind::Toggle:
        return simple(Kind::Toggle);
    case DeepLinkAction::Kind::Start:
        return simple(Kind::Start);
    case DeepLinkAction::Kind::Pause:
        return simple(Kind::Pause);
    case DeepLinkAction::Kind::Reset:
        return simple(Kind::Reset);
    case DeepLinkAction::Kind::Preset:
        return isKnownPreset(link.presetID) ? selecting(link.presetID) : simple(Kind::Nothing);
    }
    // Reached only for a value outside the named cases of the enum.
    return simple(Kind::Nothing);
}

// Maps a widget command onto an action. `StartPomodoro` becomes the idle-only variant, so a queued
// command cannot cut into a plain timer that is running or paused.
TimerAction TimerAction::of(const TimerCommand& command)
{
    using Type = TimerCommand::CommandType;
    switch (command.type()) {
    case Type::Toggle:
        return simple(Kind::Toggle);
    case Type::Start:
        return simple(Kind::Start);
    case Type::Pause:
        return simple(Kind::Pause);
    case Type::Reset:
        return simple(Kind::Reset);
    case Type::SelectPreset:
        // Preset ids other than the custom one pass through without the catalogue check that links
        // get.
        return command.presetID() == TimerPresetLibrary::Constants::customPresetID ? simple(Kind::AskCustomDuration)
                                                                                   : selecting(command.presetID());
    case Type::OpenSettings:
        return simple(Kind::OpenSettings);
    case Type::SkipPhase:
        return simple(Kind::SkipPhase);
    case Type::EnterTimerMode:
        // The custom preset id is carried here unchanged; the performer turns it into the prompt
        // later.
        return TimerAction{
            .kind = Kind::EnterTimerMode, .presetID = command.presetID(), .autoStart = command.autoStart()};
    case Type::StartPomodoro:
        return simple(Kind::StartPomodoroIfIdle);
    case Type::StartCustomDuration:
        return TimerAction{.kind = Kind::StartCustomDuration, .seconds = command.seconds()};
    case Type::SwitchDirection:
        // The command's direction is not read, so it performs nothing.
        return simple(Kind::Nothing);
    }
    return simple(Kind::Nothing);
}
