// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/identity/ProgramIcon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

using namespace Qt::Literals::StringLiterals;

namespace ProgramIcon {

namespace {

// PNGs rendered at build time, one folder per size: Qt reads a PNG itself,
// while an SVG would map Qt's SVG module for the sake of an icon. Read as
// PNG with no guessing: Qt asks every image plugin, loading them all, when
// it may guess.
QImage carried(const QString& size)
{
    QImageReader png(u":/program-icon/"_s + size + u"/com.morrowfen.Kelvane.png"_s, "png");
    png.setAutoDetectImageFormat(false);
    return png.read();
}

QIcon builtInIcon()
{
    QIcon icon;
    for (const QString& size : QDir(u":/program-icon"_s).entryList(QDir::Dirs))
        icon.addPixmap(QPixmap::fromImage(carried(size)));
    return icon;
}

} // namespace

QIcon icon()
{
    const QIcon themed = QIcon::fromTheme(u"com.morrowfen.Kelvane"_s);
    return themed.isNull() ? builtInIcon() : themed;
}

QImage picture(int size)
{
    return carried(QString::number(size));
}

} // namespace ProgramIcon
