// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/tray/PanelShade.h"

#include <QColor>

#include <optional>

// The colour the tray's monochrome forms are drawn in. The application
// palette's text colour is the best guess at what reads on the panel, unless
// the host is known to draw its panel in a shade of its own: then the
// palette's colour where it reads there, else white on dark and black on light.
QColor trayInk(std::optional<platform::PanelShade> panel, const QColor& paletteText);
