// SPDX-License-Identifier: GPL-3.0-or-later
#include "widget-extension/views/TimerWidgetPainter.h"

#include "widget-extension/views/TimerWidgetLook.h"

#include "shared-ui/controls/SymbolCatalogue.h"
#include "shared-ui/desktopwidget/WidgetDotMatrixPainter.h"
#include "shared-ui/desktopwidget/WidgetThemeLibrary.h"
#include "shared-ui/looks/PausedLook.h"

#include "DotMatrixKit/DotGridLayout.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
namespace G = TimerWidgetGeometry;
namespace Look = TimerWidgetLook;

namespace TimerWidgetPainter {
namespace {

// Text-display sizes in logical pixels, used only by paintText.
constexpr qreal timeFontSize = 48;
constexpr qreal statusFontSize = 11; // the caption size
constexpr qreal textSpacing = 4;

QFont systemFont(qreal pixelSize, QFont::Weight weight)
{
    QFont font;
    // The size is rounded and held at 1 or more, so a text shrunk to a fraction of a pixel still
    // gets a positive pixel size.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    font.setWeight(weight);
    return font;
}

QFont monospacedFont(qreal pixelSize)
{
    QFont font = systemFont(pixelSize, QFont::Medium);
    font.setFamilies({u"DejaVu Sans Mono"_s, u"monospace"_s});
    // The style hint and fixed pitch apply when neither family is installed, so the digits stay
    // equal in width.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

QColor withOpacity(QColor color, qreal opacity)
{
    // The given opacity multiplies any alpha the colour already has: 0.5 on a colour of alpha 0.5
    // gives 0.25.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

// The four-digit frame the dot matrix keeps; the phase row hangs below the
// digits and needs its room too.
QSizeF dotMatrixFrame(const WidgetDotMatrixInputs& inputs)
{
    // Measuring "88:88" with uniform scaling keeps one frame for every shown time. The height then
    // grows to the actual layout's height when the phase row makes it taller.
    QSizeF frame = DotGridLayout(inputs.style).totalSize(u"88:88", DigitScaling::uniform());
    frame.setHeight(std::max(frame.height(), sharedui::layoutWidgetDotMatrix(inputs).size.height()));
    return frame;
}

void paintDotMatrix(QPainter& painter, const TimerWidgetEntry& entry, const TimerWidgetLayout& layout,
                    WidgetRenderingMode renderingMode)
{
    // The transform is set between save and restore, so the controls drawn afterwards keep the
    // widget's own coordinates.
    painter.save();
    painter.setTransform(dotMatrixTransform(entry, layout, renderingMode), true);
    WidgetDotMatrixPainter::paint(painter, Look::dotMatrixInputs(entry, layout.family, renderingMode));
    painter.restore();
}

void paintText(QPainter& painter, const TimerWidgetEntry& entry, const QRectF& area)
{
    const DotTheme theme = WidgetThemeLibrary::resolvedTheme(entry.appearanceSettings);
    const QString time = Look::timeText(entry);
    QFont timeFont = monospacedFont(timeFontSize);
    // Long times (hours, or the minimal format's big numbers) shrink to fit.
    const qreal natural = QFontMetricsF(timeFont).horizontalAdvance(time);
    // Only too-wide text is scaled down, in proportion: a natural width of 240 in an area 180 wide
    // gives a size of 48 × 180 / 240 = 36.
    if (natural > area.width())
        timeFont = monospacedFont(timeFontSize * area.width() / natural);
    const QFont statusFont = systemFont(statusFontSize, QFont::Normal);
    const qreal timeHeight = QFontMetricsF(timeFont).height();
    const qreal statusHeight = QFontMetricsF(statusFont).height();
    // The time and status lines are stacked as one block, which is centred vertically on the area.
    const qreal top = area.center().y() - (timeHeight + textSpacing + statusHeight) / 2;

    painter.setFont(timeFont);
    painter.setPen(theme.dotColor);
    painter.drawText(QRectF(area.left(), top, area.width(), timeHeight), Qt::AlignCenter, time);
    painter.setFont(statusFont);
    painter.setPen(Look::widgetSecondaryColor);
    painter.drawText(QRectF(area.left(), top + timeHeight + textSpacing, area.width(), statusHeight), Qt::AlignCenter,
                     Look::statusText(entry.timerState.mode));
}

void paintTimeContent(QPainter& painter, const TimerWidgetEntry& entry, const TimerWidgetLayout& layout,
                      WidgetRenderingMode renderingMode)
{
    // Any display type other than DotMatrix falls through to the text display.
    if (entry.appearanceSettings.displayType == DisplayType::DotMatrix)
        paintDotMatrix(painter, entry, layout, renderingMode);
    else
        paintText(painter, entry, layout.timeArea);
}

// The paused look needs the finished picture of the time area, so it is drawn
// apart and faded.
void paintPausedTimeArea(QPainter& painter, const TimerWidgetEntry& entry, const TimerWidgetLayout& layout,
                         WidgetRenderingMode renderingMode)
{
    // The ratio is the device pixel ratio times the painter's horizontal scale, each held at 1 or
    // more. A ratio of 2 with a scale of 1.5 gives 3, so a 100×80 time area becomes a 300×240
    // image.
    const qreal ratio = std::max<qreal>(painter.device() ? painter.device()->devicePixelRatioF() : 1.0, 1.0)
        * std::max<qreal>(painter.transform().m11(), 1.0);
    const QRectF area = layout.timeArea;
    QImage picture(
        QSize(static_cast<int>(std::ceil(area.width() * ratio)), static_cast<int>(std::ceil(area.height() * ratio))),
        QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    // The transparent fill leaves the widget background visible wherever the time content draws
    // nothing.
    picture.fill(Qt::transparent);
    {
        // The inner painter is scoped so it has finished with the image before PausedLook::apply
        // changes it.
        QPainter inner(&picture);
        inner.setRenderHint(QPainter::Antialiasing);
        // Layout coordinates are measured from the widget's top left, so shifting by the area's
        // corner puts the area at the image origin.
        inner.translate(-area.topLeft());
        paintTimeContent(inner, entry, layout, renderingMode);
    }
    PausedLook::apply(picture);
    // The image's device pixel ratio makes it cover the time area again in logical pixels.
    painter.drawImage(area.topLeft(), picture);
}

void paintOutline(QPainter& painter, const QRectF& area)
{
    painter.save();
    painter.setPen(QPen(withOpacity(Look::widgetSecondaryColor, 0.5), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the 1-pixel stroke inside the area and on pixel centres.
    painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), G::outlineCornerRadius, G::outlineCornerRadius);
    painter.restore();
}

void paintControl(QPainter& painter, const WidgetControl& control, const DotTheme& theme)
{
    const bool selected = control.selected;
    // A selected control uses the theme's dot colour with a 0.15 fill; any other uses the grey
    // with a 0.1 fill.
    const QColor ink = selected ? theme.dotColor : Look::widgetSecondaryColor;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(ink, selected ? 0.15 : 0.1));
    painter.drawRoundedRect(control.rect, G::controlCornerRadius, G::controlCornerRadius);
    // Only a selected preset button gets the extra inner border, whose radius shrinks by 0.5 to
    // follow the inset.
    if (control.kind == WidgetControl::Kind::PresetButton && selected) {
        painter.setPen(QPen(withOpacity(theme.dotColor, 0.3), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(control.rect.adjusted(0.5, 0.5, -0.5, -0.5), G::controlCornerRadius - 0.5,
                                G::controlCornerRadius - 0.5);
    }
    switch (control.kind) {
    case WidgetControl::Kind::PresetButton:
        painter.setFont(systemFont(14, selected ? QFont::Bold : QFont::DemiBold));
        painter.setPen(ink);
        painter.drawText(control.rect, Qt::AlignCenter, control.label);
        break;
    case WidgetControl::Kind::CustomLink:
        painter.setFont(systemFont(12, QFont::Medium));
        painter.setPen(ink);
        painter.drawText(control.rect, Qt::AlignCenter, control.label);
        break;
    case WidgetControl::Kind::SettingsLink:
        // The settings link draws only the gear, always in grey; its label and selected flag are
        // not used.
        sharedui::paintSymbol(painter, u"gearshape.fill", control.rect, 12, Look::widgetSecondaryColor);
        break;
    }
    painter.restore();
}

} // namespace

QRectF dotMatrixRect(const TimerWidgetEntry& entry, const TimerWidgetLayout& layout, WidgetRenderingMode renderingMode)
{
    const WidgetDotMatrixInputs inputs = Look::dotMatrixInputs(entry, layout.family, renderingMode);
    const QSizeF frame = dotMatrixFrame(inputs);
    const QRectF area = layout.timeArea;
    // The scale is capped at 1, so the display only ever shrinks: a 200×60 frame in a 150×90 area
    // gets 0.75 and is shown at 150×45, centred.
    const qreal scale = std::min({1.0, area.width() / frame.width(), area.height() / frame.height()});
    const QSizeF shown = frame * scale;
    return QRectF(area.center() - QPointF(shown.width() / 2, shown.height() / 2), shown);
}

QTransform dotMatrixTransform(const TimerWidgetEntry& entry, const TimerWidgetLayout& layout,
                              WidgetRenderingMode renderingMode)
{
    const WidgetDotMatrixInputs inputs = Look::dotMatrixInputs(entry, layout.family, renderingMode);
    const QRectF target = dotMatrixRect(entry, layout, renderingMode);
    const QSizeF frame = dotMatrixFrame(inputs);
    const QSizeF natural = sharedui::layoutWidgetDotMatrix(inputs).size;
    // Dividing by the frame width reproduces the scale that dotMatrixRect used, because its target
    // is exactly the frame times that scale.
    const qreal scale = target.width() / frame.width();
    QTransform transform;
    transform.translate(target.left(), target.top());
    transform.scale(scale, scale);
    // Centred in the four-digit frame.
    transform.translate((frame.width() - natural.width()) / 2, (frame.height() - natural.height()) / 2);
    return transform;
}

void paint(QPainter& painter, const TimerWidgetEntry& entry, WidgetFamily family, WidgetRenderingMode renderingMode)
{
    const TimerWidgetLayout layout = layoutTimerWidget(entry, family);
    const DotTheme theme = WidgetThemeLibrary::resolvedTheme(entry.appearanceSettings);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Only full colour draws the rounded background; the accented mode leaves the container
    // transparent.
    if (renderingMode == WidgetRenderingMode::FullColor) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.backgroundColor);
        painter.drawRoundedRect(QRectF(QPointF(0, 0), layout.size), containerCornerRadius, containerCornerRadius);
    }
    // A paused timer's time area goes through the faded offscreen image; every other mode is drawn
    // directly.
    if (entry.timerState.mode == TimerMode::Paused)
        paintPausedTimeArea(painter, entry, layout, renderingMode);
    else
        paintTimeContent(painter, entry, layout, renderingMode);
    // The error outline is drawn after the time content so it stays on top of it.
    if (entry.loadError == WidgetLoadError::TimerStateCorrupted)
        paintOutline(painter, layout.timeArea);
    // The controls are drawn last, above everything else; the small family and count-ups have
    // none.
    for (const WidgetControl& control : layout.quickColumn)
        paintControl(painter, control, theme);
    painter.restore();
}

QImage renderImage(const TimerWidgetEntry& entry, WidgetFamily family, WidgetRenderingMode renderingMode,
                   qreal devicePixelRatio)
{
    const QSizeF size = widgetSize(family);
    // The pixel size is the logical size times the ratio, rounded up: the medium size at 1.5 gives
    // 546×255.
    QImage image(QSize(static_cast<int>(std::ceil(size.width() * devicePixelRatio)),
                       static_cast<int>(std::ceil(size.height() * devicePixelRatio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, entry, family, renderingMode);
    return image;
}

} // namespace TimerWidgetPainter
