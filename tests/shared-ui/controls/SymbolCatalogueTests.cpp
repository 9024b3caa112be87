// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared-ui/controls/SymbolCatalogue.h"

#include <QImage>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Draws the named symbol in black into a cleared 24x24 transparent image and counts every pixel
// with any alpha, so a name that paints nothing returns 0.
int inkedPixels(QStringView name)
{
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        sharedui::paintSymbol(painter, name, QRectF(0, 0, 24, 24), 20, Qt::black);
    }
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return inked;
}

} // namespace

// A name listed twice would leave its second drawing unreachable.
TEST(SymbolCatalogueTest, EveryNameIsListedOnceAndDrawsSomething)
{
    QSet<QString> seen;
    for (const sharedui::Symbol& symbol : sharedui::symbolCatalogue()) {
        const QString name = symbol.name.toString();
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(seen.contains(name));
        seen.insert(name);
        EXPECT_TRUE(sharedui::hasSymbol(name));
        // Over 8 of the 576 pixels must be touched, so a symbol has to draw more than a few stray
        // pixels.
        EXPECT_GT(inkedPixels(name), 8);
    }
}

TEST(SymbolCatalogueTest, AnUnknownNameDrawsNothing)
{
    EXPECT_FALSE(sharedui::hasSymbol(u"no.such.symbol"));
    EXPECT_EQ(inkedPixels(u"no.such.symbol"), 0);
}
