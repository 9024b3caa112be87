// SPDX-License-Identifier: GPL-3.0-or-later
// GNOME's banner switch read through GSettings in the program's module, on
// GIO's in-memory backend so the user's own settings are never touched.
#include <gio/gio.h>

#include "PlatformKit/session/DesktopDoNotDisturbSources.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr auto schemaID = "org.gnome.desktop.notifications";

bool schemaInstalled()
{
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source ? g_settings_schema_source_lookup(source, schemaID, TRUE) : nullptr;
    if (schema)
        g_settings_schema_unref(schema);
    return schema != nullptr;
}

TEST(GnomeBannerSetting, OnWhileBannersAreOff)
{
    // Before the first GSettings object of the process picks its backend.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    if (!schemaInstalled())
        GTEST_SKIP() << "GNOME's notification schema is not installed";
    // No session bus here, so the notification server's flag stays off and
    // the sources answer what GNOME's setting says.
    const auto sources = platform::desktopDoNotDisturbSources(QStringLiteral(KELVANE_GNOME_MODULE));
    const auto anyOn = [&] {
        return std::any_of(sources.begin(), sources.end(), [](const auto& source) { return source->isOn(); });
    };

    GSettings* desktop = g_settings_new(schemaID);
    EXPECT_FALSE(anyOn());
    g_settings_set_boolean(desktop, "show-banners", FALSE);
    EXPECT_TRUE(anyOn());
    g_settings_set_boolean(desktop, "show-banners", TRUE);
    EXPECT_FALSE(anyOn());
    g_object_unref(desktop);
}

} // namespace
