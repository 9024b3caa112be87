// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/app/WindowAppID.h"

#include <QStandardPaths>

QString windowAppID(const QString& applicationID, const QString& name)
{
    const QString entry = applicationID + QStringLiteral(".desktop");
    // Looks for "<id>.desktop" among the installed application entries; an empty path means none
    // was found, so the plain name is returned.
    return QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry).isEmpty() ? name : applicationID;
}
