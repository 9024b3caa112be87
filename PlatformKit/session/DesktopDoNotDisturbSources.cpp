// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/session/DesktopDoNotDisturbSources.h"

#include "PlatformKit/core/Logging.h"
#include "PlatformKit/core/ProgramModule.h"
#include "PlatformKit/session/NotificationServerInhibition.h"

namespace platform {
namespace {

// Wraps the source made by the GNOME module, which is loaded at the path given, with
// gnomeBannerModuleEntry as its entry.
class ModuleDoNotDisturbSource final : public DoNotDisturbSource {
public:
    explicit ModuleDoNotDisturbSource(QString modulePath)
        : m_source(std::make_shared<ProgramModule>(std::move(modulePath), lcSession,
                                                   QStringLiteral("GNOME's do-not-disturb is not followed:")),
                   gnomeBannerModuleEntry)
    {
    }

    bool isOn() const override
    {
        const DoNotDisturbSource* source = m_source.get();
        // A null source, when none could be made, counts as off.
        return source && source->isOn();
    }

private:
    mutable MadeOnFirstUse<DoNotDisturbSource> m_source;
};

} // namespace

std::vector<std::unique_ptr<DoNotDisturbSource>> desktopDoNotDisturbSources(QString gnomeModulePath)
{
    std::vector<std::unique_ptr<DoNotDisturbSource>> sources;
    // The notification server's flag comes first, then GNOME's setting; the returned vector owns
    // both.
    sources.push_back(std::make_unique<NotificationServerInhibition>());
    sources.push_back(std::make_unique<ModuleDoNotDisturbSource>(std::move(gnomeModulePath)));
    return sources;
}

} // namespace platform
