// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/input/FallbackShortcutWatch.h"

namespace platform {

// The portal's watch may have given up before it is wrapped, and it says unavailable only once, so
// in that case the fallback starts right away.
FallbackShortcutWatch::FallbackShortcutWatch(std::unique_ptr<PortalShortcutWatch> portal, Fallback fallback)
    : m_portal(std::move(portal))
    , m_fallback(std::move(fallback))
{
    if (m_portal->isUnavailable()) {
        fallBack();
        return;
    }
    QObject::connect(m_portal.get(), &PortalShortcutWatch::unavailable, m_portal.get(), [this] { fallBack(); });
}

FallbackShortcutWatch::~FallbackShortcutWatch() = default;

void FallbackShortcutWatch::fallBack()
{
    // Once fallen back, m_portal is null, so a second call does nothing and the fallback is built
    // only once.
    if (!m_portal)
        return;
    // Later: the portal's watch is inside its own handler.
    m_portal.release()->deleteLater();
    m_fallbackWatch = m_fallback();
}

} // namespace platform
