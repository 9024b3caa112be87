// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/audio/EventSoundPlayer.h"

#include "PlatformKit/core/Logging.h"
#include "PlatformKit/core/ProgramModule.h"

namespace platform {
namespace {

class ModuleEventSoundPlayer final : public EventSoundPlayer {
public:
    // Nothing is loaded here: the ProgramModule waits inside m_player until the first play. If it
    // fails, a single warning under lcAudio starts with "no event sounds:".
    explicit ModuleEventSoundPlayer(QString modulePath)
        : m_player(std::make_shared<ProgramModule>(std::move(modulePath), lcAudio, QStringLiteral("no event sounds:")),
                   eventSoundModuleEntry)
    {
    }

    bool play(const QString& eventId) override
    {
        // After a failed load or a missing export, get() keeps giving null and play returns false
        // without trying the module again.
        EventSoundPlayer* player = m_player.get();
        return player && player->play(eventId);
    }

private:
    MadeOnFirstUse<EventSoundPlayer> m_player;
};

} // namespace

std::unique_ptr<EventSoundPlayer> makeThemeSoundPlayer(QString modulePath)
{
    return std::make_unique<ModuleEventSoundPlayer>(std::move(modulePath));
}

} // namespace platform
