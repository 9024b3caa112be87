// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/input/PortalBinding.h"

#include <gtest/gtest.h>

using platform::PortalBinding;

namespace {

// Only Unserved leaves the keys to another road; the table pins which mixes of response, listing
// and refused id give it rather than Bound or Declined.
TEST(PortalBinding, OnlyAPortalThatWillNotServeLeavesTheKeysToAnotherRoad)
{
    // The ids requested: a listing that holds at least one of them counts as bound, as "listed
    // one" shows with only reset.
    const QStringList asked{QStringLiteral("toggle"), QStringLiteral("reset")};
    // listed is optional: nullopt means no listing came, which with response 0 is still Bound,
    // while an empty list with response 0 is Unserved.
    const struct {
        const char* name;
        unsigned response;
        std::optional<QStringList> listed;
        bool idRefused;
        PortalBinding expected;
    } cases[] = {
        {"listed both (Plasma 6.3)", 0, asked, false, PortalBinding::Bound},
        {"listed one", 0, QStringList{QStringLiteral("reset")}, false, PortalBinding::Bound},
        {"lists nothing, its dialog bound them", 0, std::nullopt, false, PortalBinding::Bound},
        {"listed none of them (Plasma 5.27)", 0, QStringList(), false, PortalBinding::Unserved},
        {"listed only another program's", 0, QStringList{QStringLiteral("other")}, false, PortalBinding::Unserved},
        {"GNOME's Add", 2, asked, false, PortalBinding::Bound},
        {"GNOME's Cancel", 2, std::nullopt, false, PortalBinding::Declined},
        {"GNOME's Cancel, listing none", 2, QStringList(), false, PortalBinding::Declined},
        {"the user says no", 1, std::nullopt, false, PortalBinding::Declined},
        {"GNOME without the id", 2, std::nullopt, true, PortalBinding::Unserved},
    };
    // SCOPED_TRACE names the failing case, since every case runs in this one loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::portalBinding(c.response, c.listed, asked, c.idRefused), c.expected);
    }
}

} // namespace
