// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/settings/ColorManager.h"

#include "TimerCoreKit/store/SharedDefaultsKeys.h"

#include <QUuid>

#include <functional>

namespace {

namespace Keys = SharedDefaultsKeys;

// The swatch lists are stored as encoded data under these raw names, not through typed key reads
// and writes.
constexpr QLatin1StringView digitSwatchesKey = Keys::customDigitSwatches.name;
constexpr QLatin1StringView backgroundSwatchesKey = Keys::customBackgroundSwatches.name;

// These are copies of the keys' defaults. They are used for migration, for falling back after a
// swatch delete, and for reset.
const QString defaultDigitPreset = Keys::digitPresetID.defaultValue;
const QString defaultBackgroundPreset = Keys::backgroundPresetID.defaultValue;
const QString defaultPalette = Keys::multicolorPaletteID.defaultValue;

// A stored number, or `fallback` when absent or not a number.
double storedComponent(const platform::UserDefaults& defaults, const QString& key, double fallback)
{
    // Only double and integer values count; an integer 1 gives 1.0, and any other stored type
    // gives the fallback.
    const auto value = defaults.object(key);
    if (!value)
        return fallback;
    if (const auto* number = std::get_if<double>(&*value))
        return *number;
    if (const auto* integer = std::get_if<qint64>(&*value))
        return static_cast<double>(*integer);
    return fallback;
}

// Each channel falls back on its own, so a store holding only the red component still gets its
// green, blue and alpha defaults.
QColor storedColor(const platform::UserDefaults& defaults, const Keys::ColorKeys& keys)
{
    return timercore::srgbColor({storedComponent(defaults, keys.r, keys.r.defaultValue),
                                 storedComponent(defaults, keys.g, keys.g.defaultValue),
                                 storedComponent(defaults, keys.b, keys.b.defaultValue),
                                 storedComponent(defaults, keys.a, keys.a.defaultValue)});
}

QColor defaultColor(const Keys::ColorKeys& keys)
{
    return timercore::srgbColor({keys.r.defaultValue, keys.g.defaultValue, keys.b.defaultValue, keys.a.defaultValue});
}

// An invalid colour becomes opaque black, giving 0, 0, 0 and alpha 1. Other colour specs are
// converted to RGB first, so the components are always RGB values from 0 to 1.
ColorComponents componentsOf(const QColor& color)
{
    const QColor rgb = color.isValid() ? color.toRgb() : QColor(Qt::black);
    return {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

// Absent data and data that cannot be decoded both give an empty list; a list that fails to decode
// is never kept in part.
QList<CustomColorSwatch> storedSwatches(const platform::UserDefaults& defaults, QLatin1StringView key)
{
    const auto data = defaults.data(key);
    if (!data)
        return {};
    return CustomColorSwatch::decodeList(*data).value_or(QList<CustomColorSwatch>{});
}

// The background that an older single theme id stood for.
QString olderThemeBackground(const QString& id)
{
    // Any id other than the three named here maps to the dark background.
    if (id == QLatin1String("transparent") || id == QLatin1String("default"))
        return QStringLiteral("transparent");
    if (id == QLatin1String("light"))
        return QStringLiteral("light");
    return QStringLiteral("dark");
}

// An id other than these two is used unchanged as the digit preset id.
QString olderThemeDigits(const QString& id)
{
    if (id == QLatin1String("transparent") || id == QLatin1String("default"))
        return defaultDigitPreset;
    return id;
}

} // namespace

// Holds pointers to this manager's members and callbacks that capture this. A side is built fresh
// for each public call and used only during that call.
struct ColorManager::SwatchSide {
    QList<CustomColorSwatch>* swatches;
    std::optional<QString>* activeID;
    QLatin1StringView key;
    std::function<void(const QColor&)> setColor;
    std::function<void()> makeCustom;
    std::function<bool()> isCustom;
    std::function<void()> fallBack;
};

// Falling back from the digit side chooses the default solid preset.
ColorManager::SwatchSide ColorManager::digitSide()
{
    return {&m_digitSwatches,
            &m_activeDigitSwatchID,
            digitSwatchesKey,
            [this](const QColor& c) { setCustomDotColor(c); },
            [this] { setDigitMode(DigitColorMode::custom()); },
            [this] { return m_digitMode.kind() == DigitColorMode::Kind::Custom; },
            [this] { setDigitMode(DigitColorMode::solidPreset(defaultDigitPreset)); }};
}

ColorManager::SwatchSide ColorManager::backgroundSide()
{
    return {&m_backgroundSwatches,
            &m_activeBackgroundSwatchID,
            backgroundSwatchesKey,
            [this](const QColor& c) { setCustomBackgroundColor(c); },
            [this] { setBackgroundMode(BackgroundMode::custom()); },
            [this] { return m_backgroundMode.kind() == BackgroundMode::Kind::Custom; },
            [this] { setBackgroundMode(BackgroundMode::preset(defaultBackgroundPreset)); }};
}

// Colours, palette and swatches are always read. The older settings are migrated only when the
// store has no digit mode key.
ColorManager::ColorManager(platform::UserDefaults& defaults, QObject* parent)
    : QObject(parent)
    , m_defaults(&defaults)
{
    loadColorsPaletteAndSwatches();
    if (!loadStoredModes())
        migrateOlderSettings();
}

void ColorManager::loadColorsPaletteAndSwatches()
{
    m_customDotColor = storedColor(*m_defaults, Keys::customDot);
    m_customBackgroundColor = storedColor(*m_defaults, Keys::customBackground);
    m_selectedPaletteID = Keys::multicolorPaletteID.read(*m_defaults);
    m_digitSwatches = storedSwatches(*m_defaults, digitSwatchesKey);
    m_backgroundSwatches = storedSwatches(*m_defaults, backgroundSwatchesKey);
}

// Whether a digit mode key exists decides success. Any digit kind other than custom or multicolor,
// including preset, becomes a solid preset with the stored preset id.
bool ColorManager::loadStoredModes()
{
    const auto digitKind = m_defaults->string(Keys::digitMode);
    if (!digitKind)
        return false;
    if (*digitKind == QLatin1String("custom"))
        m_digitMode = DigitColorMode::custom();
    else if (*digitKind == QLatin1String("multicolor"))
        m_digitMode = DigitColorMode::multicolor();
    else
        m_digitMode = DigitColorMode::solidPreset(Keys::digitPresetID.read(*m_defaults));

    // An absent background mode is not equal to custom, so it reads the preset id like a stored
    // preset.
    if (m_defaults->string(Keys::backgroundMode) == QStringLiteral("custom"))
        m_backgroundMode = BackgroundMode::custom();
    else
        m_backgroundMode = BackgroundMode::preset(Keys::backgroundPresetID.read(*m_defaults));
    return true;
}

// The selected colour id wins over the older theme key. Within it, multicolour beats custom for
// the digits, and custom applies to both sides. Only the theme key is removed afterwards.
void ColorManager::migrateOlderSettings()
{
    if (const auto selected = m_defaults->string(Keys::selectedColorID)) {
        const bool wasCustom = m_defaults->boolValue(Keys::isCustomMode);
        if (m_defaults->boolValue(Keys::isMulticolorMode))
            m_digitMode = DigitColorMode::multicolor();
        else if (wasCustom)
            m_digitMode = DigitColorMode::custom();
        else
            m_digitMode = DigitColorMode::solidPreset(olderThemeDigits(*selected));
        m_backgroundMode
            = wasCustom ? BackgroundMode::custom() : BackgroundMode::preset(olderThemeBackground(*selected));
    } else if (const auto theme = Keys::olderTheme.read(*m_defaults)) {
        m_digitMode = DigitColorMode::solidPreset(olderThemeDigits(*theme));
        m_backgroundMode = BackgroundMode::preset(olderThemeBackground(*theme));
        m_defaults->remove(Keys::olderTheme);
    } else {
        // With neither older key, nothing is written and both modes keep their member defaults.
        return;
    }
    // Writing the modes makes loadStoredModes succeed next time, so migration runs only once.
    writeDigitMode();
    writeBackgroundMode();
}

// Listeners are told before the store is written.
void ColorManager::setDigitMode(DigitColorMode mode)
{
    m_digitMode = std::move(mode);
    Q_EMIT changed();
    writeDigitMode();
}

void ColorManager::setBackgroundMode(BackgroundMode mode)
{
    m_backgroundMode = std::move(mode);
    Q_EMIT changed();
    writeBackgroundMode();
}

void ColorManager::setCustomDotColor(const QColor& color)
{
    m_customDotColor = color;
    Q_EMIT changed();
    writeComponents(Keys::customDot, color);
}

void ColorManager::setCustomBackgroundColor(const QColor& color)
{
    m_customBackgroundColor = color;
    Q_EMIT changed();
    writeComponents(Keys::customBackground, color);
}

// Unlike the other setters, this one checks suppression itself.
void ColorManager::setSelectedPaletteID(const QString& id)
{
    m_selectedPaletteID = id;
    Q_EMIT changed();
    if (!m_isSuppressingPersistence)
        Keys::multicolorPaletteID.write(*m_defaults, id);
}

// Active swatch ids are kept in memory only and are never written, so each new ColorManager starts
// with none.
void ColorManager::setActiveCustomDigitSwatchID(std::optional<QString> id)
{
    m_activeDigitSwatchID = std::move(id);
    Q_EMIT changed();
}

void ColorManager::setActiveCustomBackgroundSwatchID(std::optional<QString> id)
{
    m_activeBackgroundSwatchID = std::move(id);
    Q_EMIT changed();
}

// The preset id is written only for a solid preset. In custom or multicolour mode the last stored
// preset id stays in the store.
void ColorManager::writeDigitMode()
{
    if (m_isSuppressingPersistence)
        return;
    switch (m_digitMode.kind()) {
    case DigitColorMode::Kind::Custom:
        m_defaults->setString(Keys::digitMode, QStringLiteral("custom"));
        break;
    case DigitColorMode::Kind::Multicolor:
        m_defaults->setString(Keys::digitMode, QStringLiteral("multicolor"));
        break;
    case DigitColorMode::Kind::SolidPreset:
        m_defaults->setString(Keys::digitMode, QStringLiteral("preset"));
        m_defaults->setString(Keys::digitPresetID, m_digitMode.presetID());
        break;
    }
}

// For a preset background, the same id goes to both the preset key and the selected colour id.
void ColorManager::writeBackgroundMode()
{
    if (m_isSuppressingPersistence)
        return;
    if (m_backgroundMode.kind() == BackgroundMode::Kind::Custom) {
        m_defaults->setString(Keys::backgroundMode, QStringLiteral("custom"));
        // The widget knows no custom background; it reads this id instead.
        m_defaults->setString(Keys::selectedColorID, QStringLiteral("transparent"));
        return;
    }
    m_defaults->setString(Keys::backgroundMode, QStringLiteral("preset"));
    m_defaults->setString(Keys::backgroundPresetID, m_backgroundMode.presetID());
    m_defaults->setString(Keys::selectedColorID, m_backgroundMode.presetID());
}

// Writes four separate components from 0 to 1, with an invalid colour stored as opaque black.
void ColorManager::writeComponents(const SharedDefaultsKeys::ColorKeys& keys, const QColor& color)
{
    if (m_isSuppressingPersistence)
        return;
    const auto c = componentsOf(color);
    keys.r.write(*m_defaults, c.r);
    keys.g.write(*m_defaults, c.g);
    keys.b.write(*m_defaults, c.b);
    keys.a.write(*m_defaults, c.a);
}

// When encoding fails, nothing is written and the previous stored list stays.
void ColorManager::writeSwatches(QLatin1StringView key, const QList<CustomColorSwatch>& swatches)
{
    if (m_isSuppressingPersistence)
        return;
    if (const auto data = CustomColorSwatch::encodeList(swatches))
        m_defaults->setData(key, *data);
}

// The active swatch is cleared before the mode changes.
void ColorManager::selectDigitPreset(const QString& id)
{
    setActiveCustomDigitSwatchID(std::nullopt);
    setDigitMode(DigitColorMode::solidPreset(id));
}

void ColorManager::selectBackgroundPreset(const QString& id)
{
    setActiveCustomBackgroundSwatchID(std::nullopt);
    setBackgroundMode(BackgroundMode::preset(id));
}

void ColorManager::selectMulticolorDigits()
{
    setActiveCustomDigitSwatchID(std::nullopt);
    setDigitMode(DigitColorMode::multicolor());
}

// When there are already maximumSwatches (8) entries, this returns false before changing anything.
// The new id is an uppercase UUID without braces. The list is stored first, then the colour and
// custom mode go through their own setters, which write and emit, and the new swatch becomes
// active last.
bool ColorManager::addSwatch(const SwatchSide& side, const QColor& color)
{
    if (side.swatches->size() >= maximumSwatches)
        return false;
    const auto c = componentsOf(color);
    const CustomColorSwatch swatch{QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), c.r, c.g, c.b, c.a};
    side.swatches->append(swatch);
    Q_EMIT changed();
    writeSwatches(side.key, *side.swatches);
    side.setColor(color);
    side.makeCustom();
    *side.activeID = swatch.id;
    Q_EMIT changed();
    return true;
}

// The swatch list is left alone; only the colour, the mode and the active id change.
void ColorManager::selectSwatch(const SwatchSide& side, const CustomColorSwatch& swatch)
{
    side.setColor(swatch.color());
    side.makeCustom();
    *side.activeID = swatch.id;
    Q_EMIT changed();
}

// An unknown id is ignored. The entry is replaced in place, so its position and id stay and only
// its components change.
void ColorManager::updateSwatch(const SwatchSide& side, const QString& id, const QColor& color)
{
    const auto it = std::find_if(side.swatches->begin(), side.swatches->end(),
                                 [&](const CustomColorSwatch& s) { return s.id == id; });
    if (it == side.swatches->end())
        return;
    const auto c = componentsOf(color);
    *it = {id, c.r, c.g, c.b, c.a};
    Q_EMIT changed();
    writeSwatches(side.key, *side.swatches);
    side.setColor(color);
    side.makeCustom();
    *side.activeID = id;
    Q_EMIT changed();
}

// Nothing happens for an unknown id.
void ColorManager::deleteSwatch(const SwatchSide& side, const QString& id)
{
    const auto it = std::find_if(side.swatches->begin(), side.swatches->end(),
                                 [&](const CustomColorSwatch& s) { return s.id == id; });
    if (it == side.swatches->end())
        return;
    side.swatches->erase(it);
    Q_EMIT changed();
    writeSwatches(side.key, *side.swatches);
    // Clearing the active id when the deleted swatch was active leads into the fallback below.
    if (*side.activeID == id) {
        side.activeID->reset();
        Q_EMIT changed();
    }
    // Custom mode with no active swatch falls back to the default, whichever swatch was deleted.
    if (!*side.activeID && side.isCustom())
        side.fallBack();
}

bool ColorManager::addCustomDigitSwatch(const QColor& color)
{
    return addSwatch(digitSide(), color);
}
bool ColorManager::addCustomBackgroundSwatch(const QColor& color)
{
    return addSwatch(backgroundSide(), color);
}
void ColorManager::selectCustomDigitSwatch(const CustomColorSwatch& swatch)
{
    selectSwatch(digitSide(), swatch);
}
void ColorManager::selectCustomBackgroundSwatch(const CustomColorSwatch& swatch)
{
    selectSwatch(backgroundSide(), swatch);
}
void ColorManager::updateCustomDigitSwatch(const QString& id, const QColor& color)
{
    updateSwatch(digitSide(), id, color);
}
void ColorManager::updateCustomBackgroundSwatch(const QString& id, const QColor& color)
{
    updateSwatch(backgroundSide(), id, color);
}
void ColorManager::deleteCustomDigitSwatch(const QString& id)
{
    deleteSwatch(digitSide(), id);
}
void ColorManager::deleteCustomBackgroundSwatch(const QString& id)
{
    deleteSwatch(backgroundSide(), id);
}

// In multicolour mode the dots stay opaque white with no glow; the palette comes from
// activePalette instead.
DisplayColor ColorManager::resolvedDisplayColor() const
{
    ColorComponents dots{1, 1, 1, 1};
    std::optional<ColorComponents> glow;
    if (m_digitMode.kind() == DigitColorMode::Kind::Custom) {
        dots = componentsOf(m_customDotColor);
    } else if (m_digitMode.kind() == DigitColorMode::Kind::SolidPreset) {
        const auto preset = DisplayColor::color(m_digitMode.presetID());
        dots = componentsOf(timercore::srgbColor({preset.dotR, preset.dotG, preset.dotB, preset.dotA}));
        // A glow is used only when all four glow components are present.
        if (preset.glowR && preset.glowG && preset.glowB && preset.glowA)
            glow = componentsOf(timercore::srgbColor({*preset.glowR, *preset.glowG, *preset.glowB, *preset.glowA}));
    }
    ColorComponents background;
    if (m_backgroundMode.kind() == BackgroundMode::Kind::Custom) {
        background = componentsOf(m_customBackgroundColor);
    } else {
        const auto preset = DisplayColor::color(m_backgroundMode.presetID());
        background = componentsOf(timercore::srgbColor({preset.bgR, preset.bgG, preset.bgB, preset.bgA}));
    }
    return DisplayColor(QStringLiteral("resolved"), QStringLiteral("Resolved"), dots, background, glow);
}

std::optional<MulticolorPalette> ColorManager::activePalette() const
{
    if (m_digitMode.kind() != DigitColorMode::Kind::Multicolor)
        return std::nullopt;
    return MulticolorPalette::palette(m_selectedPaletteID);
}

// loadStoredModes writes the members directly. The old modes are put back and the loaded ones
// applied through the setters, so changed() is emitted. With no stored digit mode, the modes stay
// as they were.
void ColorManager::reload()
{
    const auto digits = m_digitMode;
    const auto background = m_backgroundMode;
    if (loadStoredModes()) {
        const auto loadedDigits = m_digitMode;
        const auto loadedBackground = m_backgroundMode;
        m_digitMode = digits;
        m_backgroundMode = background;
        setDigitMode(loadedDigits);
        setBackgroundMode(loadedBackground);
    }
    setCustomDotColor(storedColor(*m_defaults, Keys::customDot));
    setCustomBackgroundColor(storedColor(*m_defaults, Keys::customBackground));
    setSelectedPaletteID(Keys::multicolorPaletteID.read(*m_defaults));
    // The swatch lists are assigned directly and never written back, whatever the suppression
    // flag.
    m_digitSwatches = storedSwatches(*m_defaults, digitSwatchesKey);
    Q_EMIT changed();
    m_backgroundSwatches = storedSwatches(*m_defaults, backgroundSwatchesKey);
    Q_EMIT changed();
    // Active swatch ids are not stored, so a reload always clears them.
    setActiveCustomDigitSwatchID(std::nullopt);
    setActiveCustomBackgroundSwatchID(std::nullopt);
}

// Every setter here writes unless persistence is suppressed. Both swatch lists end up empty, and
// the empty lists are written too.
void ColorManager::resetToDefaults()
{
    setActiveCustomDigitSwatchID(std::nullopt);
    setActiveCustomBackgroundSwatchID(std::nullopt);
    setDigitMode(DigitColorMode::solidPreset(defaultDigitPreset));
    setBackgroundMode(BackgroundMode::preset(defaultBackgroundPreset));
    setCustomDotColor(defaultColor(Keys::customDot));
    setCustomBackgroundColor(defaultColor(Keys::customBackground));
    setSelectedPaletteID(defaultPalette);
    m_digitSwatches.clear();
    Q_EMIT changed();
    writeSwatches(digitSwatchesKey, m_digitSwatches);
    m_backgroundSwatches.clear();
    Q_EMIT changed();
    writeSwatches(backgroundSwatchesKey, m_backgroundSwatches);
}
