// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/settingswindow/pages/AboutPage.h"

#include "shared-ui/controls/ControlPainting.h"
#include "shared-ui/controls/Hairline.h"
#include "shared-ui/controls/SettingsTheme.h"
#include "shared-ui/controls/SymbolCatalogue.h"
#include "shared-ui/controls/TintedLabel.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// itemSpacing is the gap between the icon, the titles, the description and the divider in the
// page's column.
constexpr int itemSpacing = 24;
constexpr int dividerWidth = 200;

// The fallback symbol, drawn at the screen's density.
QPixmap timerSymbol(const QWidget& widget)
{
    // The pixmap holds device pixels (on a 2x screen, twice fallbackSymbolSize a side). It is
    // tagged with the ratio so it lays out at fallbackSymbolSize logical pixels, and the painter
    // draws in logical coordinates, which is why the box is fallbackSymbolSize wide.
    const qreal ratio = widget.devicePixelRatioF();
    QPixmap pixmap(QSize(AboutPage::fallbackSymbolSize, AboutPage::fallbackSymbolSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QRectF box(0, 0, AboutPage::fallbackSymbolSize, AboutPage::fallbackSymbolSize);
    // The highlight colour is read once, when the page is built, and the pixmap keeps it
    // afterwards.
    sharedui::paintSymbol(painter, u"timer", box, AboutPage::fallbackSymbolSize,
                          widget.palette().color(QPalette::Highlight));
    return pixmap;
}

} // namespace

AboutPage::AboutPage(const QIcon& icon, const QString& versionText, QWidget* parent)
    : QWidget(parent)
    , m_icon(new QLabel)
{
    // SettingsView passes a null QIcon when no icon function was given, and the drawn timer symbol
    // stands in for it. A real icon is rendered at iconSide for this widget's pixel ratio.
    if (icon.isNull())
        m_icon->setPixmap(timerSymbol(*this));
    else
        m_icon->setPixmap(icon.pixmap(QSize(iconSide, iconSide), devicePixelRatioF()));
    m_icon->setAlignment(Qt::AlignCenter);

    auto* name = new QLabel(u"Kelvane"_s);
    name->setFont(sharedui::pixelFont(font(), 22, QFont::DemiBold));
    auto* version = new TintedLabel(versionText, &sharedui::secondaryLabelColor);
    version->setFont(sharedui::pixelFont(font(), 12));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(8);
    titles->addWidget(name, 0, Qt::AlignHCenter);
    titles->addWidget(version, 0, Qt::AlignHCenter);

    auto* description = new QVBoxLayout;
    description->setSpacing(4);
    for (const QString& line : {u"A minimal countdown timer with"_s, u"retro dot-matrix display"_s}) {
        auto* label = new TintedLabel(line, &sharedui::secondaryLabelColor);
        label->setFont(sharedui::pixelFont(font(), 13));
        description->addWidget(label, 0, Qt::AlignHCenter);
    }

    auto* column = new QVBoxLayout(this);
    column->setSpacing(itemSpacing);
    // The stretches at both ends take the spare height equally, which centres the column
    // vertically.
    column->addStretch();
    column->addWidget(m_icon, 0, Qt::AlignHCenter);
    column->addLayout(titles);
    column->addLayout(description);
    auto* divider = new Hairline(&SettingsTheme::rowDivider);
    divider->setFixedWidth(dividerWidth);
    column->addWidget(divider, 0, Qt::AlignHCenter);
    column->addStretch();
}

// A missing or empty part is replaced by its fallback. For example, a short version of "2.3" with
// no build gives "Version 2.3 (1)", and two missing parts give "Version 1.0.0 (1)".
QString AboutPage::versionText(const std::optional<QString>& shortVersion, const std::optional<QString>& build)
{
    const auto orElse = [](const std::optional<QString>& value, const QString& fallback) {
        return value && !value->isEmpty() ? *value : fallback;
    };
    return u"Version "_s + orElse(shortVersion, u"1.0.0"_s) + u" ("_s + orElse(build, u"1"_s) + u')';
}
