// SPDX-License-Identifier: GPL-3.0-or-later
// The program's modules are loaded by their first use, not before, so what
// they link (Qt Multimedia, libcanberra, GIO) is not in the process until
// then; a module that is missing or damaged leaves its feature off, every
// time, and says why once.
#include "PlatformKit/audio/AudioOutputSink.h"
#include "PlatformKit/audio/EventSoundPlayer.h"
#include "PlatformKit/session/DesktopDoNotDisturbSources.h"

#include "support/Files.h"
#include "support/FreshProcess.h"

#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

QStringList warnings;

void collectWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        warnings << message;
}

bool isMapped(const QString& file)
{
    return platform::test::isMapped(QFileInfo(file).fileName().toUtf8());
}

struct ModuleCase {
    const char* name;
    QString path;
    // Makes what the module serves from `path` and uses it (no sound server
    // is needed: a sound that fails to play still loads the module); whether
    // it was made, or none where that does not show.
    std::function<std::optional<bool>(const QString& path)> use;
};

std::vector<ModuleCase> modules()
{
    return {
        {"tick sounds", QStringLiteral(KELVANE_AUDIO_MODULE),
         [](const QString& path) -> std::optional<bool> {
             const auto makeOutput = platform::systemAudioOutput(path);
             const bool first = makeOutput() != nullptr;
             return first && makeOutput() != nullptr; // and a second output
         }},
        {"event sounds", QStringLiteral(KELVANE_EVENT_SOUNDS_MODULE),
         [](const QString& path) -> std::optional<bool> {
             platform::makeThemeSoundPlayer(path)->play(QStringLiteral("complete"));
             return std::nullopt;
         }},
        {"GNOME's do-not-disturb", QStringLiteral(KELVANE_GNOME_MODULE),
         [](const QString& path) -> std::optional<bool> {
             const auto sources = platform::desktopDoNotDisturbSources(path);
             for (const auto& source : sources)
                 source->isOn();
             return std::nullopt;
         }},
    };
}

TEST(ProgramModules, EachIsLoadedByItsFirstUseOnly)
{
    // Another test of this binary may have used a module already.
    platform::test::runInAFreshProcess([] {
        for (const ModuleCase& module : modules()) {
            SCOPED_TRACE(module.name);
            ASSERT_TRUE(QFileInfo::exists(module.path));
            EXPECT_FALSE(isMapped(module.path)) << "loaded before its first use";
            EXPECT_NE(module.use(module.path), false) << "nothing made";
            EXPECT_TRUE(isMapped(module.path));
        }
    });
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

// An install interrupted or out of room, a file of something else, or one of
// another module's: none is loaded, and the warning says what is wrong.
TEST(ProgramModules, ADamagedModuleLeavesItsFeatureOffAndSaysWhy)
{
    QTemporaryDir dir;
    const std::vector<ModuleCase> cases = modules();
    std::vector<QByteArray> whole;
    for (const ModuleCase& module : cases)
        whole.push_back(platform::test::readFile(module.path).value_or(QByteArray()));
    struct Damage {
        const char* name;
        std::function<QByteArray(std::size_t module)> bytes;
        const char* warning;
    };
    const Damage damages[] = {
        {"empty", [](std::size_t) { return QByteArray(); }, "not an ELF file"},
        {"text", [](std::size_t) { return QByteArray("#!/bin/sh\nexit 0\n").repeated(300); }, "not an ELF file"},
        {"cut to its first 4 KiB", [&](std::size_t module) { return whole[module].first(4096); }, "cut short"},
        {"cut by one byte", [&](std::size_t module) { return whole[module].chopped(1); }, "cut short"},
        {"another module's", [&](std::size_t module) { return whole[(module + 1) % whole.size()]; }, "has no function"},
    };
    for (std::size_t module = 0; module < cases.size(); ++module) {
        ASSERT_GT(whole[module].size(), 4096) << cases[module].name;
        for (const Damage& damage : damages) {
            SCOPED_TRACE(testing::Message() << cases[module].name << ", " << damage.name);
            // A fresh name each time: a file once loaded stays loaded.
            const QString path = dir.filePath(QStringLiteral("%1-%2.so").arg(module).arg(damage.name));
            ASSERT_TRUE(platform::test::writeFile(path, damage.bytes(module)));

            warnings.clear();
            const QtMessageHandler previous = qInstallMessageHandler(collectWarning);
            EXPECT_NE(cases[module].use(path), true);
            qInstallMessageHandler(previous);
            ASSERT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(warnings.first().contains(QLatin1String(damage.warning))) << warnings.first().toStdString();
        }
    }
}

} // namespace
