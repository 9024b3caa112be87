// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own icon, drawn from the copy it carries where the desktop's
// icon theme does not have it.
#include "shared-ui/identity/ProgramIcon.h"

#include <QImage>
#include <QPixmap>

#include <QFile>

#include <gtest/gtest.h>

namespace {

bool isMapped(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

} // namespace

TEST(ProgramIcon, TheIconIsDrawnWithoutAnInstalledThemeAtEveryWindowIconSize)
{
    const QIcon icon = ProgramIcon::icon();
    // The sizes an X11 window icon is given in, and an odd one between them.
    for (const int side : {16, 24, 32, 48, 64, 128, 40}) {
        SCOPED_TRACE(side);
        const QImage drawn = icon.pixmap(QSize(side, side)).toImage();
        ASSERT_EQ(drawn.size(), QSize(side, side));
        // Something of the picture, not a transparent square.
        int opaque = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                opaque += qAlpha(drawn.pixel(x, y)) > 200 ? 1 : 0;
        }
        EXPECT_GT(opaque, drawn.width() * drawn.height() / 4);
    }
    EXPECT_FALSE(isMapped("libQt6Svg")) << "the icon needs no SVG support";
}
