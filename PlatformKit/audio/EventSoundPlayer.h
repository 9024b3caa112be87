// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

namespace platform {

// Plays a named event sound of the desktop's sound theme.
class EventSoundPlayer {
public:
    virtual ~EventSoundPlayer() = default;
    // False when the sound cannot be played: no such sound in the theme, no
    // sound server or device, event sounds turned off.
    virtual bool play(const QString& eventId) = 0;

protected:
    EventSoundPlayer() = default;
};

// The freedesktop sound theme through libcanberra, which lives in a module
// of its own (`modulePath`) loaded by the first sound: libcanberra and its
// decoders are not mapped before then. Without the module no sound plays,
// and that is said once.
std::unique_ptr<EventSoundPlayer> makeThemeSoundPlayer(QString modulePath);

// The module's one export: `EventSoundPlayer* kelvaneMakeEventSoundPlayer()`,
// a player the caller owns.
inline constexpr auto eventSoundModuleEntry = "kelvaneMakeEventSoundPlayer";

} // namespace platform
