// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/controls/SettingsSectionHeader.h"

#include "shared-ui/controls/ControlPainting.h"
#include "shared-ui/controls/SettingsTheme.h"

namespace {

constexpr int captionPixelSize = 10;
// Absolute spacing, in pixels, added between the letters of the uppercased caption.
constexpr qreal letterTracking = 0.8;
constexpr int leadingPadding = 4;

} // namespace

SettingsSectionHeader::SettingsSectionHeader(const QString& title, QWidget* parent)
    : TintedLabel(title.toUpper(), &SettingsTheme::sectionHeaderText, parent)
    , m_title(title)
{
    // The label shows the uppercased title, but the accessible name keeps the title as given, so
    // assistive technologies do not read it as capitals.
    setAccessibleName(m_title);
    auto caption = sharedui::pixelFont(font(), captionPixelSize, QFont::DemiBold);
    caption.setLetterSpacing(QFont::AbsoluteSpacing, letterTracking);
    setFont(caption);
    // Indents the caption four pixels from the leading edge, which is the right edge in a
    // right-to-left layout.
    setContentsMargins(leadingPadding, 0, 0, 0);
    setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}
