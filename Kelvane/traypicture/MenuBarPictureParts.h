// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pieces the tray picture's natural form and square cell both draw.

#include "Kelvane/traypicture/IconFallbackView.h"
#include "Kelvane/traypicture/MenuBarContentView.h"

#include <functional>

namespace MenuBarContentView::parts {

inline constexpr qreal animationCornerRadius = 4;

QImage blankImage(QSizeF points, qreal ratio);
IconFallbackView iconView(const MenuBarContent& content);

QSizeF checkmarkSize(const MenuBarContent& content);
// The lit dots' extent, which a tray cell fills; the layout's padding is
// room a cell does not have.
QRectF checkmarkDotBounds(const MenuBarContent& content);
void paintCheckmark(QPainter& painter, const MenuBarContent& content);

QSizeF animationSize(const MenuBarContent& content);
void paintAnimationFrame(QPainter& painter, const MenuBarContent& content, const QRectF& target, qreal radius);

void paintUpdateDot(QPainter& painter, const QRectF& dot, const QColor& color);

// Draws the picture into the blank `image`: rimmed when it has no background
// of its own, then faded and greyed when paused.
void paintPicture(QImage& image, const MenuBarContent& content, const std::function<void(QPainter&)>& paintContent);

// When a square cell's picture next changes by itself.
std::optional<platform::Date> cellLookChange(const MenuBarContent& content, const MenuBarLookStates& states,
                                             platform::Date now);

} // namespace MenuBarContentView::parts
