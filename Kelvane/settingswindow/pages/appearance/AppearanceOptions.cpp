// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/settingswindow/pages/appearance/AppearanceOptions.h"

#include "shared-ui/accessibility/AccessibilityIdentifiers.h"

using namespace Qt::Literals::StringLiterals;

namespace AppearanceOptions {

// Each of the three menu bar modes gets its own picker label; any other value falls out of the
// switch and yields an empty string.
QString label(MenuBarDisplayMode mode)
{
    switch (mode) {
    case MenuBarDisplayMode::Full:
        return u"Full Display"_s;
    case MenuBarDisplayMode::Compact:
        return u"Compact"_s;
    case MenuBarDisplayMode::IconOnly:
        return u"Icon Only"_s;
    }
    return {};
}

QString label(TimeFormat format)
{
    // Only Minimal reads as "Total Minutes"; every other format, Standard included, gets the HH:MM
    // label.
    return format == TimeFormat::Minimal ? u"Total Minutes"_s : u"Standard (HH:MM)"_s;
}

QList<DisplayScale> menuBarScales()
{
    // The menu bar offers just these two scales, Compact listed before Regular.
    return {DisplayScale::Compact, DisplayScale::Regular};
}

QString colonSubtitle(ColonMode mode)
{
    // Gives the line shown under the Colon row for the current mode; a value outside the three
    // cases yields an empty subtitle.
    switch (mode) {
    case ColonMode::Always:
        return u"Colon is always visible"_s;
    case ColonMode::Pulsing:
        return u"Colon pulses between visible and dim"_s;
    case ColonMode::Contextual:
        return u"Colon only visible when minutes > 0"_s;
    }
    return {};
}

// Builds one row per option that timercore reports for the display type, in that order, so the
// page shows only controls the type supports.
QList<StyleRow> styleRows(DisplayType type, ColonMode colonMode)
{
    namespace Ids = AccessibilityIdentifiers::Settings;
    const QList<DisplayStyleOption> options = timercore::supportedStyleOptions(type);
    QList<StyleRow> rows;
    for (qsizetype i = 0; i < options.size(); ++i) {
        // Every row but the last gets a divider: with three options, rows 0 and 1 have one and row
        // 2 does not.
        const bool divider = i + 1 < options.size();
        switch (options[i]) {
        case DisplayStyleOption::DotWeight:
            rows.append({options[i], u"Dot Weight"_s, std::nullopt, Ids::dotWeightPicker, divider});
            break;
        case DisplayStyleOption::DotShape:
            rows.append({options[i], u"Dot Shape"_s, std::nullopt, Ids::dotShapePicker, divider});
            break;
        case DisplayStyleOption::ShowDimmedOffCells:
            // Unlit Dots is the only row with a fixed subtitle, and it carries no accessibility
            // identifier.
            rows.append({options[i], u"Unlit Dots"_s, u"Render unlit cells at low opacity"_s, {}, divider});
            break;
        case DisplayStyleOption::ColonMode:
            // The subtitle is worked out from colonMode now, so the rows must be rebuilt for it to
            // follow a later change of mode.
            rows.append({options[i], u"Colon"_s, colonSubtitle(colonMode), Ids::colonModePicker, divider});
            break;
        case DisplayStyleOption::SegmentThickness:
            rows.append({options[i], u"Thickness"_s, std::nullopt, {}, divider});
            break;
        case DisplayStyleOption::FlipSpeed:
            rows.append({options[i], u"Flip Speed"_s, std::nullopt, {}, divider});
            break;
        }
    }
    return rows;
}

bool showsTimeSection(DisplayType type)
{
    return timercore::supportsTimeFormatChoice(type);
}

bool isScaleEnabled(MenuBarDisplayMode mode)
{
    return mode == MenuBarDisplayMode::Full;
}

qreal scaleOpacity(MenuBarDisplayMode mode)
{
    // Scale controls stay fully opaque only in Full mode, matching isScaleEnabled; Compact and
    // IconOnly dim them to 40%.
    return isScaleEnabled(mode) ? 1.0 : 0.4;
}

} // namespace AppearanceOptions
