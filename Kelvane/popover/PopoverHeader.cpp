// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/popover/PopoverHeader.h"

#include "Kelvane/popover/PopoverColors.h"
#include "Kelvane/popover/PopoverText.h"

#include "shared-ui/accessibility/AccessibilityIdentifiers.h"
#include "shared-ui/accessibility/AccessibilityLabels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

// The 6 px dot in front of the status line.
class StatusDot : public QWidget {
public:
    explicit StatusDot(QWidget* parent)
        : QWidget(parent)
    {
        // The size is fixed so the layout never stretches the dot; paintEvent fills exactly this 6
        // by 6 rect.
        setFixedSize(6, 6);
    }
    void setColor(const QColor& color)
    {
        m_color = color;
        // Only schedules a repaint, so the new colour appears on the next paint.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // With no pen the ellipse is filled only, so the dot covers the widget's rect with no
        // outline around it.
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(rect());
    }

private:
    QColor m_color;
};

PopoverHeader::PopoverHeader(QWidget* parent)
    : QWidget(parent)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    stack->addWidget(PopoverText::label(QStringLiteral("Kelvane"), 13, QFont::DemiBold, false, this));
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    m_statusDot = new StatusDot(this);
    m_statusText = PopoverText::label(QString(), 11, QFont::Normal, true, this);
    // The object name carries the accessibility identifier, so the status text can be found by it;
    // the round text gets none.
    m_statusText->setObjectName(AccessibilityIdentifiers::Popover::stateLabel);
    m_roundText = PopoverText::label(QString(), 11, QFont::Normal, true, this);
    line->addWidget(m_statusDot);
    line->addWidget(m_statusText);
    // The stretch pins the round text to the right edge while the dot and status text stay on the
    // left.
    line->addStretch(1);
    line->addWidget(m_roundText);
    stack->addLayout(line);
}

void PopoverHeader::refresh(const PopoverRules::StatusLine& line, const QColor& runningDotColor)
{
    // Phase takes the colour carried by the rule, TimerRunning the caller's colour, and Muted the
    // primary colour at the muted opacity.
    switch (line.dot) {
    case PopoverRules::StatusLine::Dot::Phase:
        m_statusDot->setColor(line.phaseColor);
        break;
    case PopoverRules::StatusLine::Dot::TimerRunning:
        m_statusDot->setColor(runningDotColor);
        break;
    case PopoverRules::StatusLine::Dot::Muted:
        m_statusDot->setColor(PopoverColors::primaryAt(palette(), PopoverColors::mutedDotOpacity));
        break;
    }
    m_statusText->setText(line.text);
    m_statusText->setAccessibleName(AccessibilityLabels::Popover::stateLabel(line.text));
    // An empty round text leaves its label in place, only blank.
    m_roundText->setText(line.roundText);
}
