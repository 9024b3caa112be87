// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/settingswindow/pages/BehaviorPage.h"

#include "Kelvane/settings/AppSettings.h"
#include "Kelvane/settingswindow/pages/PageColumn.h"
#include "Kelvane/settingswindow/pages/TickPreview.h"
#include "Kelvane/settingswindow/pickers/AnimationSelectorView.h"
#include "Kelvane/system/FocusStatusManager.h"

#include "TimerCoreKit/audio/SoundPlaying.h"

#include "shared-ui/accessibility/AccessibilityHints.h"
#include "shared-ui/accessibility/AccessibilityIdentifiers.h"
#include "shared-ui/accessibility/AccessibilityLabels.h"
#include "shared-ui/accessibility/AccessibleGroup.h"
#include "shared-ui/controls/SettingsCard.h"
#include "shared-ui/controls/SettingsRow.h"
#include "shared-ui/controls/TabOrder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The minimum width shared by the drop-downs, whatever their entries' lengths.
constexpr int pickerWidth = 140;

// A drop-down of every case of `E`, each carrying its position.
template <typename E>
QComboBox* casePicker(const QString& accessibleName, const QString& identifier = {})
{
    auto* picker = new QComboBox;
    // The sound pickers line up at one width, whatever their longest entry.
    picker->setMinimumWidth(pickerWidth);
    picker->setAccessibleName(accessibleName);
    if (!identifier.isEmpty())
        picker->setObjectName(identifier);
    for (const E option : platform::allCases<E>())
        picker->addItem(timercore::displayName(option), static_cast<int>(option));
    return picker;
}

template <typename E>
E caseAt(const QComboBox* picker, int index)
{
    return static_cast<E>(picker->itemData(index).toInt());
}

template <typename E>
void showCase(QComboBox* picker, E value)
{
    // Blocked so that showing a stored value emits no signals. If the value has no item, findData
    // returns -1 and the combo box is left with no current item.
    const QSignalBlocker quiet(picker);
    picker->setCurrentIndex(picker->findData(static_cast<int>(value)));
}

void showChecked(QCheckBox* toggle, bool value)
{
    const QSignalBlocker quiet(toggle);
    toggle->setChecked(value);
}

} // namespace

// Each control writes to the settings through a user-only signal (clicked, activated or
// idClicked). showValues pushes the stored values back whenever the completion settings or the app
// settings change, so code-driven updates never loop into writes.
BehaviorPage::BehaviorPage(AppSettings& settings, FocusStatusManager& focus, SoundPlaying& sounds,
                           TickPreview& tickPreview, PlayerFactory makePreviewPlayer, ResetConfirmation confirmReset,
                           QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_focus(focus)
    , m_sounds(sounds)
    , m_tickPreview(tickPreview)
    , m_makePreviewPlayer(std::move(makePreviewPlayer))
    , m_confirmReset(std::move(confirmReset))
    , m_completionBehavior(new QButtonGroup(this))
    , m_notification(PageColumn::makeToggle(AccessibilityLabels::Settings::notificationToggle,
                                            AccessibilityIdentifiers::Settings::notificationToggle))
    , m_sound(casePicker<CompletionSound>(AccessibilityLabels::Settings::soundToggle,
                                          AccessibilityIdentifiers::Settings::soundToggle))
    , m_tick(casePicker<TickStyle>(u"Tick Sound"_s))
    , m_respectFocus(PageColumn::makeToggle(u"Respect Do Not Disturb"_s))
    , m_preventSleep(PageColumn::makeToggle(u"Prevent Sleep"_s, AccessibilityIdentifiers::Settings::preventSleepToggle))
    , m_resetAll(new QPushButton(u"Reset All Settings"_s))
{
    // The lambdas below capture this reference, not a copy.
    CompletionSettings& completion = m_settings.completionSettings();

    auto* behaviors = new AccessibleGroup(AccessibilityLabels::Settings::completionBehaviorPicker);
    behaviors->setObjectName(AccessibilityIdentifiers::Settings::completionBehaviorPicker);
    auto* behaviorStack = new QVBoxLayout(behaviors);
    behaviorStack->setContentsMargins(0, 6, 0, 6);
    behaviorStack->setSpacing(4);
    for (const CompletionBehavior behavior : platform::allCases<CompletionBehavior>()) {
        auto* choice = new QRadioButton(timercore::displayName(behavior));
        // Each button's id is its behaviour as an int, which the idClicked handler casts back.
        m_completionBehavior->addButton(choice, static_cast<int>(behavior));
        behaviorStack->addWidget(choice);
    }
    // The subtitle starts with the current behaviour's description and is updated by showValues.
    m_completionRow = new SettingsRow(u"When countdown finishes"_s,
                                      timercore::description(completion.displayBehavior()), false, behaviors);

    m_resetAll->setObjectName(AccessibilityIdentifiers::Settings::resetAllButton);
    m_resetAll->setAccessibleName(AccessibilityLabels::Settings::resetAllButton);
    m_resetAll->setAccessibleDescription(AccessibilityHints::Settings::resetAllButton);
    // Drawn as destructive: its text in red.
    QPalette destructive = m_resetAll->palette();
    // A fixed red is set only as the button text colour in the button's own palette.
    destructive.setColor(QPalette::ButtonText, QColor(215, 0, 21));
    m_resetAll->setPalette(destructive);

    QVBoxLayout* column = PageColumn::install(this);
    // The completion card is kept so showAnimationRow can add the Animation row to it later.
    m_completionCard = PageColumn::addSection(column, u"On Completion"_s, {m_completionRow});
    PageColumn::addSection(
        column, u"Notifications & Sound"_s,
        {new SettingsRow(u"Show Notification"_s, u"System notification when countdown finishes"_s, true,
                         m_notification),
         new SettingsRow(u"Completion Sound"_s, std::nullopt, true, m_sound),
         new SettingsRow(u"Tick Sound"_s, u"Ticking sound every second while running"_s, false, m_tick)});
    PageColumn::addSection(
        column, u"System"_s,
        {new SettingsRow(u"Respect Do Not Disturb"_s, u"Silence sounds & notifications during Do Not Disturb"_s, true,
                         m_respectFocus),
         new SettingsRow(u"Prevent Sleep"_s, u"Keep your computer awake while a timer runs"_s, false, m_preventSleep)});
    PageColumn::addSection(column, u"Reset"_s, {new SettingsRow(QString(), std::nullopt, false, m_resetAll)});
    column->addStretch();

    connect(m_completionBehavior, &QButtonGroup::idClicked, this,
            [&completion](int id) { completion.setDisplayBehavior(static_cast<CompletionBehavior>(id)); });
    connect(m_notification, &QCheckBox::clicked, this,
            [&completion](bool checked) { completion.setShowNotification(checked); });
    // The previews follow a choice that changes the value, never one that keeps it.
    connect(m_sound, &QComboBox::activated, this, [this, &completion](int index) {
        const auto sound = caseAt<CompletionSound>(m_sound, index);
        const bool changed = sound != completion.selectedSound();
        completion.setSelectedSound(sound);
        if (changed && sound != CompletionSound::None)
            m_sounds.play(sound);
    });
    // The tick preview follows the same rule: it plays only for a style that differs from the
    // stored one.
    connect(m_tick, &QComboBox::activated, this, [this, &completion](int index) {
        const auto style = caseAt<TickStyle>(m_tick, index);
        const bool changed = style != completion.tickStyle();
        completion.setTickStyle(style);
        if (changed)
            m_tickPreview.preview(style);
    });
    // Do Not Disturb authorization is requested only when the option is turned on, not when it is
    // turned off.
    connect(m_respectFocus, &QCheckBox::clicked, this, [this](bool checked) {
        m_settings.setRespectFocusMode(checked);
        if (checked)
            m_focus.requestAuthorization();
    });
    connect(m_preventSleep, &QCheckBox::clicked, this,
            [this](bool checked) { m_settings.setPreventSleepWhileRunning(checked); });
    connect(m_resetAll, &QPushButton::clicked, this, [this] {
        // confirmReset is given the top-level window. The settings are reset only when it returns
        // true.
        if (m_confirmReset(window()))
            m_settings.resetToDefaults();
    });

    // Both sources of change lead to showValues, because the page shows values from both objects.
    connect(&completion, &CompletionSettings::changed, this, &BehaviorPage::showValues);
    connect(&m_settings, &AppSettings::changed, this, &BehaviorPage::showValues);
    showValues();
}

BehaviorPage::~BehaviorPage() = default;

// Brings every control in line with the stored values, blocking signals so the user-only handlers
// above are not triggered.
void BehaviorPage::showValues()
{
    const CompletionSettings& completion = m_settings.completionSettings();
    const CompletionBehavior behavior = completion.displayBehavior();
    // The radio button is checked only when it is not already checked, and the group's signals are
    // blocked while it is.
    if (QAbstractButton* choice = m_completionBehavior->button(static_cast<int>(behavior));
        choice && !choice->isChecked()) {
        const QSignalBlocker quiet(m_completionBehavior);
        choice->setChecked(true);
    }
    m_completionRow->setSubtitle(timercore::description(behavior));
    // The Animation row exists only for PlayAnimation. The divider under the completion row is
    // shown only then, to separate it from that row.
    const bool playsAnimation = behavior == CompletionBehavior::PlayAnimation;
    m_completionRow->setShowsDivider(playsAnimation);
    showAnimationRow(playsAnimation);

    showChecked(m_notification, completion.showNotification());
    showCase(m_sound, completion.selectedSound());
    showCase(m_tick, completion.tickStyle());
    showChecked(m_respectFocus, m_settings.respectFocusMode());
    showChecked(m_preventSleep, m_settings.preventSleepWhileRunning());
}

// Returns early when the row is already in the requested state, so repeated showValues calls keep
// the existing selector and its player.
void BehaviorPage::showAnimationRow(bool shown)
{
    if (shown == (m_animationRow != nullptr))
        return;
    if (!shown) {
        // The picker and its player go with the row.
        delete m_animationRow;
        m_animationRow = nullptr;
        m_animationSelector = nullptr;
        return;
    }
    // Each time the row reappears it gets a new selector and a new preview player from
    // m_makePreviewPlayer.
    m_animationSelector
        = new AnimationSelectorView(m_settings.completionSettings(), m_settings.colorManager(), m_makePreviewPlayer());
    m_animationRow = new SettingsRow(u"Animation"_s, std::nullopt, false, m_animationSelector);
    m_completionCard->addContent(m_animationRow);
    // The row arrives last; Tab takes it where it stands.
    sharedui::followTreeOrderWithTab(this);
}
