// SPDX-License-Identifier: GPL-3.0-or-later
// The tray picture in the default colours (white digits on nothing) laid on a
// light and a dark panel: its lit pixels, the rim drawn around the digits
// included, must stand out from both.
#include "Kelvane/status/ControllerRig.h"

#include "Kelvane/traypicture/MenuBarContentView.h"
#include "Kelvane/traypicture/TrayContrastEdge.h"
#include "Kelvane/traypicture/TrayInk.h"

#include <QGuiApplication>
#include <QPalette>

#include <QPainter>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

const platform::Date now = platform::Date::fromSecondsSinceReferenceDate(0);

double luminance(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return DisplayColor::relativeLuminance(rgb.redF(), rgb.greenF(), rgb.blueF());
}

double wcagRatio(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The cell as the panel shows it, and which of its pixels the picture covers
// at least half.
struct OnPanel {
    QImage shown;
    std::vector<QPoint> lit;
};

OnPanel laidOn(const QImage& cell, const QColor& panel)
{
    OnPanel result{QImage(cell.size(), QImage::Format_ARGB32), {}};
    result.shown.fill(panel);
    {
        QPainter painter(&result.shown);
        painter.drawImage(0, 0, cell);
    }
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            if (cell.pixelColor(x, y).alpha() >= 128)
                result.lit.emplace_back(x, y);
        }
    }
    return result;
}

// The WCAG contrast ratio of the lit pixels against the panel, taken pixel by
// pixel and averaged over them: the digits that stand out on a dark panel and
// the rim that stands out on a light one both count, as does whatever of the
// picture vanishes into the panel.
double contrast(const QImage& cell, const QColor& panel)
{
    const OnPanel seen = laidOn(cell, panel);
    if (seen.lit.empty())
        return 1;
    const double background = luminance(panel);
    double sum = 0;
    for (const QPoint& p : seen.lit)
        sum += wcagRatio(luminance(seen.shown.pixelColor(p)), background);
    return sum / static_cast<double>(seen.lit.size());
}

struct Look {
    std::string name;
    DisplayType type;
    MenuBarDisplayMode form;
    TimerMode mode;
};

MenuBarContent defaults(const Look& look)
{
    MenuBarContent content; // the default theme, "transparent"
    content.color = DisplayColor::color(u"default");
    content.displayType = look.type;
    content.displayMode = look.form;
    content.mode = look.mode;
    content.duration = 1500;
    content.remaining = look.mode == TimerMode::Completed ? 0 : 754;
    return content;
}

const QColor lightPanel(0xED, 0xED, 0xED);
const QColor darkPanel(0x26, 0x26, 0x26);

const struct {
    const char* name;
    QColor color;
} panels[] = {{"light", lightPanel}, {"dark", darkPanel}};

// Every look counting down.
std::vector<Look> runningLooks()
{
    std::vector<Look> looks;
    for (const DisplayType type : platform::allCases<DisplayType>())
        looks.push_back({platform::rawValue(type).toStdString(), type, MenuBarDisplayMode::Full, TimerMode::Running});
    return looks;
}

TEST(TrayContrastTest, TheDefaultPictureReadsOnLightAndDarkPanelsAtEveryPanelSize)
{
    std::vector<Look> looks = runningLooks();
    looks.insert(looks.end(),
                 {
                     {"dot matrix, idle", DisplayType::DotMatrix, MenuBarDisplayMode::Full, TimerMode::Idle},
                     {"check mark", DisplayType::DotMatrix, MenuBarDisplayMode::Full, TimerMode::Completed},
                     {"compact", DisplayType::DotMatrix, MenuBarDisplayMode::Compact, TimerMode::Running},
                     {"icon only", DisplayType::DotMatrix, MenuBarDisplayMode::IconOnly, TimerMode::Running},
                 });
    for (const Look& look : looks) {
        for (const int pixels : {16, 22, 24, 32, 48}) {
            MenuBarLookStates states;
            const QImage cell = MenuBarContentView::renderCell(defaults(look), pixels, states, now);
            for (const auto& panel : panels) {
                EXPECT_GE(contrast(cell, panel.color), 3.0) << look.name << ", " << pixels << " px, " << panel.name;
            }
        }
    }
}

// Hosts show the pictures the program sends at their own icon size, scaled
// down smoothly: Qt's XEmbed icon, lxqt-panel and Plasma from the nearest
// picture at least that large, xfce4-panel always from the largest (its icons
// are 20 px and more on a panel of the usual height). The rim must survive it.
TEST(TrayContrastTest, TheDefaultPictureReadsAsTheHostsScaleIt)
{
    enum class Pick { Nearest, Largest };
    const struct {
        Pick pick;
        std::vector<int> sizes;
    } hosts[] = {{Pick::Nearest, {16, 20, 22, 24, 32, 48}}, {Pick::Largest, {20, 22, 24, 32, 48}}};
    for (const Look& look : runningLooks()) {
        MenuBarLookStates states;
        const QList<QImage> sent
            = MenuBarContentView::render(defaults(look), platform::StatusItem::Shape::SquareCell, states, now);
        ASSERT_FALSE(sent.isEmpty());
        for (const auto& host : hosts) {
            for (const int pixels : host.sizes) {
                const auto nearest = std::find_if(sent.cbegin(), sent.cend(),
                                                  [&](const QImage& image) { return image.width() >= pixels; });
                const QImage& picked
                    = host.pick == Pick::Largest || nearest == sent.cend() ? sent.constLast() : *nearest;
                const QImage shown = picked.width() <= pixels
                    ? picked
                    : picked.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                for (const auto& panel : panels) {
                    EXPECT_GE(contrast(shown, panel.color), 3.0) << look.name << ", " << pixels << " px from the "
                                                                 << picked.width() << " px picture, " << panel.name;
                }
            }
        }
    }
}

TEST(TrayContrastTest, AThemeWithItsOwnBackgroundIsDrawnAsChosen)
{
    // White digits on an opaque grey: no dark rim, nothing darker than the grey.
    MenuBarContent content = defaults({"", DisplayType::DotMatrix, MenuBarDisplayMode::Full, TimerMode::Running});
    content.color = DisplayColor(QStringLiteral("own"), QStringLiteral("Own"), {1, 1, 1, 1}, {0.5, 0.5, 0.5, 1});
    MenuBarLookStates states;
    const QImage cell = MenuBarContentView::renderCell(content, 44, states, now);
    const double grey = luminance(content.color.backgroundColor());
    int darker = 0;
    for (int y = 0; y < cell.height(); ++y) {
        for (int x = 0; x < cell.width(); ++x) {
            const QColor pixel = cell.pixelColor(x, y);
            if (pixel.alpha() == 255 && luminance(pixel) < grey - 0.01)
                ++darker;
        }
    }
    EXPECT_EQ(darker, 0);
    EXPECT_FALSE(TrayContrastEdge::edgeColor(content).has_value());
}

TEST(TrayContrastTest, TheRimIsTheOppositeShadeOfTheDigits)
{
    const struct {
        QColor lit;
        bool darkRim;
    } cases[] = {
        {Qt::white, true},
        {DisplayColor::amber().dotColor(), true},
        {DisplayColor::greenTerminal().dotColor(), true},
        {Qt::black, false},
        {QColor(0, 0, 160), false},
    };
    for (const auto& c : cases) {
        const QColor rim = TrayContrastEdge::edgeColorAround(c.lit);
        EXPECT_EQ(luminance(rim) < 0.5, c.darkRim) << c.lit.name().toStdString();
    }
}

TEST(TrayContrastTest, OnAPanelOfKnownShadeOnlyDigitsThatWouldVanishGetARim)
{
    using platform::PanelShade;
    const struct {
        QColor dots;
        std::optional<PanelShade> panel;
        std::optional<bool> darkRim;
    } cases[] = {
        {Qt::white, PanelShade::Dark, std::nullopt},
        {DisplayColor::amber().dotColor(), PanelShade::Dark, std::nullopt},
        // A known dark bar lifts dark digits to read on it as they are.
        {Qt::black, PanelShade::Dark, std::nullopt},
        {Qt::black, PanelShade::Light, std::nullopt},
        {Qt::white, PanelShade::Light, true},
        {Qt::white, std::nullopt, true},
        {Qt::black, std::nullopt, false},
    };
    for (const auto& c : cases) {
        MenuBarContent content = defaults({"", DisplayType::DotMatrix, MenuBarDisplayMode::Full, TimerMode::Running});
        content.color = DisplayColor(QStringLiteral("own"), QStringLiteral("Own"),
                                     {c.dots.redF(), c.dots.greenF(), c.dots.blueF(), 1}, {0, 0, 0, 0});
        content.panel = c.panel;
        const std::optional<QColor> rim = TrayContrastEdge::edgeColor(content);
        SCOPED_TRACE(::testing::Message()
                     << c.dots.name().toStdString() << " on " << (c.panel ? static_cast<int>(*c.panel) : -1));
        ASSERT_EQ(rim.has_value(), c.darkRim.has_value());
        if (rim) {
            EXPECT_EQ(luminance(*rim) < 0.5, *c.darkRim);
        }
    }
}

TEST(TrayContrastTest, TheRimLiesUnderTheLitPixelsOnly)
{
    QImage image(9, 9, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixelColor(4, 4, Qt::white);
    image.setPixelColor(0, 0, QColor(255, 255, 255, 20)); // an unlit dot
    TrayContrastEdge::surround(image, 1, QColor(0, 0, 0, 200));
    EXPECT_EQ(image.pixelColor(4, 4), QColor(Qt::white)) << "the digit stays on top";
    // Right of and below the lit pixel, so the gaps between dots to its
    // upper left stay open and a row of dots still reads as dots.
    const struct {
        QPoint at;
        int alpha;
    } pixels[] = {{{5, 4}, 200}, {{4, 5}, 200}, {{3, 4}, 0}, {{4, 3}, 0}, {{5, 5}, 0}, {{6, 4}, 0}};
    for (const auto& p : pixels)
        EXPECT_EQ(image.pixelColor(p.at).alpha(), p.alpha) << p.at.x() << "," << p.at.y();
    EXPECT_EQ(image.pixelColor(1, 0).alpha(), 0) << "no rim around an unlit dot";
}

TEST(TrayContrastTest, AWiderRimCoversAQuarterDiscAndStopsAtThePicturesEdges)
{
    QImage image(9, 9, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixelColor(4, 4, Qt::white);
    image.setPixelColor(8, 1, Qt::white); // at the right edge: nothing wraps to the next row
    TrayContrastEdge::surround(image, 2, QColor(0, 0, 0, 255));
    const struct {
        QPoint at;
        bool rim;
    } pixels[] = {{{5, 4}, true},  {{6, 4}, true},  {{4, 5}, true},  {{4, 6}, true},  {{5, 5}, true},
                  {{6, 5}, false}, {{5, 6}, false}, {{7, 4}, false}, {{4, 7}, false}, {{3, 5}, false},
                  {{8, 2}, true},  {{8, 3}, true},  {{0, 2}, false}, {{1, 2}, false}, {{7, 2}, false}};
    for (const auto& p : pixels)
        EXPECT_EQ(image.pixelColor(p.at).alpha() == 255, p.rim) << p.at.x() << "," << p.at.y();
}

TEST(TrayContrastTest, TheHostsKnownShadeWinsOverThePalette)
{
    using platform::PanelShade;
    const QColor lightGrey(0xfc, 0xfc, 0xfc);
    const QColor darkGrey(0x23, 0x26, 0x27);
    const struct {
        std::optional<PanelShade> panel;
        QColor paletteText;
        QColor ink;
    } cases[] = {
        // GNOME Shell's black bar under a light application palette.
        {PanelShade::Dark, darkGrey, Qt::white},   {PanelShade::Dark, lightGrey, lightGrey},
        {PanelShade::Light, lightGrey, Qt::black}, {PanelShade::Light, darkGrey, darkGrey},
        {std::nullopt, darkGrey, darkGrey},        {std::nullopt, lightGrey, lightGrey},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trayInk(c.panel, c.paletteText), c.ink)
            << (c.panel ? static_cast<int>(*c.panel) : -1) << " " << c.paletteText.name().toStdString();
    }
}

// The icon forms on GNOME Shell's black bar while the application palette is
// light: the digits themselves are light, not only their rim.
TEST(TrayContrastTest, TheIconFormsAreDrawnInTheBarsOwnShade)
{
    const QPalette before = QGuiApplication::palette();
    QPalette lightPalette = before;
    lightPalette.setColor(QPalette::WindowText, QColor(0x23, 0x26, 0x27));
    QGuiApplication::setPalette(lightPalette);
    for (const MenuBarDisplayMode form : {MenuBarDisplayMode::Compact, MenuBarDisplayMode::IconOnly}) {
        for (const bool onGnome : {false, true}) {
            ControllerRig rig;
            rig.settings().setMenuBarDisplayMode(form);
            rig.statusItem->setPanelShade(onGnome ? std::optional(platform::PanelShade::Dark) : std::nullopt);
            Q_EMIT rig.statusItem->shapeChanged();
            ASSERT_FALSE(rig.statusItem->images().isEmpty());
            const QImage picture = rig.statusItem->images().constLast();
            // A lit pixel with nothing lit left of it or above it is a digit's,
            // never the rim's, which lies right of and below the digits.
            const auto lit = [&](int x, int y) {
                return x >= 0 && y >= 0 && picture.pixelColor(x, y).alpha() >= TrayContrastEdge::litAlpha;
            };
            int light = 0;
            int dark = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    if (lit(x, y) && !lit(x - 1, y) && !lit(x, y - 1))
                        ++(TrayContrastEdge::isLight(picture.pixelColor(x, y)) ? light : dark);
                }
            }
            SCOPED_TRACE(::testing::Message() << static_cast<int>(form) << (onGnome ? " on GNOME" : " elsewhere"));
            ASSERT_GT(light + dark, 0);
            // Where a digit's antialiased edge lies over the rim, the two mix.
            if (onGnome)
                EXPECT_GT(light, 3 * dark);
            else
                EXPECT_GT(dark, 3 * light) << "elsewhere the palette still decides";
        }
    }
    QGuiApplication::setPalette(before);
}

} // namespace

// The strip lies on the wallpaper, light, dark or busy: a picture without a
// background of its own lies on a veil of its rim's shade, paused or not; one
// with a background keeps its own.
TEST(TrayContrastTest, TheStripIsVeiledInTheOppositeShadeOfItsInk)
{
    std::vector<Look> looks = runningLooks();
    looks.insert(looks.end(),
                 {
                     {"paused", DisplayType::DotMatrix, MenuBarDisplayMode::Full, TimerMode::Paused},
                     {"compact", DisplayType::DotMatrix, MenuBarDisplayMode::Compact, TimerMode::Running},
                 });
    for (const Look& look : looks) {
        DisplayLookState state;
        const QImage strip = MenuBarContentView::renderNatural(defaults(look), state, now, 1);
        // Beside the digits, in the padding at the middle of the left edge.
        const QColor veil = strip.pixelColor(1, strip.height() / 2);
        EXPECT_GE(veil.alpha(), 128) << look.name;
        EXPECT_LT(luminance(veil), 0.05) << look.name << ": light digits, dark veil";
    }

    MenuBarContent dark = defaults(runningLooks().front());
    dark.color.dotR = dark.color.dotG = dark.color.dotB = 0.1;
    DisplayLookState state;
    const QImage onDark = MenuBarContentView::renderNatural(dark, state, now, 1);
    EXPECT_GT(luminance(onDark.pixelColor(1, onDark.height() / 2)), 0.5) << "dark digits, light veil";

    MenuBarContent ownBackground = defaults(runningLooks().front());
    ownBackground.color = DisplayColor::amber();
    const QImage own = MenuBarContentView::renderNatural(ownBackground, state, now, 1);
    EXPECT_EQ(own.pixelColor(1, own.height() / 2).alpha(), 0) << "a background of its own, no veil";
}

// The mean grey of the picture's lit pixels laid on a black bar, as a
// screenshot of it reads.
double litGreyOnBlack(const QImage& cell)
{
    const OnPanel seen = laidOn(cell, Qt::black);
    if (seen.lit.empty())
        return 0;
    double sum = 0;
    for (const QPoint& p : seen.lit)
        sum += qGray(seen.shown.pixel(p));
    return sum / static_cast<double>(seen.lit.size());
}

// GNOME's bar is black and its clock about 200 grey: the digits on it, at the
// 16 to 22 pixels its tray shows, running or paused, in any look and in the
// default or a chosen colour, read as bright as the bar's own text.
TEST(TrayContrastTest, OnAKnownDarkPanelTheLitDotsAreAsBrightAsTheBarsText)
{
    // Digits on nothing: the lit pixels are the digits'.
    const auto onNothing = [](const DisplayColor& preset) {
        return DisplayColor(QStringLiteral("own"), QStringLiteral("Own"),
                            {preset.dotR, preset.dotG, preset.dotB, preset.dotA}, {0, 0, 0, 0});
    };
    const struct {
        const char* name;
        DisplayColor color;
    } colors[] = {{"default", DisplayColor::color(u"default")},
                  {"amber", onNothing(DisplayColor::amber())},
                  {"blue glow", onNothing(DisplayColor::blueGlow())}};
    for (const DisplayType type : platform::allCases<DisplayType>()) {
        for (const TimerMode mode : {TimerMode::Running, TimerMode::Paused}) {
            for (const auto& color : colors) {
                Look look{platform::rawValue(type).toStdString(), type, MenuBarDisplayMode::Full, mode};
                MenuBarContent content = defaults(look);
                content.color = color.color;
                content.panel = platform::PanelShade::Dark;
                for (const int pixels : {16, 22}) {
                    MenuBarLookStates states;
                    const QImage cell = MenuBarContentView::renderCell(content, pixels, states, now);
                    EXPECT_GE(litGreyOnBlack(cell), 190)
                        << look.name << (mode == TimerMode::Paused ? ", paused, " : ", running, ") << color.name << ", "
                        << pixels << " px";
                }
            }
        }
    }
}

// Only a known dark bar lifts the digits' colour, and only towards white: the
// chosen hue stays.
TEST(TrayContrastTest, AKnownDarkBarLiftsTheLitColourAndKeepsItsHue)
{
    using platform::PanelShade;
    const QColor blue(0x20, 0x40, 0xC0);
    for (const std::optional<PanelShade> panel : {std::optional<PanelShade>(), std::optional(PanelShade::Light)}) {
        EXPECT_EQ(trayLitColor(panel, blue), blue);
    }
    for (const QColor& color : {blue, QColor(Qt::black), DisplayColor::amber().dotColor(), QColor(Qt::white)}) {
        const QColor lifted = trayLitColor(PanelShade::Dark, color);
        EXPECT_GE(qGray(lifted.rgb()), darkPanelLitGrey) << color.name().toStdString();
        if (color.hslSaturation() > 0) {
            EXPECT_NEAR(lifted.hslHue(), color.hslHue(), 2) << color.name().toStdString();
        }
    }
    EXPECT_EQ(trayLitColor(PanelShade::Dark, Qt::white), QColor(Qt::white));
}
