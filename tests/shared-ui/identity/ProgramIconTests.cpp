// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own icon, drawn from the copy it carries where the desktop's
// icon theme does not have it.
#include "shared-ui/identity/ProgramIcon.h"

#include <QImage>
#include <QPixmap>

#include "support/FreshProcess.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

using platform::test::isMapped;

namespace {

// Something of the picture, not a transparent square: a quarter of it opaque.
bool isMostlyDrawn(const QImage& image)
{
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 200 ? 1 : 0;
    }
    return opaque > image.width() * image.height() / 4;
}

} // namespace

TEST(ProgramIcon, TheIconIsDrawnWithoutAnInstalledThemeAtEveryWindowIconSize)
{
    // Other tests of this binary draw SVG.
    platform::test::runInAFreshProcess([] {
        const QIcon icon = ProgramIcon::icon();
        // The sizes an X11 window icon is given in, and an odd one between them.
        for (const int side : {16, 24, 32, 48, 64, 128, 40}) {
            SCOPED_TRACE(side);
            const QImage drawn = icon.pixmap(QSize(side, side)).toImage();
            ASSERT_EQ(drawn.size(), QSize(side, side));
            EXPECT_TRUE(isMostlyDrawn(drawn));
        }
        EXPECT_FALSE(isMapped("libQt6Svg")) << "the icon needs no SVG support";
    });
}

// What a notification carries as its picture.
TEST(ProgramIcon, ThePictureComesAtTheCarriedSizesOnly)
{
    const QImage picture = ProgramIcon::picture(128);
    EXPECT_EQ(picture.size(), QSize(128, 128));
    EXPECT_TRUE(isMostlyDrawn(picture));
    EXPECT_TRUE(ProgramIcon::picture(100).isNull());
    EXPECT_TRUE(ProgramIcon::picture(256).isNull()) << "not carried";
}

TEST(ProgramIcon, WindowsGetItOnceAWindowManagersWindowShowsNotBefore)
{
    // Other tests of this binary read GIFs.
    platform::test::runInAFreshProcess([] {
        auto& app = *qobject_cast<QApplication*>(QCoreApplication::instance());
        QApplication::setWindowIcon(QIcon());
        ProgramIcon::applyToWindowsOnceOneShows(app);

        // What a tray icon's window, a popup and a tooltip are: none shows an icon.
        QWidget trayIconLike(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
        QWidget popup(nullptr, Qt::Popup);
        QWidget tooltip(nullptr, Qt::ToolTip);
        for (QWidget* window : {&trayIconLike, &popup, &tooltip}) {
            window->show();
            EXPECT_TRUE(QApplication::windowIcon().isNull()) << window->windowType();
            EXPECT_FALSE(isMapped("libqgif")) << "no image read yet";
        }

        QWidget settings(nullptr, Qt::Window);
        settings.show();
        EXPECT_FALSE(QApplication::windowIcon().isNull());
        QApplication::setWindowIcon(QIcon());
    });
}
