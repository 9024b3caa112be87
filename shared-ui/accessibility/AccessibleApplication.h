// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application as assistive technologies see it. Qt leaves popup windows
// out of the application's children, so a screen reader walking the tree
// never finds an open popup such as the popover or the first-run hint; this
// interface lists the popups that are shown beside the other windows.

class QWidget;

namespace sharedui {

// Registers the application's interface. Call it before the application
// object is made, as Qt keeps the first interface it builds for it.
void installAccessibleApplication();

// Leaves the top-level `window` out of the application's children: a
// see-through window that only catches clicks is nothing a user reaches.
void keepOutOfAccessibleTree(QWidget& window);

} // namespace sharedui
