// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/DigitMapper.h"
#include "DotMatrixKit/views/DotGlyphView.h"
#include "DotMatrixKit/views/DotMatrixPlaceholderView.h"

#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(DotGlyphView, DrawsIntoItsOwnSize)
{
    // The "1" pattern is drawn in a 30 x 100 view with square cells.
    DotGlyphView view({DotGlyph(*DigitMapper::matrix(u"1")), QColor(0, 200, 255), DotShape::Square});
    view.resize(30, 100);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Cells of 10 from y 25; the 1 is lit only in its right column.
    EXPECT_EQ(image.pixelColor(25, 30), QColor(0, 200, 255));
    EXPECT_EQ(qAlpha(image.pixel(5, 30)), 0);

    // An empty pattern draws nothing; the image is cleared first so the earlier frame does not
    // linger.
    view.setInputs({DotGlyph(GlyphPattern()), Qt::red, DotShape::Square});
    image.fill(Qt::transparent);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(qAlpha(image.pixel(25, 30)), 0);
}

TEST(DotMatrixPlaceholderView, BoldMonospacedTwelve)
{
    const DotMatrixPlaceholderView view(QStringLiteral("25:00"));
    EXPECT_EQ(view.text(), "25:00");
    // The text is plain, so markup is not interpreted, in a bold 12-pixel fixed-pitch font.
    EXPECT_EQ(view.textFormat(), Qt::PlainText);
    EXPECT_TRUE(view.font().bold());
    EXPECT_EQ(view.font().pixelSize(), 12);
    EXPECT_TRUE(QFontInfo(view.font()).fixedPitch());
}

} // namespace
