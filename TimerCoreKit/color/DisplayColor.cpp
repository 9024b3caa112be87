// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimerCoreKit/color/DisplayColor.h"

#include "TimerCoreKit/color/ColorPresetLookup.h"
#include "TimerCoreKit/json/ColorJson.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr ColorComponents white{1, 1, 1, 1};
constexpr ColorComponents black{0, 0, 0, 1};

// Builds a preset with no glow; the background defaults to opaque black, so only the transparent
// and light themes pass one of their own.
DisplayColor preset(QLatin1StringView id, QLatin1StringView name, ColorComponents digits,
                    ColorComponents background = black)
{
    return {id, name, digits, background};
}

// sRGB to linear light, with the WCAG 2.0 threshold.
double linearized(double component)
{
    const double c = timercore::clampedComponent(component);
    // Values at or below 0.03928 lie on the linear segment: 0.02 gives 0.02 / 12.92 ≈ 0.00155,
    // while 0.5 gives (0.555 / 1.055)^2.4 ≈ 0.214.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

size_t hashOptional(std::optional<double> value, size_t seed)
{
    // The has_value flag is hashed too, so an absent value and a present 0.0 hash differently.
    return qHashMulti(seed, value.has_value(), value.value_or(0.0));
}

} // namespace

DisplayColor::DisplayColor(QString themeID, QString themeName, ColorComponents digits, ColorComponents background,
                           std::optional<ColorComponents> glow)
    : id(std::move(themeID))
    , name(std::move(themeName))
    , dotR(digits.r)
    , dotG(digits.g)
    , dotB(digits.b)
    , dotA(digits.a)
    , bgR(background.r)
    , bgG(background.g)
    , bgB(background.b)
    , bgA(background.a)
{
    // Each glow component is stored in its own field; the constructor sets them only when a glow
    // is given.
    if (glow) {
        glowR = glow->r;
        glowG = glow->g;
        glowB = glow->b;
        glowA = glow->a;
    }
}

DisplayColor DisplayColor::transparent()
{
    // Its background alpha is 0, so backgroundIsEffectivelyTransparent holds and
    // hasLowDigitContrast is false for it.
    return preset("transparent"_L1, "Transparent"_L1, white, {0, 0, 0, 0});
}

// The member names tell the digit colour; the ids and names are the theme's.
DisplayColor DisplayColor::classicWhite()
{
    // White digits on the default black background.
    return preset("dark"_L1, "Dark"_L1, white);
}

DisplayColor DisplayColor::classicBlack()
{
    // Black digits on white: the only preset whose background colour is not black.
    return preset("light"_L1, "Light"_L1, black, white);
}

DisplayColor DisplayColor::amber()
{
    return preset("amber"_L1, "Amber"_L1, {1.0, 0.75, 0.0, 1});
}

DisplayColor DisplayColor::greenTerminal()
{
    return preset("greenTerminal"_L1, "Green Terminal"_L1, {0.0, 1.0, 0.33, 1});
}

DisplayColor DisplayColor::blueGlow()
{
    return preset("blueGlow"_L1, "Blue Glow"_L1, {0.2, 0.6, 1.0, 1});
}

DisplayColor DisplayColor::vfdCyan()
{
    return preset("vfdCyan"_L1, "VFD Cyan"_L1, {0.0, 0.8, 1.0, 1});
}

DisplayColor DisplayColor::sunset()
{
    return preset("sunset"_L1, "Sunset"_L1, {1.0, 0.4, 0.2, 1});
}

DisplayColor DisplayColor::neonPink()
{
    return preset("neonPink"_L1, "Neon Pink"_L1, {1.0, 0.1, 0.6, 1});
}

const QList<DisplayColor>& DisplayColor::allColors()
{
    // Built once on the first call; the order here is the order the list offers the presets in,
    // transparent first.
    static const QList<DisplayColor> presets{
        transparent(), classicWhite(), classicBlack(), amber(),    greenTerminal(),
        blueGlow(),    vfdCyan(),      sunset(),       neonPink(),
    };
    return presets;
}

DisplayColor DisplayColor::color(QStringView id)
{
    // "default" names the transparent theme too.
    const QStringView wanted = id == u"default" ? QStringView(u"transparent") : id;
    // The lookup is exact and case-sensitive, so an unknown id such as "Amber" falls back to the
    // transparent preset.
    return timercore::presetWithID(allColors(), wanted, transparent());
}

double DisplayColor::relativeLuminance(double r, double g, double b)
{
    // The linearized channels are weighted 0.2126, 0.7152 and 0.0722. White gives 1 and black
    // gives 0.
    return 0.2126 * linearized(r) + 0.7152 * linearized(g) + 0.0722 * linearized(b);
}

QColor DisplayColor::dotColor() const
{
    return timercore::srgbColor({dotR, dotG, dotB, dotA});
}

QColor DisplayColor::backgroundColor() const
{
    return timercore::srgbColor({bgR, bgG, bgB, bgA});
}

std::optional<QColor> DisplayColor::glowColor() const
{
    // A glow counts only when all four components are present, and fromJson can leave any of them
    // absent; a partial set is treated as no glow.
    if (!glowR || !glowG || !glowB || !glowA)
        return std::nullopt;
    return timercore::srgbColor({*glowR, *glowG, *glowB, *glowA});
}

double DisplayColor::dotLuminance() const
{
    return relativeLuminance(dotR, dotG, dotB);
}

double DisplayColor::backgroundLuminance() const
{
    return relativeLuminance(bgR, bgG, bgB);
}

double DisplayColor::dotBackgroundContrastRatio() const
{
    const double dot = dotLuminance();
    const double background = backgroundLuminance();
    // The brighter luminance always goes on top, so the ratio runs from 1 to 21: white on black
    // gives (1 + 0.05) / (0 + 0.05) = 21, and equal luminances give 1.
    return (std::max(dot, background) + 0.05) / (std::min(dot, background) + 0.05);
}

// A nearly clear background, such as one with alpha 0.05, is treated as having nothing to contrast
// with.
bool DisplayColor::backgroundIsEffectivelyTransparent() const
{
    // Read like the drawn colour, so a NaN alpha counts as see-through.
    return timercore::clampedComponent(bgA) < 0.1;
}

bool DisplayColor::isLowContrastRatio(double contrastRatio)
{
    // The comparison is strict, so a ratio exactly at lowContrastThreshold is not low.
    return contrastRatio < lowContrastThreshold;
}

bool DisplayColor::hasLowDigitContrast() const
{
    // Contrast is judged only against a visible background, so a see-through theme is never
    // flagged, however alike its digit and background colours are.
    return !backgroundIsEffectivelyTransparent() && isLowContrastRatio(dotBackgroundContrastRatio());
}

std::optional<QJsonObject> DisplayColor::toJson() const
{
    // Writes every field under the key fromJson reads; the four glow fields go to the writer as
    // optionals.
    ColorJsonWriter writer;
    writer.insert("id"_L1, id);
    writer.insert("name"_L1, name);
    writer.insert("dotR"_L1, dotR);
    writer.insert("dotG"_L1, dotG);
    writer.insert("dotB"_L1, dotB);
    writer.insert("dotA"_L1, dotA);
    writer.insert("bgR"_L1, bgR);
    writer.insert("bgG"_L1, bgG);
    writer.insert("bgB"_L1, bgB);
    writer.insert("bgA"_L1, bgA);
    writer.insert("glowR"_L1, glowR);
    writer.insert("glowG"_L1, glowG);
    writer.insert("glowB"_L1, glowB);
    writer.insert("glowA"_L1, glowA);
    return writer.object();
}

std::optional<DisplayColor> DisplayColor::fromJson(const QJsonValue& json)
{
    ColorJsonReader reader(json);
    auto themeID = reader.string("id"_L1);
    auto themeName = reader.string("name"_L1);
    const ColorComponents dot{reader.number("dotR"_L1), reader.number("dotG"_L1), reader.number("dotB"_L1),
                              reader.number("dotA"_L1)};
    const ColorComponents background{reader.number("bgR"_L1), reader.number("bgG"_L1), reader.number("bgB"_L1),
                                     reader.number("bgA"_L1)};
    // The glow is set after construction because each glow key is read on its own and may be
    // absent.
    DisplayColor color(std::move(themeID), std::move(themeName), dot, background);
    color.glowR = reader.optionalNumber("glowR"_L1);
    color.glowG = reader.optionalNumber("glowG"_L1);
    color.glowB = reader.optionalNumber("glowB"_L1);
    color.glowA = reader.optionalNumber("glowA"_L1);
    // ok() is checked once, after every read, so a single failed read discards the whole theme.
    if (!reader.ok())
        return std::nullopt;
    return color;
}

size_t qHash(const DisplayColor& color, size_t seed)
{
    // Hashes the id, the name and the eight digit and background components, then folds in the
    // glow.
    seed = qHashMulti(seed, color.id, color.name, color.dotR, color.dotG, color.dotB, color.dotA, color.bgR, color.bgG,
                      color.bgB, color.bgA);
    // Each glow component is chained onto the previous seed, so their order counts and an absent
    // one hashes differently from 0.0.
    for (const auto glow : {color.glowR, color.glowG, color.glowB, color.glowA})
        seed = hashOptional(glow, seed);
    return seed;
}
