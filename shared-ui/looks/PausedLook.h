// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <functional>

class QPainter;

// How a display shows that its timer is paused: half as opaque and mostly
// grey, on the finished picture so every look fades alike.
namespace PausedLook {

inline constexpr qreal fadedOpacity = 0.5;
inline constexpr qreal keptSaturation = 0.3;

// Moves every pixel towards its grey by 1 - `saturation` and makes it
// `opacity` times as opaque.
void fade(QImage& image, qreal opacity, qreal saturation);

// The finished `image` in the paused look.
void apply(QImage& image);

// Draws `paintContent` into the blank `image`, in the paused look when `paused`.
void paintInto(QImage& image, bool paused, const std::function<void(QPainter&)>& paintContent);

} // namespace PausedLook
