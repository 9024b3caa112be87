// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/traypicture/TrayInk.h"

#include "Kelvane/traypicture/TrayContrastEdge.h"

QColor trayInk(std::optional<platform::PanelShade> panel, const QColor& paletteText)
{
    if (!panel)
        return paletteText;
    const bool light = TrayContrastEdge::isLight(paletteText);
    if (*panel == platform::PanelShade::Dark)
        return light ? paletteText : QColor(Qt::white);
    return light ? QColor(Qt::black) : paletteText;
}
