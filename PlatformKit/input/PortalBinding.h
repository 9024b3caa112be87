// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <optional>

namespace platform {

// What the GlobalShortcuts portal's answer to BindShortcuts leaves the program.
enum class PortalBinding {
    Bound, // the portal sends the keys
    Declined, // the user turned them down, which stands
    Unserved, // the portal will not serve the program: another road may
};

// `response` is the Request's code; `listed` the ids its results list, none
// when they list nothing; `idRefused` whether the portal refused the
// program's id before. Plasma 5.27's portal answers 0 yet binds nothing (its
// binding is a stub), listing none of the ids; GNOME 48's answers 2 both to
// its dialog's Add, listing them, and to Cancel.
PortalBinding portalBinding(unsigned response, const std::optional<QStringList>& listed, const QStringList& asked,
                            bool idRefused);

} // namespace platform
