// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/settingswindow/pickers/ColorSchemePreview.h"

#include "shared-ui/controls/ControlPainting.h"
#include "shared-ui/controls/DesignTokens.h"

#include "DotMatrixKit/DotMatrixRules.h"
#include "DotMatrixKit/paint/DotMatrixPainter.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The stroke width of the outline drawn around the preview.
constexpr qreal borderWidth = 0.5;

} // namespace

ColorSchemePreview::ColorSchemePreview(QWidget* parent)
    : QWidget(parent)
{
    // The preview grows sideways but keeps a fixed height.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(previewHeight);
}

// Renders a fixed sample face: the override pins the text to "25:00" and the style, colon, format
// and scaling are constant. Only the theme and the palette follow the arguments, so colour choices
// are compared on the same digits.
DotMatrixInputs ColorSchemePreview::inputs(const DisplayColor& resolved, const QList<QColor>& palette)
{
    DotMatrixInputs inputs;
    inputs.time = 1500;
    inputs.style = DotStyle::defaultStyle();
    inputs.colonMode = ColonMode::Always;
    inputs.theme = DotTheme{resolved.dotColor(), resolved.backgroundColor()};
    inputs.displayOverride = u"25:00"_s;
    inputs.timeFormat = TimeFormat::Standard;
    inputs.showLeadingZero = false;
    inputs.digitScaling = DigitScaling::uniform();
    inputs.backgroundCornerRadius = CornerRadius::md;
    // The matrix paints its own rounded background, so the chosen background colour shows in the
    // preview.
    inputs.drawsOwnBackground = true;
    inputs.showDimmedOffCells = false;
    // The palette is copied in order; an empty palette leaves dotColorPalette empty.
    inputs.dotColorPalette.assign(palette.cbegin(), palette.cend());
    return inputs;
}

void ColorSchemePreview::setColors(const DisplayColor& resolved, const QList<QColor>& palette)
{
    // The inputs are rebuilt in full on every call, then a repaint is queued.
    m_inputs = inputs(resolved, palette);
    update();
}

QRectF ColorSchemePreview::displayRect() const
{
    const QSizeF natural = DotMatrixRules::layout(m_inputs).size;
    // The display keeps its natural size and is centred. If the widget is 300 wide and the display
    // 200, it starts at x = 50; a display taller than the widget gets a negative top, so equal
    // amounts are cropped above and below.
    return QRectF(QPointF((width() - natural.width()) / 2, (height() - natural.height()) / 2), natural);
}

QSize ColorSchemePreview::sizeHint() const
{
    return QSize(qCeil(DotMatrixRules::layout(m_inputs).size.width()), previewHeight);
}

void ColorSchemePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF display = displayRect();
    // The display keeps its own size; the frame's height crops its padding,
    // rounded like the frame.
    QPainterPath clip;
    // The clip is as wide as the display but as tall as the widget, so only the overflowing
    // padding is cut, with md corners.
    clip.addRoundedRect(QRectF(display.left(), 0, display.width(), height()), CornerRadius::md, CornerRadius::md);
    painter.save();
    painter.setClipPath(clip);
    // Translating lets the painter draw the matrix from its own origin, in a default state.
    painter.translate(display.topLeft());
    DotMatrixPainter::paint(painter, m_inputs, DotMatrixState{});
    painter.restore();

    // The border is inset by half its width, so the stroke stays inside the widget and its corners
    // stay concentric with the fill.
    const qreal inset = borderWidth / 2;
    painter.setPen(QPen(sharedui::faded(sharedui::primaryLabelColor(palette()), 0.15), borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), CornerRadius::md - inset,
                            CornerRadius::md - inset);
}
