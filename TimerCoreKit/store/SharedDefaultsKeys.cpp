// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/store/SharedDefaultsKeys.h"

#include <QStandardPaths>

namespace AppGroup {

// The file is named after the group identifier plus ".sqlite", so every process that shares the
// identifier opens the same store.
QString storePath()
{
    const auto configDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return configDir + QLatin1Char('/') + identifier + QLatin1String(".sqlite");
}

} // namespace AppGroup

namespace SharedAppState {

// Stores the heartbeat under the lastHeartbeat key. lastHeartbeatDate reads it back, and nullopt
// means no heartbeat has been recorded.
void recordHeartbeat(platform::Date date, platform::UserDefaults& defaults)
{
    defaults.setDate(SharedDefaultsKeys::lastHeartbeat, date);
}

std::optional<platform::Date> lastHeartbeatDate(const platform::UserDefaults& defaults)
{
    return defaults.date(SharedDefaultsKeys::lastHeartbeat);
}

} // namespace SharedAppState
