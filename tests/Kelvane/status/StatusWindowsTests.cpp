// SPDX-License-Identifier: GPL-3.0-or-later
// The small windows of the tray item: the custom-duration dialog and the
// first-run card.
#include "Kelvane/status/ClickHintView.h"
#include "Kelvane/status/CustomDurationDialog.h"

#include "support/LabelTexts.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The dialog is built with the current minutes, 25, and shows them as its text. It is modal, its
// field is a fixed 100×24, and the title and range prompt appear among the texts labelTexts
// collects from it.
TEST(CustomDurationDialogTest, AsksForMinutesWithTheCurrentValue)
{
    CustomDurationDialog dialog(25);
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.text(), QStringLiteral("25"));
    EXPECT_EQ(dialog.field().size(), QSize(100, 24));
    EXPECT_TRUE(labelTexts(dialog).contains(QStringLiteral("Custom Duration")));
    EXPECT_TRUE(labelTexts(dialog).contains(QStringLiteral("Enter duration in minutes (1-180):")));

    // The buttons are found by type among all children and not by position, so only their captions
    // matter here.
    QStringList buttons;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        buttons.append(button->text());
    EXPECT_TRUE(buttons.contains(QStringLiteral("OK")));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Cancel")));
}

TEST(CustomDurationDialogTest, ReturnAnswersWithTheTypedText)
{
    CustomDurationDialog dialog(25);
    // Shown first so the key events go to a visible field.
    dialog.show();
    // Selecting the field first makes the typed "90" replace the 25. Without it the text would
    // read "2590".
    dialog.field().selectAll();
    QTest::keyClicks(&dialog.field(), QStringLiteral("90"));
    // Return in the field accepts the dialog, so result() reads Accepted afterwards.
    QTest::keyClick(&dialog.field(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.text(), QStringLiteral("90"));
}

// Finds the dialog through the application's top-level windows and returns the first visible
// CustomDurationDialog. It returns null when none is shown, so a hidden dialog left from an
// earlier ask is skipped.
CustomDurationDialog* openDialog()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<CustomDurationDialog*>(window); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

TEST(CustomDurationDialogTest, ThePromptOpensWithoutWaitingAndAnswersOnce)
{
    CustomDurationDialogPrompt prompt;
    std::vector<std::optional<QString>> answers;
    // ask takes the current minutes and a callback that receives the typed text, or nullopt for no
    // answer.
    prompt.ask(25, [&](std::optional<QString> answer) { answers.push_back(std::move(answer)); });
    // If ask ran the dialog in a blocking loop, this line would only be reached after the dialog
    // had closed, and isOpen would be false.
    ASSERT_TRUE(prompt.isOpen()) << "ask returned with the dialog still open";
    QLineEdit* field = openDialog() ? &openDialog()->field() : nullptr;
    ASSERT_TRUE(field);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("40"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(prompt.isOpen());
    // Exactly one answer is expected, so accepting must not also report a close.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers.front(), QStringLiteral("40"));

    prompt.ask(25, [&](std::optional<QString> answer) { answers.push_back(std::move(answer)); });
    ASSERT_TRUE(openDialog());
    // A close without OK counts as a cancel. It delivers nullopt and brings the list to two
    // answers.
    openDialog()->close();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers.back(), std::nullopt) << "closed is cancelled";
}

TEST(ClickHintViewTest, OneCardOfTheRightWidthThatGotItDismisses)
{
    int dismissed = 0;
    // The card takes the callback it runs when dismissed.
    ClickHintView card([&] { ++dismissed; });
    // adjustSize lays the card out first, so width() reflects its own size and not a default.
    card.adjustSize();
    EXPECT_EQ(card.width(), ClickHintView::cardWidth);
    // A single click on "Got it" must call the callback exactly once.
    QTest::mouseClick(&card.gotItButton(), Qt::LeftButton);
    EXPECT_EQ(dismissed, 1);
}

// Every host but GNOME Shell's extension passes the left click on; that one
// opens the menu on either click and passes on only a double and a middle one.
TEST(ClickHintViewTest, TheCardSaysWhatTheHostDoesWithEachClick)
{
    // Each case names the label texts that must show for a scheme, the texts that must not show,
    // and the one sentence the card gives as its accessible name.
    const struct {
        platform::ClickScheme scheme;
        QStringList texts;
        QStringList absent;
        QString spoken;
    } cases[] = {
        {platform::ClickScheme::Standard,
         {"Welcome to Kelvane", "Left-click", "\u2192  Controls", "Right-click", "\u2192  Start / Stop"},
         {"Double-click", "Middle-click", "\u2192  Menu"},
         "Welcome to Kelvane. Left-click for controls. Right-click to start or stop."},
        {platform::ClickScheme::MenuOnEitherClick,
         {"Welcome to Kelvane", "Click", "\u2192  Menu", "Double-click", "\u2192  Controls", "Middle-click",
          "\u2192  Start / Stop"},
         {"Left-click", "Right-click"},
         "Welcome to Kelvane. Click for the menu. Double-click for controls. Middle-click to start or stop."},
        // Xfce's and LXQt's panels: the right click opens the item's menu.
        {platform::ClickScheme::MenuOnRightClick,
         {"Welcome to Kelvane", "Left-click", "\u2192  Controls", "Right-click", "\u2192  Menu"},
         {"\u2192  Start / Stop", "Double-click", "Middle-click"},
         "Welcome to Kelvane. Left-click for controls. Right-click for the menu."},
    };
    for (const auto& c : cases) {
        // The scheme's number is traced, so a failure says which case it came from.
        SCOPED_TRACE(static_cast<int>(c.scheme));
        // The dismiss callback is empty here because only the texts are checked.
        ClickHintView card([] {}, c.scheme);
        EXPECT_EQ(card.accessibleName(), c.spoken);
        const QStringList texts = labelTexts(card);
        for (const QString& text : c.texts)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(texts.contains(text)) << text.toStdString();
    }
}

TEST(ClickHintViewTest, AssistiveTechnologiesGetOneElementThatSaysItAll)
{
    int dismissed = 0;
    ClickHintView card([&] { ++dismissed; });
    // The card is built without a scheme, and its name matches the Standard case's sentence.
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&card);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Name),
              QStringLiteral("Welcome to Kelvane. Left-click for controls. Right-click to start or stop."));
    // With no children, a screen reader reads the single name instead of walking each label and
    // the button.
    EXPECT_EQ(element->childCount(), 0) << "the texts and the button are not offered one by one";
    QAccessibleActionInterface* actions = element->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The accessible press runs the same dismiss callback as a click on "Got it".
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(dismissed, 1) << "its press is \"Got it\"";
}

TEST(ClickHintViewTest, TheCardTakesNeitherThePointerNorTheFocusAndGotItClosesIt)
{
    ClickHintPopup popup;
    // The icon's rectangle spans 300..321 by 0..21. popup() stays null until a hint is first
    // shown.
    popup.showHint(QRect(300, 0, 22, 22), platform::ClickScheme::Standard);
    ASSERT_NE(popup.popup(), nullptr);
    EXPECT_TRUE(popup.popup()->isVisible());
    // A popup would grab the pointer, and the click the card asks for would only close it.
    EXPECT_NE(popup.popup()->windowType(), Qt::Popup);
    // Without focus and shown without activating, the card leaves the active window as it was.
    // With no Qt::Popup type, no popup widget is active either.
    EXPECT_TRUE(popup.popup()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(popup.popup()->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Under the icon.
    EXPECT_GT(popup.popup()->geometry().top(), 22);
    auto* card = popup.popup()->findChild<ClickHintView*>();
    ASSERT_NE(card, nullptr);
    // Clicking "Got it" hides the popup window itself.
    QTest::mouseClick(&card->gotItButton(), Qt::LeftButton);
    EXPECT_FALSE(popup.popup()->isVisible());
}

TEST(ClickHintViewTest, AShownCardGoesWhereTheItemWent)
{
    ClickHintPopup popup;
    popup.moveHint(QRect(300, 0, 22, 22)); // none shown yet: nothing to move
    EXPECT_EQ(popup.popup(), nullptr);
    popup.showHint(QRect(300, 0, 22, 22), platform::ClickScheme::Standard);
    ASSERT_TRUE(popup.popup()->isVisible());
    // From a strip at the top into a tray at the bottom.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The icon sits near the bottom-right of the free area, with its last row on screen.bottom(),
    // since bottom - 21 + 22 - 1 = bottom. No room is left under it, so the card must go above.
    const QRect icon(screen.right() - 60, screen.bottom() - 21, 22, 22);
    popup.moveHint(icon);
    // The card's bottom edge must lie above the icon's top, within 20 pixels of it.
    EXPECT_LT(popup.popup()->geometry().bottom(), icon.top()) << "not above the icon";
    EXPECT_GT(popup.popup()->geometry().bottom(), icon.top() - 20) << "far from the icon";
}

TEST(ClickHintViewTest, AnotherWindowOfTheProgramTakingTheFocusClosesTheCard)
{
    ClickHintPopup popup;
    popup.showHint(QRect(300, 0, 22, 22), platform::ClickScheme::Standard);
    ASSERT_TRUE(popup.popup()->isVisible());
    QWidget popover;
    popover.show();
    // Any other window of the program taking activation must hide the card.
    popover.activateWindow();
    // Activation passes through the window system, so this waits up to 5000 ms for the card to
    // hide instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup.popup()->isVisible(); }, 5000));
}

} // namespace
