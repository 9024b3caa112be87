// SPDX-License-Identifier: GPL-3.0-or-later
#include "Kelvane/settingswindow/pages/appearance/AppearancePreview.h"

#include "shared-ui/controls/ControlPainting.h"
#include "shared-ui/controls/DesignTokens.h"
#include "shared-ui/display/DisplayView.h"

#include <QPainter>
#include <QVBoxLayout>

// The height is fixed and the width grows with the page; the display view fills it edge to edge
// with no margins.
AppearancePreview::AppearancePreview(QWidget* parent)
    : QWidget(parent)
    , m_display(new DisplayView)
{
    setFixedHeight(previewHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_display->setAdaptiveFill(true);
    layout->addWidget(m_display);
}

void AppearancePreview::setDisplay(DisplayType type, const DisplayFrame& frame, const DisplayLookSettings& settings)
{
    // The view is updated first, because paintEvent takes the background colour from the view's
    // frame and must repaint with it.
    m_display->setDisplay(type, frame, settings);
    update();
}

void AppearancePreview::paintEvent(QPaintEvent*)
{
    // The looks leave the background to their host.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only a rounded md-radius fill in the frame's background colour is painted here; the child
    // display view draws on top of it.
    sharedui::paintRoundedRect(painter, rect(), CornerRadius::md, m_display->frame().color.backgroundColor());
}
