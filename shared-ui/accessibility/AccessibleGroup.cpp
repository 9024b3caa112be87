// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/accessibility/AccessibleGroup.h"

// Installing the traits factory here means a group needs no separate setup call. Repeated installs
// do nothing.
AccessibleGroup::AccessibleGroup(const QString& accessibleName, QWidget* parent)
    : QWidget(parent)
{
    sharedui::installAccessibleTraits();
    setAccessibleName(accessibleName);
}
