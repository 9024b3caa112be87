// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/update/UpdateControllerFactory.h"

#ifdef KELVANE_CHECKS_UPDATE_FEED
#include "Kelvane/update/AppcastUpdateController.h"
#endif
#include "Kelvane/update/UpdateDecisions.h"

#include "PlatformKit/core/Logging.h"

#include <QtGlobal>

namespace update {

QUrl buildFeedUrl()
{
    // The address is parsed strictly, so a malformed build-time value is not quietly corrected
    // into a different address.
    return QUrl(QStringLiteral(KELVANE_UPDATE_FEED_URL), QUrl::StrictMode);
}

QString buildVersion()
{
    return QStringLiteral(KELVANE_VERSION);
}

std::unique_ptr<UpdateController> makeUpdateController(platform::UserDefaults& defaults, platform::Clock clock)
{
#ifdef KELVANE_CHECKS_UPDATE_FEED
    const QUrl feed = buildFeedUrl();
    // A null controller means the program runs without update checks.
    if (!isWebAddress(feed)) {
        qCWarning(lcUpdate) << "the update feed address is no web address; updates are not checked";
        return nullptr;
    }
    AppcastUpdateController::Settings settings;
    settings.feedUrl = feed;
    settings.currentVersion = buildVersion();
    // The settings hold the caller's defaults by address, not by copy.
    settings.defaults = &defaults;
    settings.clock = std::move(clock);
    return std::make_unique<AppcastUpdateController>(std::move(settings));
#else
    // Built without a feed address: nothing to check.
    Q_UNUSED(defaults);
    // Q_UNUSED keeps builds without a feed free of unused-parameter warnings.
    Q_UNUSED(clock);
    return nullptr;
#endif
}

} // namespace update
