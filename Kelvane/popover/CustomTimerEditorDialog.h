// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TimerCoreKit/sessions/CustomTimer.h"

#include <QDialog>

class CustomTimerEditorView;
class TimerCommandPerformer;

// The custom-timer editor in a modal dialog of its own. Save stores the timer
// and closes it; cancelling closes it and stores nothing.
class CustomTimerEditorDialog : public QDialog {
    Q_OBJECT

public:
    // `commands` outlives the dialog.
    CustomTimerEditorDialog(const CustomTimer& timer, TimerCommandPerformer& commands, QWidget* parent = nullptr);

    CustomTimerEditorView* editor() const { return m_editor; }

private:
    CustomTimerEditorView* m_editor;
};
