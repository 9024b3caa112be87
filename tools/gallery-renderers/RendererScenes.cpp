// SPDX-License-Identifier: GPL-3.0-or-later
#include "RendererScenes.h"

#include "shared-ui/display/DisplayRendererFactory.h"

#include "PlatformKit/core/SaturatingCast.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Seconds are turned into a Date measured from the reference date. Shots use this to pick the
// moment a look is drawn at.
platform::Date at(double seconds)
{
    return platform::Date::fromSecondsSinceReferenceDate(seconds);
}

// Big enough to judge edges and glow at a glance; the floating size is big already.
constexpr PerScale<qreal> zooms{6, 4, 1.5};

// This colour is passed as the phase tint in the colour sheet.
const QColor workTint(255, 90, 79);

// `now` is the moment the renderer is advanced to before painting. It defaults to second 0.
struct Shot {
    DisplayType type;
    DisplayFrame frame;
    DisplayLookSettings settings = {};
    platform::Date now = at(0);
};

// Every shot starts from 1500 seconds, which reads 25:00, in amber. Callers change only the field
// they are showing.
DisplayFrame sample(DisplayScale scale = DisplayScale::Regular)
{
    DisplayFrame frame;
    frame.time = 1500;
    frame.color = DisplayColor::amber();
    frame.scale = scale;
    return frame;
}

// Drawn the way a host shows it: the scheme's background behind the look.
void paintHosted(QPainter& painter, const DisplayRenderer& renderer, const DisplayFrame& frame,
                 const DisplayLookState& state)
{
    // The background fills the renderer's natural size, with the corner radius the style gives for
    // this scale. The renderer then paints over it, in natural units.
    const QRectF area(QPointF(0, 0), renderer.naturalSize(frame));
    const qreal radius = frame.style.backgroundCornerRadius(frame.scale);
    QPainterPath background;
    background.addRoundedRect(area, radius, radius);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(background, frame.color.backgroundColor());
    renderer.paint(painter, frame, state);
}

// The pixel size is the natural size times the zoom, rounded up, saturated into int and at least 1
// on each side. The device pixel ratio is set to the zoom, so painting in natural units fills the
// image. Example: a natural size of 40×12 at a zoom of 1.5 gives 60×18 pixels.
QImage pictureOf(const DisplayRenderer& renderer, const DisplayFrame& frame, const DisplayLookState& state, qreal zoom)
{
    const QSizeF size = renderer.naturalSize(frame) * zoom;
    QImage image(std::max(1, platform::saturatingCast<int>(std::ceil(size.width()))),
                 std::max(1, platform::saturatingCast<int>(std::ceil(size.height()))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(zoom);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintHosted(painter, renderer, frame, state);
    return image;
}

// A fresh renderer and look state are made for each shot. A single `advance` to `shot.now` sets up
// whatever the look shows at that moment. With no zoom given, the zoom for the frame's scale is
// used.
QImage draw(const Shot& shot, std::optional<qreal> zoom = std::nullopt)
{
    const auto renderer = DisplayRendererFactory::renderer(shot.type, shot.settings);
    DisplayLookState state;
    renderer->advance(state, shot.frame, shot.now);
    return pictureOf(*renderer, shot.frame, state, zoom.value_or(zooms[shot.frame.scale]));
}

// This text names the sheet files. "look" is returned only for a value that matches none of the
// listed cases.
QString slug(DisplayType type)
{
    switch (type) {
    case DisplayType::DotMatrix:
        return u"dot-matrix"_s;
    case DisplayType::SevenSegment:
        return u"seven-segment"_s;
    case DisplayType::FlipClock:
        return u"flip-clock"_s;
    case DisplayType::SmallAndBig:
        return u"small-and-big"_s;
    }
    return u"look"_s;
}

// Every size class is drawn twice, with bloom and without, so each scale fills one pair of cells.
GallerySheet scales(DisplayType type)
{
    GallerySheet sheet(timercore::displayName(type) + u": size classes, bloom on and off (25:00, amber)"_s, 2);
    for (const auto scale : platform::allCases<DisplayScale>()) {
        for (const bool bloom : {true, false}) {
            DisplayFrame frame = sample(scale);
            frame.style.bloomEnabled = bloom;
            sheet.add(sharedui::displayName(scale) + (bloom ? u" / bloom"_s : u" / no bloom"_s), draw({type, frame}));
        }
    }
    return sheet;
}

// Every colon mode is drawn at 1500 seconds. Only Contextual is also drawn at 45 seconds, so it
// fills two cells and the other modes one each. All shots are taken at second 1.
void addColonModes(GallerySheet& sheet, DisplayType type)
{
    for (const auto mode : platform::allCases<ColonMode>()) {
        for (const double time : {1500.0, 45.0}) {
            if (mode != ColonMode::Contextual && time < 60)
                continue;
            DisplayFrame frame = sample();
            frame.time = time;
            frame.style.colonMode = mode;
            // An odd second shows the pulsing colon dimmed.
            sheet.add(u"colon "_s + dotmatrix::displayName(mode) + u" (odd second, "_s + frame.text() + u")"_s,
                      draw({type, frame, {}, at(1)}));
        }
    }
}

// Only the options the type supports are drawn, each as its own run of variations. A type that
// supports none still gets a bloom pair, so its sheet is never empty.
GallerySheet styles(DisplayType type)
{
    GallerySheet sheet(timercore::displayName(type) + u": style options (regular size)"_s, 3);
    for (const auto option : timercore::supportedStyleOptions(type)) {
        switch (option) {
        case DisplayStyleOption::DotWeight:
            for (const auto weight : platform::allCases<DotWeight>()) {
                DisplayFrame frame = sample();
                frame.style.dotWeight = weight;
                sheet.add(u"weight "_s + dotmatrix::displayName(weight), draw({type, frame}));
            }
            break;
        case DisplayStyleOption::DotShape:
            for (const auto shape : platform::allCases<DotShape>()) {
                DisplayFrame frame = sample();
                frame.style.dotShape = shape;
                sheet.add(u"shape "_s + dotmatrix::displayName(shape), draw({type, frame}));
            }
            break;
        case DisplayStyleOption::ShowDimmedOffCells:
            for (const bool dimmed : {false, true}) {
                DisplayFrame frame = sample();
                frame.style.showDimmedOffCells = dimmed;
                sheet.add(dimmed ? u"off cells dimmed"_s : u"off cells hidden"_s, draw({type, frame}));
            }
            break;
        case DisplayStyleOption::ColonMode:
            addColonModes(sheet, type);
            break;
        case DisplayStyleOption::SegmentThickness:
            for (const auto thickness : platform::allCases<SegmentThickness>()) {
                for (const bool bloom : {true, false}) {
                    DisplayFrame frame = sample();
                    frame.style.segmentThickness = thickness;
                    frame.style.bloomEnabled = bloom;
                    // A thickness drawn with bloom gets no suffix. Only the no-bloom copy is
                    // marked.
                    sheet.add(u"thickness "_s + timercore::displayName(thickness) + (bloom ? u""_s : u", no bloom"_s),
                              draw({type, frame}));
                }
            }
            break;
        case DisplayStyleOption::FlipSpeed:
            break; // a speed shows only in motion: see the flip frames
        }
    }
    // This asks for the supported options a second time, just to catch the case where there are
    // none.
    if (timercore::supportedStyleOptions(type).isEmpty()) {
        for (const bool bloom : {true, false}) {
            DisplayFrame frame = sample();
            frame.style.bloomEnabled = bloom;
            sheet.add(bloom ? u"no style options; bloom"_s : u"no style options; no bloom"_s, draw({type, frame}));
        }
    }
    return sheet;
}

GallerySheet colors(DisplayType type)
{
    GallerySheet sheet(timercore::displayName(type) + u": palette, phase tint, schemes and texts (regular size)"_s, 3);
    const auto palette = MulticolorPalette::rainbow();
    // The three values are the tint, the digit scaling and the palette. With no tint, the rainbow
    // palette colours the digits.
    sheet.add(u"palette Rainbow"_s, draw({type, sample(), {std::nullopt, DigitScaling::uniform(), palette}}));
    // This is the same palette, but with a tint given, to show which of the two the renderer uses.
    sheet.add(u"phase tint (wins over the palette)"_s,
              draw({type, sample(), {workTint, DigitScaling::uniform(), palette}}));
    for (const auto& scheme : {DisplayColor::classicBlack(), DisplayColor::greenTerminal(), DisplayColor::vfdCyan(),
                               DisplayColor::transparent()}) {
        DisplayFrame frame = sample();
        frame.color = scheme;
        sheet.add(u"scheme "_s + scheme.name, draw({type, frame}));
    }
    // An override replaces the drawn time text, and an empty string is one of the cases. Without
    // an override the time is formatted: 499 s is 8 min 19 s, which reads 08:19, and 4065 s is 67
    // min 45 s, which reads 67:45.
    const struct {
        QString label;
        std::optional<QString> override;
        double time;
        TimeFormat format;
    } texts[] = {
        {u"check mark"_s, u"\u2713"_s, 0, TimeFormat::Standard},
        {u"minimal 25"_s, std::nullopt, 1500, TimeFormat::Minimal},
        {u"override -5:00"_s, u"-5:00"_s, 0, TimeFormat::Standard},
        {u"08:19"_s, std::nullopt, 499, TimeFormat::Standard},
        {u"67:45"_s, std::nullopt, 4065, TimeFormat::Standard},
        {u"override \"\""_s, u""_s, 0, TimeFormat::Standard},
    };
    for (const auto& text : texts) {
        DisplayFrame frame = sample();
        frame.displayOverride = text.override;
        frame.time = text.time;
        frame.timeFormat = text.format;
        sheet.add(text.label, draw({type, frame}));
    }
    // A blinking frame is drawn at seconds 0 and 1, so the two phases of the blink sit side by
    // side.
    for (const double second : {0.0, 1.0}) {
        DisplayFrame frame = sample();
        frame.blinkDisplay = true;
        sheet.add(u"blinking, second %1"_s.arg(second), draw({type, frame, {}, at(second)}));
    }
    return sheet;
}

// A countdown going from 10:00 to 09:59, caught at steps through the flip of
// its four digit cards.
GallerySheet flipFrames()
{
    // Each flip speed is drawn at two scales, seven frames each.
    GallerySheet sheet(u"Flip Clock: 10:00 to 09:59, frames through the fold"_s, 7);
    constexpr int steps = 7;
    for (const auto speed : platform::allCases<FlipSpeed>()) {
        for (const auto scale : {DisplayScale::Regular, DisplayScale::Floating}) {
            DisplayFrame frame = sample(scale);
            frame.style.flipSpeed = speed;
            frame.time = 600;
            const auto renderer = DisplayRendererFactory::renderer(DisplayType::FlipClock, {});
            DisplayLookState state;
            const platform::Date start = at(100);
            // The renderer first sees 600 at one second before `start`, then 599 at `start`. That
            // change is what starts the flip, and later frames are timed from `start`.
            renderer->advance(state, frame, start - 1);
            frame.time = 599;
            renderer->advance(state, frame, start);
            for (int step = 0; step < steps; ++step) {
                // The steps spread evenly from 0 to the full flip duration. Example: a duration of
                // 0.6 s gives 0, 0.1, 0.2 and so on up to 0.6 s, and the label shows them as
                // milliseconds.
                const double elapsed = timercore::duration(speed) * step / (steps - 1);
                renderer->advance(state, frame, start + elapsed);
                sheet.add(u"%1 %2, %3 ms"_s.arg(timercore::displayName(speed), sharedui::displayName(scale))
                              .arg(qRound(elapsed * 1000)),
                          pictureOf(*renderer, frame, state, scale == DisplayScale::Floating ? 1 : zooms[scale]));
            }
        }
    }
    return sheet;
}

} // namespace

// Each display type gets three sheets: scales, styles and colours. A single flip-frames sheet is
// added after them.
std::vector<NamedSheet> rendererSheets()
{
    std::vector<NamedSheet> sheets;
    for (const auto type : platform::allCases<DisplayType>()) {
        sheets.push_back({slug(type) + u"-scales.png"_s, scales(type)});
        sheets.push_back({slug(type) + u"-styles.png"_s, styles(type)});
        sheets.push_back({slug(type) + u"-colours.png"_s, colors(type)});
    }
    sheets.push_back({u"flip-frames.png"_s, flipFrames()});
    return sheets;
}
