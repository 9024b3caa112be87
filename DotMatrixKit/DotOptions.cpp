// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/DotOptions.h"

#include "PlatformKit/core/OptionTable.h"

#include <array>

namespace {

// Pairs an option with the name displayName passes to optiontable::text.
template <typename E>
struct NameRow {
    E option;
    std::string_view name;
};

// One row per enumerator. displayName takes the row optiontable::rowFor returns for an option, so
// a new enumerator needs a row here as well.
constexpr std::array shapeNames{
    NameRow<DotShape>{DotShape::Rounded, "Rounded"},
    NameRow<DotShape>{DotShape::Square, "Square"},
};

constexpr std::array weightNames{
    NameRow<DotWeight>{DotWeight::Light, "Light"},
    NameRow<DotWeight>{DotWeight::Regular, "Regular"},
    NameRow<DotWeight>{DotWeight::Bold, "Bold"},
};

constexpr std::array colonModeNames{
    NameRow<ColonMode>{ColonMode::Always, "Always"},
    NameRow<ColonMode>{ColonMode::Pulsing, "Pulsing"},
    NameRow<ColonMode>{ColonMode::Contextual, "Contextual"},
};

} // namespace

namespace dotmatrix {

// The shown text comes from these tables and is separate from the raw strings in RawValues that
// the settings persist.
QString displayName(DotShape shape)
{
    return optiontable::text(optiontable::rowFor(shapeNames, shape).name);
}

QString displayName(DotWeight weight)
{
    return optiontable::text(optiontable::rowFor(weightNames, weight).name);
}

QString displayName(ColonMode mode)
{
    return optiontable::text(optiontable::rowFor(colonModeNames, mode).name);
}

} // namespace dotmatrix
