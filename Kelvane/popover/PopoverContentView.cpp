// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popover/PopoverContentView.h"

#include "Kelvane/commands/TimerCommandPerformer.h"
#include "Kelvane/popover/CapsuleButton.h"
#include "Kelvane/popover/CustomTimersSection.h"
#include "Kelvane/popover/PhaseStripView.h"
#include "Kelvane/popover/PopoverColors.h"
#include "Kelvane/popover/PopoverHeader.h"
#include "Kelvane/popover/PopoverRow.h"
#include "Kelvane/popover/PopoverRules.h"
#include "Kelvane/popover/PopoverText.h"
#include "Kelvane/settings/AppSettings.h"
#include "Kelvane/settings/ColorManager.h"

#include "shared-ui/accessibility/AccessibilityHints.h"
#include "shared-ui/accessibility/AccessibilityIdentifiers.h"
#include "shared-ui/accessibility/AccessibilityLabels.h"
#include "shared-ui/accessibility/AccessibleGroup.h"
#include "shared-ui/controls/BezellessStepperButton.h"
#include "shared-ui/controls/ControlPainting.h"
#include "shared-ui/controls/Hairline.h"
#include "shared-ui/controls/SoftSegmentedPicker.h"
#include "shared-ui/controls/WholeNumberField.h"

#include "TimerCoreKit/engine/TimerEngine.h"
#include "TimerCoreKit/engine/TimerPreset.h"
#include "TimerCoreKit/sessions/CustomTimerSession.h"
#include "TimerCoreKit/sessions/CustomTimerStore.h"
#include "TimerCoreKit/sessions/PomodoroSession.h"

#include "DotMatrixKit/PhaseIndicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// `inner` in a box with these margins, so hiding the box takes the padding too.
QWidget* padded(QWidget* inner, int left, int top, int right, int bottom, QWidget* parent)
{
    // The box has no spacing of its own, so only the given margins surround `inner`.
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(left, top, right, bottom);
    layout->setSpacing(0);
    layout->addWidget(inner);
    return box;
}

// Takes a snapshot of the Pomodoro session for PopoverRules. The round total is the session's
// fixed roundCount, not a per-session value.
PopoverRules::PomodoroView pomodoroView(const PomodoroSession& pomodoro)
{
    PopoverRules::PomodoroView view;
    view.active = pomodoro.isActive();
    view.currentRound = pomodoro.currentRound();
    view.totalRounds = PomodoroSession::roundCount;
    view.phase = pomodoro.currentPhase();
    return view;
}

// When the session has no current phase, the phase name and colour keep their default values.
PopoverRules::CustomView customView(const CustomTimerSession& custom)
{
    PopoverRules::CustomView view;
    view.active = custom.isActive();
    view.currentRound = custom.currentRound();
    view.totalRounds = custom.totalRounds();
    if (const std::optional<Phase> phase = custom.currentPhase()) {
        view.phaseName = phase->name;
        view.phaseColor = phase->color;
    }
    return view;
}

} // namespace

// Builds the column top to bottom: header, strips, mode picker, countdown group, controls, stop
// buttons, footer. It then wires every change signal to refresh. The initial custom minutes come
// from the supplied content.
PopoverContentView::PopoverContentView(PopoverModel model, PopoverContent content, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_content(std::move(content))
    , m_customMinutes(m_content.customMinutes)
{
    setObjectName(AccessibilityIdentifiers::Popover::container);
    setAccessibleName(QStringLiteral("Kelvane"));
    // The popover is a fixed 260 pixels wide, and every row lays out inside that width.
    setFixedWidth(260);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new PopoverHeader(this);
    column->addWidget(padded(m_header, 12, 12, 12, 8, this));
    // Not padded here: each strip already sits in its own padded box, so hiding one strip also
    // drops its padding.
    column->addWidget(makeStrips());
    column->addWidget(padded(makeModePicker(), 12, 0, 12, 4, this));
    column->addWidget(new Hairline(&sharedui::quaternaryLabelColor, this));

    // This also creates m_customTimers, which the rebuildRows call at the end of the constructor
    // needs.
    column->addWidget(makeCountdownGroup());
    column->addWidget(new Hairline(&sharedui::quaternaryLabelColor, this));

    column->addWidget(padded(makeControls(), 12, 12, 12, 12, this));
    column->addWidget(makeStopButtons());
    column->addWidget(new Hairline(&sharedui::quaternaryLabelColor, this));
    column->addWidget(padded(makeFooter(), 0, 4, 0, 4, this));

    // Space presses the primary button wherever the focus is, but in the
    // minutes field, which takes its own keys.
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    // The shortcut fires while the focus is anywhere inside this view, not only on the view
    // itself.
    space->setContext(Qt::WidgetWithChildrenShortcut);
    connect(space, &QShortcut::activated, this, [this] {
        // The primary controls are hidden while the Pomodoro controls show, so in that state Space
        // does nothing here.
        if (m_primaryControls->isVisible())
            m_primaryButton->click();
    });

    // Every engine, session and settings change redraws the whole view through refresh.
    const TimerState& state = m_model.engine.state();
    connect(&state, &TimerState::changed, this, &PopoverContentView::refresh);
    connect(&state, &TimerState::selectedPresetIDChanged, this, &PopoverContentView::handleSelectedPresetChange);
    connect(&m_model.pomodoro, &PomodoroSession::isActiveChanged, this, &PopoverContentView::refresh);
    connect(&m_model.pomodoro, &PomodoroSession::currentPhaseIndexChanged, this, &PopoverContentView::refresh);
    connect(&m_model.customSession, &CustomTimerSession::isActiveChanged, this, &PopoverContentView::refresh);
    connect(&m_model.customSession, &CustomTimerSession::currentPhaseIndexChanged, this, &PopoverContentView::refresh);
    connect(&m_model.customSession, &CustomTimerSession::activeTimerChanged, this, &PopoverContentView::refresh);
    // A store change first rebuilds the rows, so the refresh that follows marks the active one
    // among the new rows.
    connect(&m_model.customTimers, &CustomTimerStore::timersChanged, this, [this] {
        m_customTimers->rebuildRows();
        refresh();
    });
    connect(&m_model.settings, &AppSettings::changed, this, &PopoverContentView::refresh);

    // Builds and refreshes once, so the view shows the current state before any signal arrives.
    m_customTimers->rebuildRows();
    refresh();
}

// Both strips are always built, and refreshStrips only toggles their boxes' visibility.
QWidget* PopoverContentView::makeStrips()
{
    auto* box = new QWidget(this);
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    m_pomodoroStrip = new PhaseStripView(box);
    m_pomodoroStripBox = padded(m_pomodoroStrip, 12, 0, 12, 8, box);
    stack->addWidget(m_pomodoroStripBox);
    m_customStrip = new PhaseStripView(box);
    m_customStripBox = padded(m_customStrip, 12, 0, 12, 8, box);
    stack->addWidget(m_customStripBox);
    return box;
}

QWidget* PopoverContentView::makeModePicker()
{
    // Offers Countdown, labelled "Timer", and CountUp, labelled "Stopwatch". It starts on the
    // engine's current direction.
    m_modePicker = new SoftSegmentedPicker<TimerDirection>(
        {TimerDirection::Countdown, TimerDirection::CountUp}, m_model.engine.state().direction(),
        [](const TimerDirection& direction, bool) {
            return direction == TimerDirection::Countdown ? QStringLiteral("Timer") : QStringLiteral("Stopwatch");
        },
        this);
    m_modePicker->setAccessibleName(QStringLiteral("Timer mode"));
    m_modePicker->setOnSelect([this](const TimerDirection& direction) {
        // Sends the switch through the command performer rather than changing the picker's own
        // state.
        perform({.kind = TimerAction::Kind::SwitchDirection, .direction = direction});
        // The engine may refuse: show what it has.
        m_modePicker->setSelection(m_model.engine.state().direction());
    });
    return m_modePicker;
}

// Holds the presets, the custom duration box, a hairline and the custom timers section. refresh
// hides the whole group when the sections say no presets.
QWidget* PopoverContentView::makeCountdownGroup()
{
    m_countdownGroup = new QWidget(this);
    auto* group = new QVBoxLayout(m_countdownGroup);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(0);
    group->addWidget(padded(makePresets(), 0, 4, 0, 4, m_countdownGroup));
    // The custom duration box holds its own hairline, so hiding it removes the line along with the
    // row.
    m_customDurationBox = new QWidget(m_countdownGroup);
    auto* customBox = new QVBoxLayout(m_customDurationBox);
    customBox->setContentsMargins(0, 0, 0, 0);
    customBox->setSpacing(0);
    customBox->addWidget(new Hairline(&sharedui::quaternaryLabelColor, m_customDurationBox));
    customBox->addWidget(padded(makeCustomDurationRow(), 12, 12, 12, 12, m_customDurationBox));
    group->addWidget(m_customDurationBox);
    group->addWidget(new Hairline(&sharedui::quaternaryLabelColor, m_countdownGroup));
    // Edits are forwarded to editTimer, which does nothing unless m_onEditTimer is set.
    m_customTimers = new CustomTimersSection(
        m_model, [this](const CustomTimer& timer) { editTimer(timer); }, this);
    group->addWidget(padded(m_customTimers, 0, 4, 0, 4, m_countdownGroup));
    return m_countdownGroup;
}

QWidget* PopoverContentView::makePresets()
{
    auto* list = new QWidget(this);
    auto* stack = new QVBoxLayout(list);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // One row per preset, given the engine's current custom duration. The rows are kept in the
    // library's order so refreshPresets can pair them with presets by index.
    for (const TimerPreset& preset : TimerPresetLibrary::presets(m_model.engine.customDuration())) {
        auto* row = new PopoverRow(QString(), PopoverRules::presetDisplayName(preset.isCustom, preset.duration), list);
        row->setCheckmarkColumn(false);
        row->setProperty("presetID", preset.id);
        const int minutes = PopoverRules::wholeMinutes(preset.duration);
        row->setObjectName(preset.isCustom ? AccessibilityIdentifiers::Popover::customPresetButton
                                           : AccessibilityIdentifiers::Popover::presetButton(minutes));
        row->setAccessibleName(preset.isCustom ? AccessibilityLabels::Popover::customPresetButton
                                               : AccessibilityLabels::Popover::presetButton(minutes));
        // The id is copied into the closure, so each row always chooses its own preset.
        const QString id = preset.id;
        connect(row, &QAbstractButton::clicked, this,
                [this, id] { perform({.kind = TimerAction::Kind::ChoosePreset, .presetID = id}); });
        stack->addWidget(row);
        m_presetRows.append(row);
    }
    return list;
}

QWidget* PopoverContentView::makeCustomDurationRow()
{
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(PopoverText::label(QStringLiteral("Minutes"), 12, QFont::Normal, true, row));
    line->addStretch(1);
    m_minutesField = new WholeNumberField(row);
    m_minutesField->setObjectName(AccessibilityIdentifiers::Popover::customDurationValue);
    // The placeholder shows "15" while the field is empty.
    m_minutesField->setPlaceholderText(QStringLiteral("15"));
    m_minutesField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_minutesField->setFixedWidth(60);
    // Typed values go through setCustomMinutes, which clamps them before anything is sent.
    connect(m_minutesField, &WholeNumberField::valueTyped, this, &PopoverContentView::setCustomMinutes);
    line->addWidget(m_minutesField);

    m_stepper = new AccessibleGroup(QString(), row);
    auto* stepper = m_stepper;
    stepper->setObjectName(AccessibilityIdentifiers::Popover::customDurationStepper);
    auto* buttons = new QHBoxLayout(stepper);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    m_minus = new BezellessStepperButton(QStringLiteral("minus"), QStringLiteral("Decrease"),
                                         QStringLiteral("Decrease"), stepper);
    m_plus = new BezellessStepperButton(QStringLiteral("plus"), QStringLiteral("Increase"), QStringLiteral("Increase"),
                                        stepper);
    // Each button steps by one minute. setCustomMinutes clamps the result, and
    // refreshCustomDurationRow disables a button once its bound is reached.
    connect(m_minus, &QAbstractButton::clicked, this, [this] { setCustomMinutes(m_customMinutes - 1); });
    connect(m_plus, &QAbstractButton::clicked, this, [this] { setCustomMinutes(m_customMinutes + 1); });
    buttons->addWidget(m_minus);
    buttons->addWidget(m_plus);
    line->addWidget(stepper);
    return row;
}

// Stacks two sets of controls in one box. refreshControls shows exactly one set: the primary set
// or the Pomodoro set.
QWidget* PopoverContentView::makeControls()
{
    auto* box = new QWidget(this);
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    m_primaryControls = new QWidget(box);
    auto* primary = new QHBoxLayout(m_primaryControls);
    primary->setContentsMargins(0, 0, 0, 0);
    primary->setSpacing(8);
    m_primaryButton = new CapsuleButton(QString(), m_primaryControls);
    // The primary action is looked up at click time from the current mode, so the same button
    // starts, pauses or resumes as the mode changes.
    connect(m_primaryButton, &QAbstractButton::clicked, this, &PopoverContentView::pressPrimary);
    m_resetButton = new CapsuleButton(QStringLiteral("Reset"), m_primaryControls);
    m_resetButton->setObjectName(AccessibilityIdentifiers::Popover::resetButton);
    m_resetButton->setAccessibleName(AccessibilityLabels::Popover::resetButton);
    m_resetButton->setAccessibleDescription(AccessibilityHints::Popover::resetButton);
    m_resetButton->setSymbol(QStringLiteral("arrow.counterclockwise"));
    m_resetButton->setLook(CapsuleButton::outlined(palette(), PopoverColors::secondary(palette())));
    // Reset goes through the command performer like every other action.
    connect(m_resetButton, &QAbstractButton::clicked, this, [this] { perform({.kind = TimerAction::Kind::Reset}); });
    primary->addWidget(m_primaryButton);
    primary->addWidget(m_resetButton);
    stack->addWidget(m_primaryControls);

    m_pomodoroControls = new QWidget(box);
    auto* pomodoro = new QHBoxLayout(m_pomodoroControls);
    pomodoro->setContentsMargins(0, 0, 0, 0);
    pomodoro->setSpacing(8);
    m_pomodoroButton = new CapsuleButton(QString(), m_pomodoroControls);
    // The Pomodoro button's action is likewise chosen from the mode at click time.
    connect(m_pomodoroButton, &QAbstractButton::clicked, this, &PopoverContentView::pressPomodoroPrimary);
    auto* skip = new CapsuleButton(QStringLiteral("Skip"), m_pomodoroControls);
    skip->setLook(CapsuleButton::outlined(palette(), PopoverColors::secondary(palette())));
    skip->setAccessibleName(QStringLiteral("Skip Phase"));
    skip->setAccessibleDescription(QStringLiteral("Double-tap to skip to the next Pomodoro phase"));
    connect(skip, &QAbstractButton::clicked, this, [this] { perform({.kind = TimerAction::Kind::SkipPhase}); });
    pomodoro->addWidget(m_pomodoroButton);
    pomodoro->addWidget(skip);
    stack->addWidget(m_pomodoroControls);
    return box;
}

QWidget* PopoverContentView::makeStopButtons()
{
    auto* box = new QWidget(this);
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // In a padded box of its own, so hiding it takes the padding too.
    const auto stopButton = [this, box, stack](const QString& title, const QString& hint, TimerAction::Kind kind) {
        auto* button = new CapsuleButton(title, box);
        button->setLook(CapsuleButton::outlined(palette(), PopoverColors::stopRed(palette())));
        button->setAccessibleName(title);
        button->setAccessibleDescription(hint);
        connect(button, &QAbstractButton::clicked, this, [this, kind] { perform({.kind = kind}); });
        QWidget* buttonBox = padded(button, 12, 0, 12, 8, box);
        stack->addWidget(buttonBox);
        return buttonBox;
    };
    m_stopPomodoroBox = stopButton(QStringLiteral("Stop Pomodoro"), QStringLiteral("Double-tap to stop Pomodoro mode"),
                                   TimerAction::Kind::StopPomodoro);
    m_stopCustomBox
        = stopButton(QStringLiteral("Stop Custom Timer"), QStringLiteral("Double-tap to stop the custom timer"),
                     TimerAction::Kind::StopCustomTimer);
    return box;
}

QWidget* PopoverContentView::makeFooter()
{
    // Builds the footer rows. The update row is added only when an update callback exists.
    auto* footer = new QWidget(this);
    auto* stack = new QVBoxLayout(footer);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    m_pomodoroRow = new PopoverRow(QStringLiteral("timer"), QStringLiteral("Pomodoro"), footer);
    m_pomodoroRow->setAccessibleName(QStringLiteral("Start Pomodoro"));
    m_pomodoroRow->setAccessibleDescription(QStringLiteral("Double-tap to start Pomodoro mode"));
    connect(m_pomodoroRow, &QAbstractButton::clicked, this,
            [this] { perform({.kind = TimerAction::Kind::StartPomodoro}); });
    stack->addWidget(m_pomodoroRow);

    // The outward closures may close (and so destroy) this view.
    const auto call = [](const std::function<void()>& action) {
        // The returned closure holds its own copy of the action and captures no pointer to this
        // view, so it reads no view member once the action has run. An empty action does nothing.
        return [action] {
            if (action)
                action();
        };
    };
    m_floatingRow
        = new PopoverRow(QStringLiteral("macwindow.on.rectangle"), QStringLiteral("Floating Display"), footer);
    // The callback is read from m_content when the footer is built, so replacing it later does not
    // reach this row.
    connect(m_floatingRow, &QAbstractButton::clicked, this, call(m_content.onToggleFloatingDisplay));
    stack->addWidget(m_floatingRow);

    auto* settings = new PopoverRow(QStringLiteral("gearshape"), QStringLiteral("Settings..."), footer);
    settings->setObjectName(AccessibilityIdentifiers::Popover::settingsButton);
    settings->setAccessibleName(AccessibilityLabels::Popover::settingsButton);
    settings->setAccessibleDescription(AccessibilityHints::Popover::settingsButton);
    connect(settings, &QAbstractButton::clicked, this, call(m_content.onOpenSettings));
    stack->addWidget(settings);

    // The update row's title and badge are fixed at construction from updateAvailable; refresh
    // never changes them.
    if (m_content.onCheckForUpdates) {
        auto* update = new PopoverRow(QStringLiteral("arrow.down.circle"),
                                      m_content.updateAvailable ? QStringLiteral("Install Update\u2026")
                                                                : QStringLiteral("Check for Updates\u2026"),
                                      footer);
        update->setBadge(m_content.updateAvailable);
        connect(update, &QAbstractButton::clicked, this, call(m_content.onCheckForUpdates));
        stack->addWidget(update);
    }

    auto* quit = new PopoverRow(QStringLiteral("power"), QStringLiteral("Quit Kelvane"), footer);
    connect(quit, &QAbstractButton::clicked, this, call(m_content.onQuit));
    stack->addWidget(quit);
    return footer;
}

// Does nothing when no edit handler has been set.
void PopoverContentView::editTimer(const CustomTimer& timer)
{
    if (m_onEditTimer)
        m_onEditTimer(timer);
}

// Clamps first, then sends the duration in seconds. For example, 20 minutes sends 1200.0. refresh
// redraws the field, so a typed value outside the range shows as its clamped value.
void PopoverContentView::setCustomMinutes(qint64 minutes)
{
    m_customMinutes = PopoverRules::clampCustomMinutes(minutes);
    perform({.kind = TimerAction::Kind::SetCustomDuration, .seconds = m_customMinutes * 60.0});
    refresh();
}

// Minutes are updated only when the rules return a value. The box's visibility always follows the
// rules' show flag.
void PopoverContentView::handleSelectedPresetChange()
{
    const PopoverRules::CustomRowChange change = PopoverRules::selectedPresetChanged(
        m_model.engine.state().selectedPresetID(), m_model.engine.customDuration());
    if (change.minutes)
        m_customMinutes = *change.minutes;
    m_showCustomDuration = change.show;
    refresh();
}

// Asks the rules which action the primary button means in the current mode, then performs it.
void PopoverContentView::pressPrimary()
{
    perform({.kind = PopoverRules::primaryButton(m_model.engine.state().mode()).action});
}

// The Pomodoro button's action is likewise picked by the rules from the current mode.
void PopoverContentView::pressPomodoroPrimary()
{
    perform({.kind = PopoverRules::pomodoroButton(m_model.engine.state().mode()).action});
}

// Every action in this view goes through the model's command performer.
void PopoverContentView::perform(const TimerAction& action)
{
    m_model.commands.perform(action);
}

// Recomputes everything from the engine, both sessions and the settings. Each part is then
// refreshed in column order.
void PopoverContentView::refresh()
{
    const TimerState& state = m_model.engine.state();
    const PopoverRules::PomodoroView pomodoro = pomodoroView(m_model.pomodoro);
    const PopoverRules::CustomView custom = customView(m_model.customSession);
    // Which sections show depends on the timer direction and on whether the Pomodoro or custom
    // session is active.
    const PopoverRules::Sections shown = PopoverRules::sections(state.direction(), pomodoro.active, custom.active);
    // The status line is built from the mode and both session views. The dot colour comes from the
    // colour manager's resolved display colour.
    m_header->refresh(PopoverRules::statusLine(state.mode(), pomodoro, custom),
                      m_model.settings.colorManager().resolvedDisplayColor().dotColor());
    refreshStrips(shown, custom);
    refreshModePicker();
    // Hiding the countdown group hides the presets, the custom duration box and the custom timers
    // together.
    m_countdownGroup->setVisible(shown.presets);
    refreshPresets(pomodoro.active);
    refreshCustomDurationRow();
    m_customTimers->refresh();
    refreshControls(shown, pomodoro.phase);
    refreshStopButtons(shown);
    refreshFooter(shown);
}

void PopoverContentView::refreshStrips(const PopoverRules::Sections& shown, const PopoverRules::CustomView& custom)
{
    const PomodoroSession& pomodoro = m_model.pomodoro;
    m_pomodoroStripBox->setVisible(shown.pomodoroStrip);
    // The Pomodoro strip is rebuilt only while it is shown: one colour per phase in the sequence,
    // with the current index marked.
    if (shown.pomodoroStrip) {
        QList<QColor> colors;
        for (const PomodoroPhase phase : pomodoro.phaseSequence())
            colors.append(PopoverRules::pomodoroPhaseColor(phase));
        m_pomodoroStrip->setIndicators(
            PhaseIndicator::row(colors, pomodoro.currentPhaseIndex()),
            PopoverRules::stripLabel(pomodoro.currentPhaseIndex(), static_cast<int>(colors.size()),
                                     PopoverRules::pomodoroPhaseName(pomodoro.currentPhase())));
    }
    const CustomTimerSession& session = m_model.customSession;
    m_customStripBox->setVisible(shown.customStrip);
    if (shown.customStrip) {
        QList<QColor> colors;
        // The sequence is read once, so the colour count and the count given to the label always
        // agree.
        const QList<Phase> sequence = session.phaseSequence();
        for (const Phase& phase : sequence)
            colors.append(phase.color);
        m_customStrip->setIndicators(
            PhaseIndicator::row(colors, session.currentPhaseIndex()),
            PopoverRules::stripLabel(session.currentPhaseIndex(), static_cast<int>(sequence.size()), custom.phaseName));
    }
}

void PopoverContentView::refreshModePicker()
{
    const TimerState& state = m_model.engine.state();
    m_modePicker->setSelection(state.direction());
    // The picker is enabled only in modes the rules allow, so the direction cannot be switched
    // when they forbid it.
    m_modePicker->setEnabled(PopoverRules::modePickerEnabled(state.mode()));
}

void PopoverContentView::refreshPresets(bool pomodoroActive)
{
    // Pairs rows with a fresh preset list by index, stopping at the shorter list. The preset count
    // is never read past either end.
    const auto presets = TimerPresetLibrary::presets(m_model.engine.customDuration());
    for (qsizetype i = 0; i < m_presetRows.size() && i < presets.size(); ++i) {
        PopoverRow* row = m_presetRows[i];
        const TimerPreset& preset = presets[i];
        // A row is selected when its preset id matches the engine's selected id. Only that row
        // shows the checkmark column.
        const bool selected = m_model.engine.state().selectedPresetID() == preset.id;
        row->setCheckmarkColumn(selected);
        row->setSelected(selected);
        // While a Pomodoro session is active, every preset row is disabled and its title is drawn
        // in the secondary style.
        row->setEnabled(!pomodoroActive);
        row->setTitleSecondary(pomodoroActive);
        row->setAccessibleDescription(AccessibilityHints::Popover::presetButton(pomodoroActive));
        // Only the custom preset gets trailing text: its duration in whole minutes as computed by
        // PopoverRules.
        if (preset.isCustom)
            row->setTrailingText(QStringLiteral("%1 min").arg(PopoverRules::wholeMinutes(preset.duration)));
    }
}

void PopoverContentView::refreshCustomDurationRow()
{
    // Visibility follows m_showCustomDuration, which only handleSelectedPresetChange sets.
    m_customDurationBox->setVisible(m_showCustomDuration);
    m_minutesField->showValue(m_customMinutes);
    m_minutesField->setAccessibleName(AccessibilityLabels::Popover::customDuration(m_customMinutes));
    m_stepper->setAccessibleName(AccessibilityLabels::Popover::customDuration(m_customMinutes));
    // The buttons are disabled at the bounds, matching the clamp in setCustomMinutes.
    m_minus->setDisabled(m_customMinutes <= PopoverRules::customMinutesMin);
    m_plus->setDisabled(m_customMinutes >= PopoverRules::customMinutesMax);
}

void PopoverContentView::refreshControls(const PopoverRules::Sections& shown, PomodoroPhase phase)
{
    const TimerMode mode = m_model.engine.state().mode();
    // The two control sets are shown in opposition, so exactly one is visible at a time.
    m_primaryControls->setVisible(!shown.pomodoroControls);
    m_pomodoroControls->setVisible(shown.pomodoroControls);
    const PopoverRules::PrimaryButton primary = PopoverRules::primaryButton(mode);
    m_primaryButton->setText(primary.text);
    // Text, symbol and the accessibility details are all taken from the current mode.
    m_primaryButton->setSymbol(primary.symbol);
    const PopoverRules::SpokenButton spoken = PopoverRules::spokenPrimaryButton(mode);
    m_primaryButton->setObjectName(spoken.identifier);
    m_primaryButton->setAccessibleName(spoken.label);
    m_primaryButton->setAccessibleDescription(spoken.hint);
    // Reset shows only in the modes the rules name.
    m_resetButton->setVisible(PopoverRules::showsResetButton(mode));
    const PopoverRules::PomodoroButton pomodoroButton = PopoverRules::pomodoroButton(mode);
    m_pomodoroButton->setText(pomodoroButton.text);
    m_pomodoroButton->setAccessibleName(pomodoroButton.text);
    m_pomodoroButton->setAccessibleDescription(pomodoroButton.hint);
    m_pomodoroButton->setEnabled(pomodoroButton.enabled);
    // The button's fill and text colours follow the current Pomodoro phase.
    m_pomodoroButton->setLook(
        {PopoverRules::pomodoroPhaseColor(phase), std::nullopt, PopoverRules::pomodoroButtonTextColor(phase)});
}

void PopoverContentView::refreshStopButtons(const PopoverRules::Sections& shown)
{
    // Each stop button's box is shown only while the rules say its session needs it.
    m_stopPomodoroBox->setVisible(shown.stopPomodoro);
    m_stopCustomBox->setVisible(shown.stopCustomTimer);
}

void PopoverContentView::refreshFooter(const PopoverRules::Sections& shown)
{
    m_pomodoroRow->setVisible(shown.pomodoroFooterRow);
    // The floating row is tinted with the accent while the floating display is enabled, and
    // untinted otherwise.
    m_floatingRow->setTint(m_model.settings.floatingDisplayEnabled() ? std::optional(PopoverColors::accent(palette()))
                                                                     : std::nullopt);
}
