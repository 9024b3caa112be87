// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/settingswindow/pages/AppearancePage.h"

#include "Kelvane/settings/AppSettings.h"
#include "Kelvane/settings/ColorManager.h"
#include "Kelvane/settingswindow/pages/appearance/AppearanceOptions.h"
#include "Kelvane/settingswindow/pages/appearance/AppearancePreview.h"
#include "Kelvane/settingswindow/pickers/ColorSchemePicker.h"

#include "shared-ui/accessibility/AccessibilityHints.h"
#include "shared-ui/accessibility/AccessibilityIdentifiers.h"
#include "shared-ui/accessibility/AccessibilityLabels.h"
#include "shared-ui/controls/Hairline.h"
#include "shared-ui/controls/LivePreviewPanel.h"
#include "shared-ui/controls/SettingsCard.h"
#include "shared-ui/controls/SettingsRow.h"
#include "shared-ui/controls/SettingsSectionHeader.h"
#include "shared-ui/controls/SettingsTheme.h"
#include "shared-ui/controls/SoftSegmentedPicker.h"
#include "shared-ui/controls/TabOrder.h"

#include "PlatformKit/core/RawValueEnum.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
namespace Ids = AccessibilityIdentifiers::Settings;
namespace Labels = AccessibilityLabels::Settings;

namespace {

// The gap between sections; headerSpacing is the smaller gap between a section's header and its
// card.
constexpr int columnSpacing = 16;
constexpr int headerSpacing = 6;
constexpr int columnHorizontalPadding = 12;
constexpr int columnVerticalPadding = 8;
// The length of the style card's open or close animation.
constexpr int styleAnimationMilliseconds = 200;

// Copies every case of E, in the order platform::allCases gives them, into the QList that the
// segmented picker takes.
template <typename E>
QList<E> casesOf()
{
    const auto cases = platform::allCases<E>();
    return QList<E>(cases.begin(), cases.end());
}

// A segmented control over `options`, labelled by `label`, that calls
// `write` with the clicked option. Without a spoken name it is called by its
// row's title.
template <typename E>
SoftSegmentedPicker<E>* segmented(QList<E> options, E selection, QString (*label)(E), std::function<void(E)> write,
                                  const QString& identifier = {}, const QString& spokenName = {})
{
    // The picker's label callback gets a second bool that is ignored here: each option is named by
    // `label` alone.
    auto* control = new SoftSegmentedPicker<E>(std::move(options), selection,
                                               [label](const E& option, bool) { return label(option); });
    // The picker calls `write` only for a user's selection; the refreshers below show stored
    // values through setSelection.
    control->setOnSelect([write = std::move(write)](const E& option) { write(option); });
    // An empty identifier leaves the object name unset rather than setting an empty one.
    if (!identifier.isEmpty())
        control->setObjectName(identifier);
    if (!spokenName.isEmpty())
        control->setAccessibleName(spokenName);
    return control;
}

// QCheckBox::toggled also fires when the box is checked in code, so the matching shows() blocks
// its signals while it displays a stored value.
QCheckBox* toggle(bool checked, std::function<void(bool)> write, const QString& identifier = {})
{
    auto* box = new QCheckBox;
    box->setChecked(checked);
    QObject::connect(box, &QCheckBox::toggled, box, [write = std::move(write)](bool on) { write(on); });
    if (!identifier.isEmpty())
        box->setObjectName(identifier);
    return box;
}

// Shows a stored value in a control without writing it back.
template <typename E>
std::function<void()> shows(SoftSegmentedPicker<E>* control, std::function<E()> read)
{
    // The value is read each time the refresher runs, so the control shows what is stored at that
    // moment, not at construction.
    return [control, read = std::move(read)] { control->setSelection(read()); };
}

std::function<void()> shows(QCheckBox* box, std::function<bool()> read)
{
    return [box, read = std::move(read)] {
        // Without the blocker, toggled would call `write` and store the value again just because
        // it was shown.
        const QSignalBlocker quiet(box);
        box->setChecked(read());
    };
}

} // namespace

// The page stacks a fixed live preview, a hairline and a scrolling column of sections. Settings
// changes run refresh, which may rebuild the style card; colour changes only redraw the preview.
// The refresh at the end builds the first style card and shows every stored value.
AppearancePage::AppearancePage(AppSettings& settings, ColorManager& colorManager, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_colors(colorManager)
    , m_preview(new AppearancePreview)
    , m_scrollArea(new QScrollArea)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(new LivePreviewPanel(m_preview));
    stack->addWidget(new Hairline(&SettingsTheme::rowDivider));

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(columnHorizontalPadding, columnVerticalPadding, columnHorizontalPadding,
                               columnVerticalPadding);
    column->setSpacing(columnSpacing);
    column->setAlignment(Qt::AlignTop);
    column->addWidget(buildDisplaySection());
    // The style section starts with only its header; rebuildStyleCard adds and replaces the card
    // under it.
    m_styleSection = new QWidget;
    auto* styleColumn = new QVBoxLayout(m_styleSection);
    styleColumn->setContentsMargins(0, 0, 0, 0);
    styleColumn->setSpacing(headerSpacing);
    styleColumn->addWidget(new SettingsSectionHeader(u"Display Style"_s));
    column->addWidget(m_styleSection);
    column->addWidget(buildMenuBarSection());
    column->addWidget(buildTimeSection());

    auto* colorSection = new QWidget;
    auto* colorColumn = new QVBoxLayout(colorSection);
    colorColumn->setContentsMargins(0, 0, 0, 0);
    colorColumn->setSpacing(headerSpacing);
    colorColumn->addWidget(new SettingsSectionHeader(u"Color"_s));
    // The colour picker is handed the colour manager, not the settings, and the page does not
    // refresh it from settings changes.
    m_picker = new ColorSchemePicker(m_colors);
    m_picker->setObjectName(Ids::themeChangeButton);
    m_picker->setAccessibleName(u"Color"_s);
    m_picker->setAccessibleDescription(AccessibilityHints::Settings::themeChangeButton);
    colorColumn->addWidget(m_picker);
    column->addWidget(colorSection);

    m_scrollArea->setWidget(content);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // Tab goes from control to control; the area scrolls to the one focused.
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Stretch 1 gives the scroll area all the height the preview and hairline leave over.
    stack->addWidget(m_scrollArea, 1);

    // The two connections differ on purpose: only settings changes can change which style rows
    // exist.
    connect(&m_settings, &AppSettings::changed, this, &AppearancePage::refresh);
    connect(&m_colors, &ColorManager::changed, this, &AppearancePage::refreshPreview);
    refresh();
}

// A titled group: the header above the card, headerSpacing apart, with no margins of its own.
QWidget* AppearancePage::section(const QString& title, SettingsCard* card)
{
    auto* group = new QWidget;
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(headerSpacing);
    layout->addWidget(new SettingsSectionHeader(title));
    layout->addWidget(card);
    return group;
}

QWidget* AppearancePage::buildDisplaySection()
{
    auto* card = new SettingsCard;
    // Bloom lives in the style configuration but sits in the fixed Display card, so its refresher
    // goes to m_refreshers, which is kept for the page's lifetime, not to the style refreshers
    // cleared on each rebuild.
    auto* bloom = toggle(m_settings.styleConfig().bloomEnabled, styleFieldWriter(&DisplayStyleConfig::bloomEnabled));
    m_refreshers.append(shows(bloom, [this] { return m_settings.styleConfig().bloomEnabled; }));
    card->addContent(new SettingsRow(u"Bloom"_s, u"Soft glow around lit dots"_s, true, bloom));

    // Changing the display type makes refresh rebuild the style card with animation and may hide
    // the Time section.
    auto* type = segmented<DisplayType>(
        casesOf<DisplayType>(), m_settings.displayType(), &timercore::displayName,
        [this](DisplayType value) { m_settings.setDisplayType(value); }, Ids::displayTypePicker,
        Labels::displayTypePicker);
    m_refreshers.append(shows<DisplayType>(type, [this] { return m_settings.displayType(); }));
    card->addContent(new SettingsRow(u"Display Type"_s, std::nullopt, false, type));
    return section(u"Display"_s, card);
}

QWidget* AppearancePage::buildMenuBarSection()
{
    auto* card = new SettingsCard;
    auto* mode = segmented<MenuBarDisplayMode>(
        casesOf<MenuBarDisplayMode>(), m_settings.menuBarDisplayMode(), &AppearanceOptions::label,
        [this](MenuBarDisplayMode value) { m_settings.setMenuBarDisplayMode(value); });
    m_refreshers.append(shows<MenuBarDisplayMode>(mode, [this] { return m_settings.menuBarDisplayMode(); }));
    card->addContent(new SettingsRow(u"Display"_s, std::nullopt, true, mode));

    auto* scale = segmented<DisplayScale>(
        AppearanceOptions::menuBarScales(), m_settings.displayScale(), &sharedui::displayName,
        [this](DisplayScale value) { m_settings.setDisplayScale(value); }, Ids::displayScalePicker,
        Labels::displayScalePicker);
    // The scale refresher also enables the control and dims it by the menu bar mode. It is stored
    // as a lambda so all three steps happen together on every refresh.
    m_scaleControl = scale;
    m_refreshers.append([this, scale] {
        scale->setSelection(m_settings.displayScale());
        const MenuBarDisplayMode current = m_settings.menuBarDisplayMode();
        scale->setEnabled(AppearanceOptions::isScaleEnabled(current));
        // Only a dimmed control wears the effect: at full opacity it would
        // only cost an offscreen pass.
        const qreal opacity = AppearanceOptions::scaleOpacity(current);
        // An existing opacity effect is reused rather than replaced. Setting a null effect removes
        // the current one, and Qt deletes the effect it drops.
        if (opacity < 1) {
            auto* dimming = qobject_cast<QGraphicsOpacityEffect*>(scale->graphicsEffect());
            if (!dimming) {
                dimming = new QGraphicsOpacityEffect;
                scale->setGraphicsEffect(dimming);
            }
            dimming->setOpacity(opacity);
        } else {
            scale->setGraphicsEffect(nullptr);
        }
    });
    card->addContent(new SettingsRow(u"Scale"_s, u"Only applies in Full display mode"_s, false, scale));
    return section(u"Menu Bar"_s, card);
}

QWidget* AppearancePage::buildTimeSection()
{
    auto* card = new SettingsCard;
    auto* format = segmented<TimeFormat>(
        casesOf<TimeFormat>(), m_settings.timeFormat(), &AppearanceOptions::label,
        [this](TimeFormat value) { m_settings.setTimeFormat(value); }, Ids::timeFormatPicker);
    m_refreshers.append(shows<TimeFormat>(format, [this] { return m_settings.timeFormat(); }));
    card->addContent(new SettingsRow(u"Format"_s, std::nullopt, true, format));

    auto* leadingZero = toggle(
        m_settings.showLeadingZero(), [this](bool on) { m_settings.setShowLeadingZero(on); },
        Ids::showLeadingZeroToggle);
    m_refreshers.append(shows(leadingZero, [this] { return m_settings.showLeadingZero(); }));
    card->addContent(new SettingsRow(u"Leading Zero"_s, u"e.g. 05:00 instead of 5:00"_s, false, leadingZero));
    m_timeSection = section(u"Time"_s, card);
    return m_timeSection;
}

// The configuration is read at call time, not at construction, so other style fields changed in
// between are kept. For example, writing a new dotShape copies the current configuration, changes
// only dotShape and stores the whole configuration.
template <typename T>
std::function<void(T)> AppearancePage::styleFieldWriter(T DisplayStyleConfig::*field)
{
    // A style field is written as the whole configuration with that field changed.
    return [this, field](T value) {
        DisplayStyleConfig config = m_settings.styleConfig();
        config.*field = value;
        m_settings.setStyleConfig(config);
    };
}

// Its refresher goes into m_styleRefreshers, which is cleared together with the card holding the
// picker.
template <typename E>
QWidget* AppearancePage::stylePicker(E DisplayStyleConfig::*field, const QString& identifier, const QString& spokenName)
{
    // The style options' names come from both kits.
    using dotmatrix::displayName;
    using timercore::displayName;
    // The overload of displayName that takes E is chosen through the two using-declarations,
    // because segmented wants a QString(*)(E).
    auto* picker = segmented<E>(casesOf<E>(), m_settings.styleConfig().*field, &displayName, styleFieldWriter(field),
                                identifier, spokenName);
    m_styleRefreshers.append(shows<E>(picker, [this, field] { return m_settings.styleConfig().*field; }));
    return picker;
}

// Builds one row of the style card: the two-state option is a checkbox, and the others are
// segmented pickers over that field's cases. Only DotWeight and ColonMode get a spoken name; the
// rest are named by their row title. The row's object name is the option's raw value.
SettingsRow* AppearancePage::styleOptionRow(const AppearanceOptions::StyleRow& row)
{
    QWidget* control = nullptr;
    switch (row.option) {
    case DisplayStyleOption::DotWeight:
        control = stylePicker(&DisplayStyleConfig::dotWeight, row.identifier, Labels::dotWeightPicker);
        break;
    case DisplayStyleOption::DotShape:
        control = stylePicker(&DisplayStyleConfig::dotShape, row.identifier);
        break;
    case DisplayStyleOption::ShowDimmedOffCells: {
        auto* box = toggle(m_settings.styleConfig().showDimmedOffCells,
                           styleFieldWriter(&DisplayStyleConfig::showDimmedOffCells));
        m_styleRefreshers.append(shows(box, [this] { return m_settings.styleConfig().showDimmedOffCells; }));
        control = box;
        break;
    }
    case DisplayStyleOption::ColonMode:
        control = stylePicker(&DisplayStyleConfig::colonMode, row.identifier, Labels::colonModePicker);
        break;
    case DisplayStyleOption::SegmentThickness:
        control = stylePicker(&DisplayStyleConfig::segmentThickness, row.identifier);
        break;
    case DisplayStyleOption::FlipSpeed:
        control = stylePicker(&DisplayStyleConfig::flipSpeed, row.identifier);
        break;
    }
    auto* settingsRow = new SettingsRow(row.title, row.subtitle, row.showsDivider, control);
    settingsRow->setObjectName(platform::rawValue(row.option));
    return settingsRow;
}

void AppearancePage::rebuildStyleCard(bool animated)
{
    // The height is zero when there is no card or the section is hidden, so the new card then
    // grows from nothing.
    const int heightBefore = m_styleCard && m_styleSection->isVisible() ? m_styleCard->height() : 0;
    // The click that led here may come from a control of the old card.
    if (m_styleCard) {
        m_styleCard->hide();
        // The old card is hidden and its deletion deferred, because the click that led here may
        // come from one of its controls (see the comment above).
        m_styleCard->deleteLater();
        m_styleCard = nullptr;
    }
    // The old refreshers point at the old card's controls; refresh would otherwise reach widgets
    // that are about to be deleted.
    m_styleRefreshers.clear();
    // Which rows exist depends on the display type and colon mode, the same pair refresh compares
    // to decide whether to rebuild.
    const auto rows = AppearanceOptions::styleRows(m_settings.displayType(), m_settings.styleConfig().colonMode);
    // With no rows, the whole section, header included, is hidden and no card is made.
    m_styleSection->setVisible(!rows.isEmpty());
    if (rows.isEmpty())
        return;
    m_styleCard = new SettingsCard;
    for (const auto& row : rows)
        m_styleCard->addContent(styleOptionRow(row));
    m_styleSection->layout()->addWidget(m_styleCard);
    // The new rows are the last to arrive; Tab takes them where they stand.
    sharedui::followTreeOrderWithTab(this);
    // Only a visible page animates; a hidden one simply shows the new card at full height later.
    if (animated && isVisible())
        growStyleCard(heightBefore);
}

// Animates maximumHeight from the old height to the new card's preferred height. For example,
// going from 120 to 200 opens it over 200 ms; a shorter new card closes in instead.
void AppearancePage::growStyleCard(int fromHeight)
{
    // The new rows open up (or close in) from the old card's height.
    auto* growth = new QPropertyAnimation(m_styleCard, "maximumHeight", m_styleCard);
    // The animation is parented to the card, so rebuilding again during it deletes the animation
    // along with the card.
    growth->setDuration(styleAnimationMilliseconds);
    growth->setEasingCurve(QEasingCurve::InOutQuad);
    growth->setStartValue(fromHeight);
    growth->setEndValue(m_styleCard->sizeHint().height());
    // When the animation finishes, the height cap is lifted so the card can resize freely
    // afterwards.
    connect(growth, &QPropertyAnimation::finished, m_styleCard,
            [card = m_styleCard] { card->setMaximumHeight(QWIDGETSIZE_MAX); });
    // DeleteWhenStopped frees the animation once it ends.
    growth->start(QAbstractAnimation::DeleteWhenStopped);
}

QList<SettingsRow*> AppearancePage::styleRows() const
{
    // findChildren searches the whole card, nested widgets included. It gives an empty list while
    // there is no style card.
    return m_styleCard ? m_styleCard->findChildren<SettingsRow*>() : QList<SettingsRow*>{};
}

// The card is rebuilt only when the display type or colon mode differs from what is shown. It
// animates only when the type changed, so a colon mode change or the first build swaps the card at
// once. The rebuild comes before the refreshers run, so the style refreshers belong to the new
// card's controls.
void AppearancePage::refresh()
{
    const std::pair shown{m_settings.displayType(), m_settings.styleConfig().colonMode};
    if (m_shownStyle != shown) {
        const bool typeChanged = m_shownStyle && m_shownStyle->first != shown.first;
        m_shownStyle = shown;
        rebuildStyleCard(typeChanged);
    }
    for (const auto& refresher : std::as_const(m_refreshers))
        refresher();
    for (const auto& refresher : std::as_const(m_styleRefreshers))
        refresher();
    // The Time section's visibility is recomputed from the display type on every refresh.
    m_timeSection->setVisible(AppearanceOptions::showsTimeSection(m_settings.displayType()));
    refreshPreview();
}

// Builds a fixed, stopped, non-blinking sample frame showing "25:00" at regular scale. Only its
// colour, palette, style, time format and leading-zero choice come from the stored settings and
// the colour manager.
void AppearancePage::refreshPreview()
{
    DisplayFrame frame;
    frame.time = 1500;
    frame.color = m_colors.resolvedDisplayColor();
    frame.style = m_settings.styleConfig();
    frame.scale = DisplayScale::Regular;
    frame.isRunning = false;
    frame.blinkDisplay = false;
    frame.displayOverride = u"25:00"_s;
    frame.timeFormat = m_settings.timeFormat();
    frame.showLeadingZero = m_settings.showLeadingZero();
    DisplayLookSettings look;
    look.palette = m_colors.activePalette();
    m_preview->setDisplay(m_settings.displayType(), frame, look);
}
