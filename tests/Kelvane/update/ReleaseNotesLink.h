// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the update dialog shows its release notes link, as a user sees it.

#include "Kelvane/update/UpdateDialog.h"

#include <QLabel>

#include <algorithm>

inline bool showsReleaseNotes(const UpdateDialog& dialog)
{
    const auto labels = dialog.findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
        return !label->isHidden() && label->text().contains(QStringLiteral("Release Notes"));
    });
}
