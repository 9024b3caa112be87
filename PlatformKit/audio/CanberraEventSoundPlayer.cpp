// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/audio/CanberraEventSoundPlayer.h"

#include <QCoreApplication>

#include <canberra.h>

namespace platform {

CanberraEventSoundPlayer::CanberraEventSoundPlayer()
{
    // When no context can be made, m_context is left null, so every later play returns false and
    // the destructor has nothing to destroy.
    if (ca_context_create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        return;
    }
    // An empty application name is not sent, and the properties libcanberra fills in for itself
    // stay as they are.
    const QByteArray name = QCoreApplication::applicationName().toUtf8();
    if (!name.isEmpty())
        ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, name.constData(), nullptr);
}

CanberraEventSoundPlayer::~CanberraEventSoundPlayer()
{
    if (m_context)
        ca_context_destroy(m_context);
}

bool CanberraEventSoundPlayer::play(const QString& eventId)
{
    if (!m_context)
        return false;
    const QByteArray id = eventId.toUtf8();
    // The sound is played by its theme event id with play id 0; any status other than CA_SUCCESS
    // returns false.
    return ca_context_play(m_context, 0, CA_PROP_EVENT_ID, id.constData(), nullptr) == CA_SUCCESS;
}

} // namespace platform

// C linkage keeps the symbol unmangled so that it can be looked up by the name in
// eventSoundModuleEntry.
extern "C" Q_DECL_EXPORT platform::EventSoundPlayer* kelvaneMakeEventSoundPlayer()
{
    return new platform::CanberraEventSoundPlayer();
}
