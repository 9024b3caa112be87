// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/status/ClickHintView.h"

#include "Kelvane/status/ClickHintWords.h"

#include "Kelvane/popup/PopupPlacement.h"

#include "PlatformKit/window/WindowHints.h"

#include <QAccessibleActionInterface>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Builds a label with a pixel-sized font of the given weight; secondary labels take the palette's
// PlaceholderText role, the same colour the ClickSymbol strokes are drawn in.
QLabel* label(const QString& text, int pixelSize, QFont::Weight weight, bool secondary, QWidget* parent)
{
    auto* result = new QLabel(text, parent);
    QFont font = result->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    result->setFont(font);
    if (secondary)
        result->setForegroundRole(QPalette::PlaceholderText);
    return result;
}

// A pointer with one or two click rings beside it, drawn as strokes.
class ClickSymbol final : public QWidget {
public:
    // A fixed 20 by 16 size keeps the symbol column the same width on every row, whatever its
    // number of rings.
    ClickSymbol(int clicks, QWidget* parent)
        : QWidget(parent)
        , m_clicks(clicks)
    {
        setFixedSize(20, 16);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = palette().color(QPalette::PlaceholderText);
        painter.setPen(QPen(color, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The pointer's tip is at (4, 4); closeSubpath draws the last edge back to the tip.
        QPainterPath arrow;
        arrow.moveTo(4, 4);
        arrow.lineTo(4, 14);
        arrow.lineTo(6.5, 11.5);
        arrow.lineTo(8.5, 15);
        arrow.lineTo(10, 14.2);
        arrow.lineTo(8, 10.8);
        arrow.lineTo(11.5, 10.5);
        arrow.closeSubpath();
        painter.drawPath(arrow);
        // Each ring is centred on the tip, with radius 2.5 for the first and 5 for the second; Qt
        // angles are in sixteenths of a degree, so each arc runs 160 degrees starting at 100, on
        // the left side of the tip.
        for (int i = 0; i < m_clicks; ++i) {
            const qreal r = 2.5 + 2.5 * i;
            painter.drawArc(QRectF(4 - r, 4 - r, 2 * r, 2 * r), 100 * 16, 160 * 16);
        }
    }

private:
    int m_clicks;
};

} // namespace

// The words chosen for the scheme feed both the visible rows and the single accessible name.
ClickHintView::ClickHintView(std::function<void()> onDismiss, platform::ClickScheme scheme, QWidget* parent)
    : QWidget(parent)
    , m_onDismiss(std::move(onDismiss))
    , m_gotIt(new QPushButton(QStringLiteral("Got it"), this))
{
    sharedui::installAccessibleTraits();
    setFixedWidth(cardWidth);
    const ClickHintWords words = ClickHintWords::forScheme(scheme);
    setAccessibleName(words.spoken);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(12);
    column->addWidget(label(QStringLiteral("Welcome to Kelvane"), 13, QFont::DemiBold, false, this));

    auto* rows = new QVBoxLayout;
    rows->setSpacing(6);
    // One row for each line of the words: the ring symbol, the click in medium weight, then its
    // effect in the secondary colour.
    for (const ClickHintWords::Line& line : words.lines) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addWidget(new ClickSymbol(line.rings, this));
        row->addWidget(label(line.click, 12, QFont::Medium, false, this));
        row->addWidget(label(line.effect, 12, QFont::Normal, true, this));
        row->addStretch();
        rows->addLayout(row);
    }
    column->addLayout(rows);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    m_gotIt->setDefault(true);
    buttonRow->addWidget(m_gotIt);
    column->addLayout(buttonRow);
    // The view never hides itself; it only calls the callback, and an empty callback makes the
    // button do nothing.
    connect(m_gotIt, &QPushButton::clicked, this, [this] {
        if (m_onDismiss)
            m_onDismiss();
    });
}

QStringList ClickHintView::accessibleActionNames() const
{
    return {QAccessibleActionInterface::pressAction()};
}

// The press goes through the button's own click, so assistive technologies take the same path as
// the mouse.
void ClickHintView::doAccessibleAction(const QString& name)
{
    if (name == QAccessibleActionInterface::pressAction())
        m_gotIt->click();
}

ClickHintPopup::ClickHintPopup(PopupClosing closing)
    : m_closing(std::move(closing))
{
}

ClickHintPopup::~ClickHintPopup()
{
    delete m_popup;
}

// Any earlier card is deleted first, so repeated calls replace the card instead of stacking
// windows; closing only hides it, which keeps m_popup valid until the next showHint or the
// destructor.
void ClickHintPopup::showHint(const QRect& anchor, platform::ClickScheme scheme)
{
    delete m_popup;
    m_popup = new QWidget(nullptr, m_closing.windowFlags(PopupKind::Card));
    m_popup->setAttribute(Qt::WA_DeleteOnClose, false);
    m_popup->setAttribute(Qt::WA_ShowWithoutActivating);
    m_popup->setWindowTitle(QStringLiteral("Kelvane"));
    m_closing.install(*m_popup, PopupKind::Card);
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(0, 0, 0, 0);
    // The callback captures the window rather than this; the view is a child of that window, so it
    // is destroyed with it.
    QWidget* popup = m_popup;
    layout->addWidget(new ClickHintView([popup] { popup->hide(); }, scheme, m_popup));
    // The card must be laid out before place, because popupPosition works from its size.
    m_popup->adjustSize();
    m_anchor = anchor;
    place();
    m_popup->winId(); // the native window, for the hints read when it is mapped
    platform::WindowHints::showOnEveryWorkspace(*m_popup->windowHandle());
    m_popup->show();
    platform::WindowHints::showOnEveryWorkspace(*m_popup->windowHandle());
    // Without an anchor the card goes by the panel's reserved edge, which a
    // panel that just came up may not have told the window manager yet.
    if (QScreen* screen = m_popup->screen())
        QObject::connect(screen, &QScreen::availableGeometryChanged, m_popup, [this] { place(); });
}

// A hidden or absent card is not moved; the anchor is still stored, though the next showHint sets
// its own.
void ClickHintPopup::moveHint(const QRect& anchor)
{
    m_anchor = anchor;
    if (m_popup && m_popup->isVisible())
        place();
}

// Hides but keeps the window; it is deleted only by the next showHint or the destructor.
void ClickHintPopup::dismissHint()
{
    if (m_popup)
        m_popup->hide();
}

// Needs m_popup to exist; each caller checks or has just created it.
void ClickHintPopup::place()
{
    m_popup->move(popupPosition(m_anchor, m_popup->size()));
}
