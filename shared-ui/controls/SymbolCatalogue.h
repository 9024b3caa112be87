// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every symbol the program draws, by name, each drawn as strokes and fills so
// it stays crisp at any size and in any colour, on every desktop.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QStringView>

#include <span>

class QPainter;

namespace sharedui {

// Where a symbol goes: centred on `centre`, sized for text of `pixelSize`.
struct SymbolPlace {
    QPointF centre;
    qreal pixelSize;
    QColor color;
};

struct Symbol {
    QStringView name;
    // Draws with antialiasing on and no brush; the painter is restored after.
    void (*paint)(QPainter& painter, const SymbolPlace& place);
};

std::span<const Symbol> symbolCatalogue();
bool hasSymbol(QStringView name);

// Draws the symbol `name` centred in `box` at `pixelSize`. An unknown name
// draws nothing.
void paintSymbol(QPainter& painter, QStringView name, const QRectF& box, qreal pixelSize, const QColor& color);

} // namespace sharedui
