// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/editor/CustomTimerEditorView.h"

#include "shared-ui/controls/BezellessStepperButton.h"
#include "shared-ui/controls/ControlPainting.h"
#include "shared-ui/controls/Hairline.h"
#include "shared-ui/controls/TintedLabel.h"
#include "shared-ui/controls/WholeNumberField.h"
#include "shared-ui/editor/AddPhaseButton.h"
#include "shared-ui/editor/CustomTimerDraft.h"
#include "shared-ui/editor/CustomTimerEditorRules.h"
#include "shared-ui/editor/PhaseCountBadge.h"
#include "shared-ui/editor/PhaseListView.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace rules = CustomTimerEditorRules;

namespace {

// Builds the custom-timer editing sheet: a name field with a character counter, a card holding the
// phase list and an add button, a rounds stepper, and Cancel and Save buttons. Controls never edit
// the timer themselves; they forward input to the CustomTimerDraft. The draft's changed signal
// drives refresh, which rewrites every control from the draft's timer and works out again the
// counter, the limits and whether Save is enabled. Save and Cancel only call the callbacks given
// at construction, and Return, Enter or Escape reach them through keyPressEvent.
constexpr int sheetPadding = 20;
constexpr int sheetSpacing = 16;
constexpr int minimumSheetWidth = 520;
constexpr int maximumSheetWidth = 560;
constexpr int titlePixelSize = 15;
constexpr int captionPixelSize = 10;
constexpr int cardPadding = 12;
constexpr int cardSpacing = 8;
constexpr qreal cardRadius = 10;
constexpr int buttonRowTopPadding = 12;
constexpr int largeButtonHeight = 28;
constexpr int largeButtonMinimumWidth = 80;
constexpr qreal prominentRadius = 6;

// The rounded, faintly filled panel that holds the phases.
class PhasesCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        sharedui::paintRoundedRect(painter, rect(), cardRadius, sharedui::faded(palette().color(QPalette::Base), 0.5),
                                   sharedui::quaternaryLabelColor(palette()), 1);
    }
};

// "PHASES", "ROUNDS": small monospaced capitals, widely spaced.
TintedLabel* groupLabel(const QString& text, QWidget* parent)
{
    // The colour function itself is passed, not a colour worked out now.
    auto* label = new TintedLabel(text, &sharedui::secondaryLabelColor, parent);
    auto font
        = sharedui::pixelFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), captionPixelSize, QFont::DemiBold);
    // Absolute spacing adds 1.5 pixels between letters whatever the font size.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    label->setFont(font);
    return label;
}

// Save: filled with the sheet's tint, the primary label colour, so it reads
// as the one action that finishes the sheet.
class ProminentButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Pressed dims to 0.8 and disabled to 0.35; the opacity applies to the fill, the focus
        // ring and the text painted after it.
        painter.setOpacity(isEnabled() ? (isDown() ? 0.8 : 1.0) : 0.35);
        const auto fill = sharedui::primaryLabelColor(palette());
        sharedui::paintRoundedRect(painter, rect(), prominentRadius, fill);
        // A 2-pixel highlight ring appears only after focus has moved by keyboard.
        if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange))
            sharedui::paintRoundedRect(painter, rect(), prominentRadius, Qt::transparent,
                                       palette().color(QPalette::Highlight), 2);
        // The text in the colour the fill stands on.
        painter.setPen(palette().color(QPalette::Window));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// The template argument lets one helper build Cancel as a plain QPushButton and Save as a
// ProminentButton; both come back as QPushButton*.
template <typename Button = QPushButton>
QPushButton* largeButton(const QString& text, QWidget* parent)
{
    auto* button = new Button(text, parent);
    button->setMinimumHeight(largeButtonHeight);
    button->setMinimumWidth(largeButtonMinimumWidth);
    // Auto-default is off, so neither button becomes the default button when it takes focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

CustomTimerEditorView::CustomTimerEditorView(CustomTimer timer, std::function<void(const CustomTimer&)> save,
                                             std::function<void()> cancel, QWidget* parent)
    : QWidget(parent)
    , m_onSave(std::move(save))
    , m_onCancel(std::move(cancel))
    , m_draft(new CustomTimerDraft(std::move(timer), this))
{
    setObjectName(u"customTimerEditor"_s);
    setAutoFillBackground(true);
    setMinimumWidth(minimumSheetWidth);
    setMaximumWidth(maximumSheetWidth);

    auto* sheet = new QVBoxLayout(this);
    sheet->setContentsMargins(sheetPadding, sheetPadding, sheetPadding, sheetPadding);
    sheet->setSpacing(sheetSpacing);
    // Each make* call sets the member pointers that refresh reads, so every row must be built
    // before the first refresh below.
    sheet->addWidget(makeNameRow());
    sheet->addWidget(new Hairline(&sharedui::quaternaryLabelColor, this));
    sheet->addWidget(makePhasesCard());
    sheet->addWidget(makeRoundsRow());
    sheet->addWidget(new Hairline(&sharedui::quaternaryLabelColor, this));
    sheet->addWidget(makeButtonRow());

    connect(m_draft, &CustomTimerDraft::changed, this, &CustomTimerEditorView::refresh);
    // An initial refresh fills every control from the starting timer, since the draft emits
    // changed only on later edits.
    refresh();
}

QWidget* CustomTimerEditorView::makeNameRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(cardSpacing);

    m_nameField = new QLineEdit(row);
    m_nameField->setObjectName(u"customTimerEditor.name"_s);
    m_nameField->setPlaceholderText(u"New Timer"_s);
    m_nameField->setAccessibleName(u"New Timer"_s);
    m_nameField->setFrame(false);
    m_nameField->setFont(sharedui::pixelFont(font(), titlePixelSize, QFont::DemiBold));
    // A transparent Base lets the sheet's background show through the frameless field.
    QPalette clear = m_nameField->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    m_nameField->setPalette(clear);
    // The stored name shows in full; only an edit cuts it.
    m_nameField->setText(m_draft->timer().name);
    // textEdited fires only on user edits, not on setText, so refresh writing the field back does
    // not loop into another setName.
    connect(m_nameField, &QLineEdit::textEdited, this, [this](const QString& name) {
        m_draft->setName(name);
        // A name cut to the same text as before changes nothing, so put the
        // field back by hand.
        refresh();
    });

    // The empty tint is replaced on every refresh: orange at the limit, the secondary label colour
    // otherwise.
    m_nameCounter = new TintedLabel(QString(), {}, row);
    m_nameCounter->setObjectName(u"customTimerEditor.nameCounter"_s);
    m_nameCounter->setFont(sharedui::pixelFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), captionPixelSize));

    layout->addWidget(m_nameField, 1);
    // Baseline alignment lines the small counter up with the large name text.
    layout->addWidget(m_nameCounter, 0, Qt::AlignBaseline);
    return row;
}

QWidget* CustomTimerEditorView::makePhasesCard()
{
    auto* card = new PhasesCard(this);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    layout->setSpacing(cardSpacing);

    auto* header = new QHBoxLayout;
    header->setSpacing(cardSpacing);
    header->addWidget(groupLabel(u"PHASES"_s, card));
    header->addStretch(1);
    m_badge = new PhaseCountBadge(card);
    m_badge->setObjectName(u"customTimerEditor.phaseCount"_s);
    header->addWidget(m_badge);
    layout->addLayout(header);

    m_phaseList = new PhaseListView(*m_draft, card);
    m_phaseList->setObjectName(u"customTimerEditor.phases"_s);
    layout->addWidget(m_phaseList);

    m_addPhase = new AddPhaseButton(card);
    m_addPhase->setObjectName(u"customTimerEditor.addPhase"_s);
    // Clicks go straight to the draft. The button's enabled state follows canAddPhase through
    // refresh, and addPhase checks the limit again.
    connect(m_addPhase, &QAbstractButton::clicked, m_draft, &CustomTimerDraft::addPhase);
    layout->addWidget(m_addPhase);
    return card;
}

QWidget* CustomTimerEditorView::makeRoundsRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(cardSpacing);
    layout->addWidget(groupLabel(u"ROUNDS"_s, row));

    m_decrementRounds = new BezellessStepperButton(u"minus"_s, u"Decrease rounds"_s, u"Decrease rounds"_s, row);
    m_decrementRounds->setObjectName(u"customTimerEditor.decreaseRounds"_s);
    m_roundsField = new WholeNumberField(row);
    m_roundsField->setObjectName(u"customTimerEditor.rounds"_s);
    m_roundsField->setAccessibleName(u"Rounds"_s);
    m_incrementRounds = new BezellessStepperButton(u"plus"_s, u"Increase rounds"_s, u"Increase rounds"_s, row);
    m_incrementRounds->setObjectName(u"customTimerEditor.increaseRounds"_s);
    connect(m_decrementRounds, &QAbstractButton::clicked, m_draft, &CustomTimerDraft::decrementRounds);
    // The field reports raw qint64 input, and the draft applies the rounds rule before storing it.
    connect(m_roundsField, &WholeNumberField::valueTyped, m_draft, &CustomTimerDraft::setTypedRounds);
    connect(m_incrementRounds, &QAbstractButton::clicked, m_draft, &CustomTimerDraft::incrementRounds);

    auto* stepper = new QHBoxLayout;
    stepper->setSpacing(6);
    stepper->addWidget(m_decrementRounds);
    stepper->addWidget(m_roundsField);
    stepper->addWidget(m_incrementRounds);
    layout->addLayout(stepper);
    layout->addStretch(1);
    return row;
}

QWidget* CustomTimerEditorView::makeButtonRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, buttonRowTopPadding, 0, 0);
    // The stretch pushes both buttons to the right edge, with Cancel before Save.
    layout->addStretch(1);
    auto* cancelButton = largeButton(u"Cancel"_s, row);
    cancelButton->setObjectName(u"customTimerEditor.cancel"_s);
    // Return reaches Save from anywhere in the sheet through keyPressEvent.
    m_saveButton = largeButton<ProminentButton>(u"Save"_s, row);
    m_saveButton->setObjectName(u"customTimerEditor.save"_s);
    connect(cancelButton, &QAbstractButton::clicked, this, &CustomTimerEditorView::cancel);
    connect(m_saveButton, &QAbstractButton::clicked, this, &CustomTimerEditorView::save);
    layout->addWidget(cancelButton);
    layout->addWidget(m_saveButton);
    return row;
}

void CustomTimerEditorView::refresh()
{
    const auto& timer = m_draft->timer();
    // The comparison makes setText, which resets the cursor and undo history, run only when the
    // draft's name differs, such as after a paste was cut to the limit.
    if (m_nameField->text() != timer.name)
        m_nameField->setText(timer.name);
    const auto counter = rules::nameCounterText(timer.name);
    // Below the show threshold, nameCounterText gives nullopt, so the counter hides and its text
    // is cleared.
    m_nameCounter->setVisible(counter.has_value());
    m_nameCounter->setText(counter.value_or(QString()));
    const bool counterWarns = rules::nameCounterWarns(timer.name);
    m_nameCounter->setTint(counterWarns ? TintedLabel::Tint(&sharedui::warningOrange)
                                        : TintedLabel::Tint(&sharedui::secondaryLabelColor));

    m_badge->setPhaseCount(m_draft->phaseCount());
    // The add button turns itself off once canAddPhase fails for the current count.
    m_addPhase->setAtMax(!rules::canAddPhase(m_draft->phaseCount()));

    m_roundsField->showValue(timer.rounds);
    // The stepper buttons turn off at the ends of the rounds range; the draft checks the same
    // bounds again.
    m_decrementRounds->setDisabled(!rules::rounds.canDecrement(timer.rounds));
    m_incrementRounds->setDisabled(!rules::rounds.canIncrement(timer.rounds));

    // Save's enabled state mirrors isSavable for the mouse; the keyboard path checks it in save().
    m_saveButton->setEnabled(m_draft->isSavable());
}

void CustomTimerEditorView::save()
{
    // The check runs again here because Return and Enter call save() directly, whatever the
    // button's state.
    if (m_draft->isSavable() && m_onSave)
        m_onSave(m_draft->timer());
}

void CustomTimerEditorView::cancel()
{
    // Without a callback, Cancel and Escape do nothing.
    if (m_onCancel)
        m_onCancel();
}

void CustomTimerEditorView::keyPressEvent(QKeyEvent* event)
{
    // Only keys that the focused child passes up arrive here. Escape cancels, Return or Enter
    // saves, and every other key goes to QWidget as usual.
    switch (event->key()) {
    case Qt::Key_Escape:
        cancel();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        save();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
