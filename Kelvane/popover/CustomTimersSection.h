// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Kelvane/popover/PopoverModel.h"

#include "TimerCoreKit/sessions/CustomTimer.h"

#include <QList>
#include <QWidget>

#include <functional>

class CustomTimerRow;
class QLabel;
class QVBoxLayout;

// The popover's custom timers: the title with the add button, then a row per
// stored timer, or a line saying there is none; the running one is marked.
class CustomTimersSection : public QWidget {
    Q_OBJECT

public:
    // `edit` opens the editor for a new or a saved timer.
    CustomTimersSection(PopoverModel model, std::function<void(const CustomTimer&)> edit, QWidget* parent);

    // One row per timer the store holds now.
    void rebuildRows();
    void refresh();

private:
    PopoverModel m_model;
    std::function<void(const CustomTimer&)> m_edit;
    QVBoxLayout* m_list = nullptr;
    QList<CustomTimerRow*> m_rows;
    QLabel* m_noTimers = nullptr;
};
