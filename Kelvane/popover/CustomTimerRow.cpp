// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popover/CustomTimerRow.h"

#include "Kelvane/popover/PopoverColors.h"
#include "Kelvane/popover/PopoverRules.h"
#include "shared-ui/controls/SymbolCatalogue.h"

#include "shared-ui/controls/ControlPainting.h"

#include <QEvent>
#include <QMenu>
#include <QPainter>

SymbolButton::SymbolButton(const QString& symbol, qreal symbolSize, const QString& accessibleName, QWidget* parent)
    : PopoverButton(parent)
    , m_symbol(symbol)
    , m_symbolSize(symbolSize)
{
    setAccessibleName(accessibleName);
    // The size is fixed at side by side whatever the symbol size, and the symbol is drawn within
    // the whole button area.
    setFixedSize(side, side);
}

void SymbolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The focus ring is drawn before the symbol, so the symbol sits over it.
    paintFocusRing(painter, 4);
    sharedui::paintSymbol(painter, m_symbol, rect(), m_symbolSize, PopoverColors::secondary(palette()));
}

// The options button is made here as a child of the row and named after the timer for
// accessibility. It stays hidden until placeOptionsButton shows it.
CustomTimerRow::CustomTimerRow(const CustomTimer& timer, Actions actions, QWidget* parent)
    : PopoverButton(parent)
    , m_timer(timer)
    , m_actions(std::move(actions))
    , m_options(new SymbolButton(QStringLiteral("ellipsis.circle"), 12,
                                 QStringLiteral("Options for %1").arg(timer.name), this))
{
    sharedui::installAccessibleTraits();
    setText(timer.name);
    setAccessibleName(timer.name);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_options->hide();
    // The row watches the button so that its losing the focus re-places it.
    m_options->installEventFilter(this);
    connect(m_options, &QAbstractButton::clicked, this, &CustomTimerRow::showOptions);
}

void CustomTimerRow::setActive(bool active)
{
    sharedui::setAccessiblySelected(this, m_active, active);
}

QSize CustomTimerRow::sizeHint() const
{
    return {200, rowHeight};
}

void CustomTimerRow::setHovered(bool hovered)
{
    // The base class records the hover first, and the options button is then shown or hidden to
    // match.
    PopoverButton::setHovered(hovered);
    placeOptionsButton();
}

void CustomTimerRow::placeOptionsButton()
{
    m_options->setVisible(isHovered() || hasFocus() || m_options->hasFocus());
    // The button sits 12 px from the right edge, centred vertically. For example, a 200 by 32 row
    // puts it at (168, 6).
    m_options->move(width() - 12 - SymbolButton::side, (height() - SymbolButton::side) / 2);
    // Repaints because the room for the name depends on whether the button shows.
    update();
}

bool CustomTimerRow::eventFilter(QObject* watched, QEvent* event)
{
    // Queued, because at FocusOut the focus may not yet be on its new widget, so the hasFocus
    // checks must wait.
    if (watched == m_options && event->type() == QEvent::FocusOut)
        QMetaObject::invokeMethod(this, &CustomTimerRow::placeOptionsButton, Qt::QueuedConnection);
    // The event is always passed on and never consumed here.
    return PopoverButton::eventFilter(watched, event);
}

void CustomTimerRow::focusInEvent(QFocusEvent* event)
{
    placeOptionsButton();
    PopoverButton::focusInEvent(event);
}

void CustomTimerRow::focusOutEvent(QFocusEvent* event)
{
    // Later: the focus may be on its way to the options button.
    QMetaObject::invokeMethod(this, &CustomTimerRow::placeOptionsButton, Qt::QueuedConnection);
    PopoverButton::focusOutEvent(event);
}

void CustomTimerRow::leaveEvent(QEvent* event)
{
    // The open menu takes the pointer; the row stays hovered under it.
    if (m_menu && m_menu->isVisible()) {
        // This skips PopoverButton's leave handling, so the row keeps its hover, while
        // QAbstractButton's handling still runs.
        QAbstractButton::leaveEvent(event);
        return;
    }
    PopoverButton::leaveEvent(event);
}

void CustomTimerRow::showOptions()
{
    // The menu is built once, on the first press, and kept as the row's child.
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->addAction(QStringLiteral("Edit"), this, [this] { m_actions.edit(); });
        m_menu->addAction(QStringLiteral("Duplicate"), this, [this] { m_actions.duplicate(); });
        m_menu->addSeparator();
        m_menu->addAction(QStringLiteral("Delete"), this, [this] { m_actions.remove(); });
        // When the menu closes, hover is set from where the pointer really is, which may have
        // moved while the menu held it.
        connect(m_menu, &QMenu::aboutToHide, this, [this] { setHovered(underMouse()); });
    }
    // Pops up at the options button's bottom-left corner.
    m_menu->popup(m_options->mapToGlobal(QPoint(0, m_options->height())));
}

void CustomTimerRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    // Active wins over hover, with a 12% accent fill, while hover gets the primary hover tint.
    if (m_active)
        sharedui::paintRoundedRect(painter, rect(), 4, sharedui::faded(PopoverColors::accent(pal), 0.12));
    else if (isHovered())
        sharedui::paintRoundedRect(painter, rect(), 4, PopoverColors::primaryAt(pal, PopoverColors::hoverOpacity));
    paintFocusRing(painter, 4);

    qreal x = 12;
    if (m_active)
        sharedui::paintSymbol(painter, u"checkmark", QRectF(x, 0, 12, height()), 11, PopoverColors::accent(pal));
    // The checkmark column is reserved on every row, so every name starts at x = 32, whether the
    // row is active or not.
    x += 12 + 8;
    // The text stops 8 px short of a shown options button. For example, width 200 gives right =
    // 160, and 188 without the button.
    const qreal right = m_options->isVisible() ? width() - 12 - SymbolButton::side - 8 : width() - 12;
    const QFont nameFont = sharedui::pixelFont(font(), 13);
    const QFont summaryFont = sharedui::pixelFont(font(), 11);
    const qreal nameHeight = QFontMetricsF(nameFont).height();
    const qreal summaryHeight = QFontMetricsF(summaryFont).height();
    // Name and summary are stacked with a 2 px gap, and the pair is centred vertically in the row.
    const qreal top = (height() - nameHeight - 2 - summaryHeight) / 2;
    painter.setFont(nameFont);
    painter.setPen(PopoverColors::primary(pal));
    // Only the name is elided to the room left; the summary is drawn into the same width unelided.
    const QString name = QFontMetricsF(nameFont).elidedText(m_timer.name, Qt::ElideRight, right - x);
    painter.drawText(QRectF(x, top, right - x, nameHeight), Qt::AlignLeft | Qt::AlignVCenter, name);
    painter.setFont(summaryFont);
    painter.setPen(PopoverColors::secondary(pal));
    painter.drawText(QRectF(x, top + nameHeight + 2, right - x, summaryHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     PopoverRules::customTimerSummary(m_timer));
}
