// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/settings/AppSettings.h"

#include "TimerCoreKit/options/DisplayOptions.h"
#include "TimerCoreKit/store/SharedDefaultsKeys.h"

#include <QJsonDocument>

namespace {

namespace Keys = SharedDefaultsKeys;

// The style configuration as compact JSON data. Absent or undecodable, it is
// built from the separate look settings that came before it; what those
// leave out keeps the configuration's own default, so the colon is always on
// where the separate colon setting starts contextual.
struct StyleConfigForm {
    // The starting configuration when no stored JSON can be used; each older separate setting then
    // overrides only its own field.
    DisplayStyleConfig defaultValue = DisplayStyleConfig::defaultConfig();

    // Falls through to the older separate settings on any failure: no stored data, data that is
    // not JSON, JSON that is not an object, or an object that fromJson rejects.
    DisplayStyleConfig read(const platform::UserDefaults& defaults) const
    {
        if (const auto data = defaults.data(Keys::styleConfig)) {
            const auto document = QJsonDocument::fromJson(*data);
            if (document.isObject()) {
                if (const auto config = DisplayStyleConfig::fromJson(document.object()))
                    return *config;
            }
        }
        // Each read gets the config's current field as its fallback, so an absent key keeps the
        // default. For example, if only the dot shape was stored, the weight and colon mode stay
        // as in defaultConfig.
        DisplayStyleConfig config = defaultValue;
        config.dotWeight = Keys::dotWeight.as<DotWeight>().read(defaults, config.dotWeight);
        config.dotShape = Keys::dotShape.as<DotShape>().read(defaults, config.dotShape);
        config.colonMode = Keys::colonMode.as<ColonMode>().read(defaults, config.colonMode);
        return config;
    }

    // Only the combined JSON is written; the older separate keys are left as they are, and read
    // prefers this data once it exists.
    void write(platform::UserDefaults& defaults, const DisplayStyleConfig& config) const
    {
        defaults.setData(Keys::styleConfig, QJsonDocument(config.toJson()).toJson(QJsonDocument::Compact));
    }
};

} // namespace

// Members are built in declaration order, so every StoredSetting exists before the two pointer
// arrays take its address.
AppSettings::AppSettings(platform::UserDefaults& defaults, CompletionSettings* completionSettings,
                         ColorManager* colorManager, QObject* parent)
    : QObject(parent)
    , m_defaults(&defaults)
    , m_displayScale(defaults, Keys::displayScale.as<DisplayScale>(), publisher())
    , m_menuBarDisplayMode(defaults, Keys::menuBarDisplayMode.as<MenuBarDisplayMode>(), publisher())
    , m_dotWeight(defaults, Keys::dotWeight.as<DotWeight>(), publisher())
    , m_colonMode(defaults, Keys::colonMode.as<ColonMode>(), publisher())
    , m_timeFormat(defaults, Keys::timeFormat.as<TimeFormat>(), publisher())
    , m_dotShape(defaults, Keys::dotShape.as<DotShape>(), publisher())
    , m_showLeadingZero(defaults, Keys::showLeadingZero, publisher())
    , m_preventSleepWhileRunning(defaults, Keys::preventSleep, publisher())
    , m_floatingDisplayEnabled(defaults, Keys::floatingDisplayEnabled, publisher())
    , m_globalShortcutsEnabled(defaults, Keys::globalShortcutsEnabled, publisher())
    , m_respectFocusMode(defaults, Keys::respectFocusMode, publisher())
    , m_hasSeenClickHint(defaults, Keys::hasSeenClickHint, publisher())
    , m_displayType(defaults, Keys::displayType, publisher())
    , m_styleConfig(defaults, StyleConfigForm{}, publisher())
    , m_settings{&m_displayScale,
                 &m_menuBarDisplayMode,
                 &m_dotWeight,
                 &m_colonMode,
                 &m_timeFormat,
                 &m_dotShape,
                 &m_showLeadingZero,
                 &m_preventSleepWhileRunning,
                 &m_floatingDisplayEnabled,
                 &m_globalShortcutsEnabled,
                 &m_respectFocusMode,
                 &m_hasSeenClickHint,
                 &m_displayType,
                 &m_styleConfig}
    , m_reloadedSettings{&m_displayType, &m_colonMode, &m_dotShape, &m_styleConfig}
{
    // The time format rule runs last, so a stored format that the stored display type cannot show
    // is overwritten and written back at startup.
    migrateSettingsIfNeeded();
    // One made here is parented to this object, so Qt deletes it with this object; one passed in
    // is not owned here.
    m_completionSettings = completionSettings ? completionSettings : new CompletionSettings(defaults, this);
    m_colorManager = colorManager ? colorManager : new ColorManager(defaults, this);
    applyFixedTimeFormatRule();
}

// Each stored setting gets its own copy of this callback, which emits changed() on this object.
std::function<void()> AppSettings::publisher()
{
    return [this] { Q_EMIT changed(); };
}

// The version only ever rises: a stored 0 becomes 1, and a stored 2 is left alone.
void AppSettings::migrateSettingsIfNeeded()
{
    if (m_defaults->integer(Keys::settingsVersion) < settingsVersion)
        m_defaults->setInteger(Keys::settingsVersion, settingsVersion);
}

// The display type is stored first, so the rule checks the new type; forcing the format then goes
// through setTimeFormat.
void AppSettings::setDisplayType(DisplayType value)
{
    m_displayType.assign(value);
    applyFixedTimeFormatRule();
}

// Calls setTimeFormat even when the format is already Standard, so the value is written again.
void AppSettings::applyFixedTimeFormatRule()
{
    // A look that offers no choice shows minutes and seconds.
    if (!timercore::supportsTimeFormatChoice(displayType()))
        setTimeFormat(TimeFormat::Standard);
}

// Only the X key decides whether a position exists; a missing Y comes from whatever doubleValue
// returns for an absent key.
std::optional<QPointF> AppSettings::loadFloatingPosition() const
{
    if (!m_defaults->object(Keys::floatingDisplayX))
        return std::nullopt;
    return QPointF(m_defaults->doubleValue(Keys::floatingDisplayX), m_defaults->doubleValue(Keys::floatingDisplayY));
}

// Only the four settings in m_reloadedSettings are read again.
void AppSettings::reloadFromDefaults()
{
    // Neither written back nor followed by the fixed time format rule.
    for (auto* setting : m_reloadedSettings)
        setting->reload();

    // The colours are read again with persistence suppressed, so their setters do not write back.
    // The earlier flag is then restored, so a caller that was already suppressing stays
    // suppressed.
    const bool wasSuppressing = m_colorManager->isSuppressingPersistence();
    m_colorManager->setSuppressingPersistence(true);
    m_colorManager->reload();
    m_colorManager->setSuppressingPersistence(wasSuppressing);
}

// Resets in m_settings order and then the sibling stores. The time format rule is not applied
// again here.
void AppSettings::resetToDefaults()
{
    for (auto* setting : m_settings)
        setting->resetToDefault();
    m_completionSettings->resetToDefaults();
    m_colorManager->resetToDefaults();
}
