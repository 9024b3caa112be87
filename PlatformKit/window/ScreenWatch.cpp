// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformKit/window/ScreenWatch.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

ScreenWatch::ScreenWatch(QObject* parent)
    : QObject(parent)
{
    // Screens present now are watched here; ones that appear later are watched by the screenAdded
    // handler below.
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        // The new screen is watched before changed() is emitted, so a listener that reacts to the
        // new screen also hears its later geometry changes.
        watch(screen);
        Q_EMIT changed();
    });
    // Emitted while the screen is still listed: told once it is gone.
    connect(qApp, &QGuiApplication::screenRemoved, this, &ScreenWatch::changed, Qt::QueuedConnection);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &ScreenWatch::changed);
}

void ScreenWatch::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &ScreenWatch::changed);
    connect(screen, &QScreen::availableGeometryChanged, this, &ScreenWatch::changed);
}

} // namespace platform
