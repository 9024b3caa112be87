// SPDX-License-Identifier: GPL-3.0-or-later
// The program's modules are loaded by their first use, not before, so what
// they link (Qt Multimedia, libcanberra, GIO) is not in the process until
// then; a module that is missing leaves its feature off, every time.
#include "PlatformKit/audio/AudioOutputSink.h"
#include "PlatformKit/audio/EventSoundPlayer.h"
#include "PlatformKit/session/DesktopDoNotDisturbSources.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

bool isMapped(const QString& file)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFileInfo(file).fileName().toUtf8());
}

struct ModuleCase {
    const char* name;
    QString path;
    // Makes what the module serves from `path` and uses it (no sound server
    // is needed: a sound that fails to play still loads the module).
    std::function<void(const QString& path)> use;
};

std::vector<ModuleCase> modules()
{
    return {
        {"tick sounds", QStringLiteral(KELVANE_AUDIO_MODULE),
         [](const QString& path) {
             const auto makeOutput = platform::systemAudioOutput(path);
             EXPECT_NE(makeOutput(), nullptr);
             EXPECT_NE(makeOutput(), nullptr) << "a second output";
         }},
        {"event sounds", QStringLiteral(KELVANE_EVENT_SOUNDS_MODULE),
         [](const QString& path) { platform::makeThemeSoundPlayer(path)->play(QStringLiteral("complete")); }},
        {"GNOME's do-not-disturb", QStringLiteral(KELVANE_GNOME_MODULE),
         [](const QString& path) {
             const auto sources = platform::desktopDoNotDisturbSources(path);
             for (const auto& source : sources)
                 source->isOn();
         }},
    };
}

TEST(ProgramModules, EachIsLoadedByItsFirstUseOnly)
{
    for (const ModuleCase& module : modules()) {
        SCOPED_TRACE(module.name);
        ASSERT_TRUE(QFileInfo::exists(module.path));
        EXPECT_FALSE(isMapped(module.path)) << "loaded before its first use";
        module.use(module.path);
        EXPECT_TRUE(isMapped(module.path));
    }
}

TEST(ProgramModules, AMissingModuleLeavesItsFeatureOffEveryTime)
{
    const auto makeOutput = platform::systemAudioOutput(QStringLiteral("/nonexistent/kelvane-audio.so"));
    EXPECT_EQ(makeOutput(), nullptr);
    EXPECT_EQ(makeOutput(), nullptr);

    const auto player = platform::makeThemeSoundPlayer(QStringLiteral("/nonexistent/kelvane-event-sounds.so"));
    EXPECT_FALSE(player->play(QStringLiteral("complete")));
    EXPECT_FALSE(player->play(QStringLiteral("complete")));

    const auto sources = platform::desktopDoNotDisturbSources(QStringLiteral("/nonexistent/kelvane-gnome-settings.so"));
    for (int question = 0; question < 2; ++question) {
        for (const auto& source : sources)
            EXPECT_FALSE(source->isOn());
    }
}

} // namespace
