// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/controls/Appearance.h"

namespace sharedui {

// Compares the lightness of the active window and window-text colours. A white window (1.0) with
// black text (0.0) reads Light; equal lightness also reads Light.
Appearance appearanceOf(const QPalette& palette)
{
    const auto window = palette.color(QPalette::Active, QPalette::Window).lightnessF();
    const auto text = palette.color(QPalette::Active, QPalette::WindowText).lightnessF();
    return window < text ? Appearance::Dark : Appearance::Light;
}

} // namespace sharedui
