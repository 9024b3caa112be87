// SPDX-License-Identifier: GPL-3.0-or-later
// What the dynamic linker maps into every run: the libraries the program
// names. Sound output, event sounds, GNOME's settings and the update feed's
// network stack are loaded or linked only where they are used, so a tray
// program that never plays a sound or checks a feed does not carry them.
#include "Kelvane/update/UpdateControllerFactory.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(ProgramLibraries, NeitherSoundNorGnomeSettingsNorTheNetworkStackAtStart)
{
    QFile program(QStringLiteral(KELVANE_PROGRAM));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    const QByteArray named = program.readAll();
    for (const char* library : {"libQt6Multimedia.so", "libcanberra.so", "libgio-2.0.so"}) {
        EXPECT_FALSE(named.contains(library)) << library;
    }
    if (update::buildFeedUrl().isEmpty()) {
        EXPECT_FALSE(named.contains("libQt6Network.so")) << "built without a feed address";
    }
}

} // namespace
