// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popover/CustomTimerEditorDialog.h"

#include "Kelvane/commands/TimerCommandPerformer.h"

#include "shared-ui/editor/CustomTimerEditorView.h"

#include <QPointer>
#include <QVBoxLayout>

CustomTimerEditorDialog::CustomTimerEditorDialog(const CustomTimer& timer, TimerCommandPerformer& commands,
                                                 QWidget* parent)
    : QDialog(parent)
    , m_editor(nullptr)
{
    setModal(true);
    // An untitled timer leaves the program's name as the window title.
    setWindowTitle(timer.name.isEmpty() ? QStringLiteral("Kelvane") : timer.name);
    // The guarded pointer lets both callbacks check that the dialog still exists before accepting
    // or rejecting it.
    QPointer<CustomTimerEditorDialog> self(this);
    m_editor = new CustomTimerEditorView(
        timer,
        [self, &commands](const CustomTimer& edited) {
            // The edited copy is saved through the command performer before the dialog is closed.
            commands.perform({.kind = TimerAction::Kind::SaveCustomTimer, .customTimer = edited});
            if (self)
                self->accept();
        },
        [self] {
            if (self)
                self->reject();
        },
        this);
    // With no margins, the editor view fills the whole dialog.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);
}
