// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popover/CustomTimersSection.h"

#include "Kelvane/commands/TimerCommandPerformer.h"
#include "Kelvane/popover/CustomTimerRow.h"
#include "Kelvane/popover/PopoverRules.h"
#include "Kelvane/popover/PopoverText.h"

#include "TimerCoreKit/engine/TimerEngine.h"
#include "TimerCoreKit/sessions/CustomTimerSession.h"
#include "TimerCoreKit/sessions/CustomTimerStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Builds the fixed top of the section: a 24-pixel header with the title and the add button, then
// the empty-state label. Timer rows come only from rebuildRows, which appends them to the same
// layout, so they always sit below these two.
CustomTimersSection::CustomTimersSection(PopoverModel model, std::function<void(const CustomTimer&)> edit,
                                         QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_edit(std::move(edit))
{
    m_list = new QVBoxLayout(this);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);

    auto* header = new QWidget(this);
    header->setFixedHeight(24);
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(12, 0, 12, 0);
    line->addWidget(PopoverText::label(QStringLiteral("Custom Timers").toUpper(), 11, QFont::DemiBold, true, header));
    line->addStretch(1);
    auto* add = new SymbolButton(QStringLiteral("plus"), 12, QStringLiteral("Add custom timer"), header);
    // The add button makes a fresh timer through PopoverRules, using the current time from the
    // engine's date provider. It hands that timer to the edit callback and stores nothing itself.
    connect(add, &QAbstractButton::clicked, this,
            [this] { m_edit(PopoverRules::newCustomTimer(m_model.engine.dateProvider()())); });
    line->addWidget(add);
    m_list->addWidget(header);

    m_noTimers = PopoverText::label(QStringLiteral("No custom timers yet"), 12, QFont::Normal, true, this);
    m_noTimers->setContentsMargins(12, 4, 12, 4);
    m_list->addWidget(m_noTimers);
}

// Throws away every row and builds one per timer the store holds now. Each new row is appended
// after the header and the empty label.
void CustomTimersSection::rebuildRows()
{
    // deleteLater waits for the event loop before destroying, so a row whose own action led here
    // is not destroyed while its handler is still running.
    for (CustomTimerRow* row : std::as_const(m_rows))
        row->deleteLater();
    // Hidden widgets take no layout space, so the old rows disappear at once and are never shown
    // next to the new ones before their deferred deletion.
    for (CustomTimerRow* row : std::as_const(m_rows))
        row->hide();
    m_rows.clear();
    const QList<CustomTimer>& timers = m_model.customTimers.timers();
    // The label is shown only when the store is empty.
    m_noTimers->setVisible(timers.isEmpty());
    TimerCommandPerformer& commands = m_model.commands;
    // Each closure captures its timer by value, so a row acts on the timer as it was when the row
    // was built. The performer is captured by reference and must outlive the rows.
    for (const CustomTimer& timer : timers) {
        CustomTimerRow::Actions actions;
        actions.edit = [this, timer] { m_edit(timer); };
        actions.duplicate = [&commands, timer] {
            commands.perform({.kind = TimerAction::Kind::DuplicateCustomTimer, .customTimer = timer});
        };
        actions.remove = [&commands, timer] {
            commands.perform({.kind = TimerAction::Kind::DeleteCustomTimer, .customTimer = timer});
        };
        auto* row = new CustomTimerRow(timer, std::move(actions), this);
        // A click on the row body starts that timer. Edit, duplicate and remove go through the
        // row's own actions.
        connect(row, &QAbstractButton::clicked, this, [&commands, timer] {
            commands.perform({.kind = TimerAction::Kind::StartCustomTimer, .customTimer = timer});
        });
        m_list->addWidget(row);
        m_rows.append(row);
    }
}

// Marks only the row whose timer id matches the session's active timer, and only while the session
// is active. With no active timer, every row is cleared.
void CustomTimersSection::refresh()
{
    const CustomTimerSession& session = m_model.customSession;
    for (CustomTimerRow* row : std::as_const(m_rows)) {
        // activeTimer may be empty, and the check on it guards the id access.
        const auto& active = session.activeTimer();
        row->setActive(session.isActive() && active && active->id == row->timer().id);
    }
}
