// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/DigitMapper.h"
#include "DotMatrixKit/DotGlyph.h"

#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

namespace {

// Each row is a string in which '#' is a lit cell and '.' an unlit one, listed top to bottom.
struct GlyphCase {
    QString character;
    std::initializer_list<std::string_view> rows;
};

// Digits and the check mark are 3 wide; the colon and space are 1 wide. All are 5 rows tall.
TEST(DigitMapper, MapsEveryKnownCharacterToItsGlyph)
{
    const GlyphCase cases[] = {
        {"0", {"###", "#.#", "#.#", "#.#", "###"}}, {"1", {"..#", "..#", "..#", "..#", "..#"}},
        {"2", {"###", "..#", "###", "#..", "###"}}, {"3", {"###", "..#", "###", "..#", "###"}},
        {"4", {"#.#", "#.#", "###", "..#", "..#"}}, {"5", {"###", "#..", "###", "..#", "###"}},
        {"6", {"###", "#..", "###", "#.#", "###"}}, {"7", {"###", "..#", "..#", "..#", "..#"}},
        {"8", {"###", "#.#", "###", "#.#", "###"}}, {"9", {"###", "#.#", "###", "..#", "###"}},
        {":", {".", "#", ".", "#", "."}},           {"\u2713", {"..#", "..#", "#.#", "##.", "#.."}},
        {" ", {".", ".", ".", ".", "."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character.toStdString());
        // ASSERT stops this case before the pointer is dereferenced when the mapping is missing.
        const auto* glyph = DigitMapper::matrix(c.character);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(*glyph, GlyphPattern::fromRows(c.rows));
    }
}

// The check is pointer equality: matrix must hand back the very objects the named accessors
// return.
TEST(DigitMapper, NamedGlyphsAreTheMappedOnes)
{
    const GlyphPattern* digits[]
        = {&DigitMapper::digit0(), &DigitMapper::digit1(), &DigitMapper::digit2(), &DigitMapper::digit3(),
           &DigitMapper::digit4(), &DigitMapper::digit5(), &DigitMapper::digit6(), &DigitMapper::digit7(),
           &DigitMapper::digit8(), &DigitMapper::digit9()};
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(DigitMapper::matrix(QString::number(d)), digits[d]) << d;
    EXPECT_EQ(DigitMapper::matrix(u":"), &DigitMapper::colon());
    EXPECT_EQ(DigitMapper::matrix(u"\u2713"), &DigitMapper::checkmark());
    EXPECT_EQ(DigitMapper::matrix(u" "), &DigitMapper::blank());
}

// Only exact single characters map. Non-ASCII numerals, a digit with a combining accent, two
// characters and the empty string all give null.
TEST(DigitMapper, OtherCharactersHaveNoGlyph)
{
    for (const QString& character : {QString("A"), QString("-"), QString("\u0663") /* Arabic-Indic three */,
                                     QString("\uff11") /* full-width one */, QString("1\u0301") /* 1 with an accent */,
                                     QString("12"), QString()}) {
        SCOPED_TRACE(character.toStdString());
        EXPECT_EQ(DigitMapper::matrix(character), nullptr);
    }
}

TEST(GlyphPattern, WidthIsTheFirstRowsLength)
{
    EXPECT_EQ(DigitMapper::matrix(u"1")->width(), 3);
    EXPECT_EQ(DigitMapper::colon().width(), 1);
    // A pattern with no rows has width 0.
    EXPECT_EQ(GlyphPattern().width(), 0);
}

// A pattern is plain data from its caller: a ragged one must not be read past
// the end of a short row.
TEST(GlyphPattern, CellsOutsideARowReadAsUnlit)
{
    // In this ragged pattern, row 1 holds one cell, row 2 none, and row 3 does not exist. isLit
    // takes row and then column.
    const GlyphPattern ragged({{true, true, true}, {true}, {}});
    EXPECT_TRUE(ragged.isLit(1, 0));
    EXPECT_FALSE(ragged.isLit(1, 1));
    EXPECT_FALSE(ragged.isLit(2, 0));
    EXPECT_FALSE(ragged.isLit(3, 0));
    EXPECT_FALSE(ragged.isLit(-1, 0));
    EXPECT_FALSE(ragged.isLit(0, -1));
}

TEST(DotGlyph, TakesItsSizeFromThePattern)
{
    const DotGlyph empty{GlyphPattern()};
    EXPECT_EQ(empty.rows(), 0);
    EXPECT_EQ(empty.cols(), 0);

    // r() is compared by its pattern: it matches the same five rows built by hand and differs from
    // the 8.
    EXPECT_EQ(DotGlyph::r().rows(), 5);
    EXPECT_EQ(DotGlyph::r().cols(), 3);
    EXPECT_EQ(DotGlyph::r(), DotGlyph(GlyphPattern::fromRows({"###", "#.#", "###", "##.", "#.#"})));
    EXPECT_NE(DotGlyph::r(), DotGlyph(*DigitMapper::matrix(u"8")));
}

} // namespace
