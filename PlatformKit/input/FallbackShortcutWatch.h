// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/input/PortalShortcutWatch.h"

#include <functional>
#include <memory>

namespace platform {

// The portal's watch, and another where the session has no GlobalShortcuts
// portal or the portal will not serve the program: an X client on a Wayland
// session then still sees the keys pressed in other X clients. Where the
// user said no to the portal, that stays the answer.
class FallbackShortcutWatch final : public ShortcutWatch {
public:
    using Fallback = std::function<std::unique_ptr<ShortcutWatch>()>;

    FallbackShortcutWatch(std::unique_ptr<PortalShortcutWatch> portal, Fallback fallback);
    ~FallbackShortcutWatch() override;

private:
    void fallBack();

    std::unique_ptr<PortalShortcutWatch> m_portal;
    Fallback m_fallback;
    std::unique_ptr<ShortcutWatch> m_fallbackWatch;
};

} // namespace platform
