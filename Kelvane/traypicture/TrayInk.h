// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlatformKit/tray/PanelShade.h"

#include <QColor>
#include <QImage>

#include <optional>

// The colour the tray's monochrome forms are drawn in. The application
// palette's text colour is the best guess at what reads on the panel, unless
// the host is known to draw its panel in a shade of its own: then the
// palette's colour where it reads there, else white on dark and black on light.
QColor trayInk(std::optional<platform::PanelShade> panel, const QColor& paletteText);

// A known dark bar's own text is about 200 grey: digits on it read as well
// when at least as bright. Below that a colour is mixed with white, which
// keeps its hue; the paused look is that grey, in place of fading into the bar.
inline constexpr int darkPanelLitGrey = 215;
inline constexpr int darkPanelPausedGrey = 205;

// `lit` as drawn on `panel`: lifted to `darkPanelLitGrey` on a known dark one.
QColor trayLitColor(std::optional<platform::PanelShade> panel, const QColor& lit);

// The finished picture of digits on nothing, brightened for a known dark bar:
// every colour lifted, and the pixels that antialiasing left mostly covered
// filled out. Paused, greyed at `darkPanelPausedGrey` in place of faded.
void brightenForDarkPanel(QImage& image, bool paused);
