// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Kelvane/popover/PopoverRules.h"

#include <QWidget>

class QLabel;
class StatusDot;

// The popover's title and, under it, the status line: a dot, the phase or the
// timer's state, and the round on the right.
class PopoverHeader : public QWidget {
    Q_OBJECT

public:
    explicit PopoverHeader(QWidget* parent);

    // `runningDotColor` is the dot's while the plain timer runs.
    void refresh(const PopoverRules::StatusLine& line, const QColor& runningDotColor);

private:
    StatusDot* m_statusDot = nullptr;
    QLabel* m_statusText = nullptr;
    QLabel* m_roundText = nullptr;
};
