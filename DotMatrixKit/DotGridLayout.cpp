// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/DotGridLayout.h"

#include "DotMatrixKit/DigitMapper.h"
#include "DotMatrixKit/GlyphPattern.h"
#include "DotMatrixKit/TextCharacters.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// Glyphs are centred on the height of this many rows and row gaps, whatever
// their own height.
constexpr int glyphRows = 5;
constexpr int glyphRowGaps = 4;

// Seven columns wide, unlike the three-column check mark DigitMapper maps. Only checkmarkPositions
// uses it, and it is never scaled.
const GlyphPattern& completionCheckmark()
{
    static const GlyphPattern pattern = GlyphPattern::fromRows({
        "......#",
        ".....#.",
        "#...#..",
        "##.#...",
        ".##....",
    });
    return pattern;
}

constexpr QStringView colonCharacter = u":";

// The scale of the character at an offset: the perspective factor for the
// characters up to and including the first colon, 1 for all the others.
class CharacterScales {
public:
    CharacterScales(const TextCharacters& characters, DigitScaling scaling)
        : m_scaling(scaling)
    {
        // Only the first colon matters. With no colon, every character keeps scale 1.
        const auto colon = std::find(characters.begin(), characters.end(), colonCharacter);
        if (colon != characters.end())
            m_colonOffset = colon - characters.begin();
    }

    qreal at(qsizetype offset) const
    {
        // Example: with perspective scaling, "25:00" has its colon at offset 2, so offsets 0 to 2
        // take minutesScale() and offsets 3 and 4 take 1.
        if (m_scaling.isPerspective() && m_colonOffset && offset <= *m_colonOffset)
            return m_scaling.minutesScale();
        return 1.0;
    }

private:
    DigitScaling m_scaling;
    std::optional<qsizetype> m_colonOffset;
};

} // namespace

std::vector<DotPosition> DotGridLayout::positions(QStringView text, DigitScaling digitScaling) const
{
    const auto characters = dotmatrix::splitCharacters(text);

    // A first pass counts every cell, lit or not, so the result is allocated once. Characters
    // without a glyph add nothing.
    std::size_t cellCount = 0;
    for (const auto character : characters) {
        if (const auto* glyph = DigitMapper::matrix(character))
            cellCount += static_cast<std::size_t>(glyph->rowCount() * glyph->width());
    }

    std::vector<DotPosition> result;
    result.reserve(cellCount);

    const qreal e = m_style.effectiveDotSize();
    const qreal h = m_style.horizontalSpacing();
    const qreal v = m_style.verticalSpacing();
    const qreal p = m_style.gridPadding();
    // Example: with e 3.5 and v 1.4 this is 5 · 3.5 + 4 · 1.4 = 23.1.
    const qreal referenceHeight = glyphRows * e + glyphRowGaps * v;
    const CharacterScales scales(characters, digitScaling);

    // pen is the left edge of the next glyph, starting after the left padding.
    qreal pen = p;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const auto* glyph = DigitMapper::matrix(characters[i]);
        // Characters without a glyph emit no dots and do not advance the pen, but they still count
        // as offsets for the scale lookups.
        if (!glyph)
            continue;
        const qreal scale = scales.at(i);
        const qreal cell = e * scale;
        // Dot and gap scale together, so a scaled glyph is a uniform shrink of the unscaled one.
        const qreal pitchX = cell + h * scale;
        const qreal pitchY = cell + v * scale;
        // Example: with scale 0.5, e 3.5 and v 1.4 the glyph is 8.75 + 2.8 = 11.55 high, so top =
        // p + (23.1 − 11.55) / 2 = p + 5.775.
        const qreal top = p + (referenceHeight - (glyphRows * cell + glyphRowGaps * v * scale)) / 2;
        // Colon dots are flagged so the painter can give them the state's colon opacity.
        const bool isColon = characters[i] == colonCharacter;

        for (int row = 0; row < glyph->rowCount(); ++row) {
            for (int col = 0; col < glyph->width(); ++col) {
                // x and y are dot centres. Unlit cells are emitted too, marked inactive, so the
                // painter can show them dimmed.
                result.push_back({.x = pen + pitchX * col + cell / 2,
                                  .y = top + pitchY * row + cell / 2,
                                  .size = cell,
                                  .isColonDot = isColon,
                                  .isActive = glyph->isLit(row, col),
                                  .row = row,
                                  .col = col});
            }
        }
        // The pitch carries one trailing column gap after the glyph.
        pen += pitchX * glyph->width();
        if (i + 1 < characters.size())
            pen += m_style.characterSpacing() * std::min(scale, scales.at(i + 1));
    }
    return result;
}

std::vector<DotPosition> DotGridLayout::checkmarkPositions(DigitScaling digitScaling) const
{
    const auto& pattern = completionCheckmark();
    const qreal e = m_style.effectiveDotSize();
    const qreal h = m_style.horizontalSpacing();
    const qreal v = m_style.verticalSpacing();
    const qreal p = m_style.gridPadding();
    // The check mark is centred on the width a "00:00" clock would have at the same scaling,
    // padding included.
    const qreal clockWidth = totalSize(u"00:00", digitScaling).width();
    // The pattern's own width counts width − 1 column gaps, with no trailing gap. Example: 7 · 3.5
    // + 6 · 1.4 = 32.9 for the default style.
    const qreal left = (clockWidth - (pattern.width() * e + (pattern.width() - 1) * h)) / 2;

    std::vector<DotPosition> result;
    result.reserve(static_cast<std::size_t>(pattern.rowCount() * pattern.width()));
    for (int row = 0; row < pattern.rowCount(); ++row) {
        for (int col = 0; col < pattern.width(); ++col) {
            // Rows start right at the top padding, with no vertical centring and no scaling.
            result.push_back({.x = left + (e + h) * col + e / 2,
                              .y = p + (e + v) * row + e / 2,
                              .size = e,
                              .isColonDot = false,
                              .isActive = pattern.isLit(row, col),
                              .row = row,
                              .col = col});
        }
    }
    return result;
}

QSizeF DotGridLayout::totalSize(QStringView text, DigitScaling digitScaling) const
{
    return sizeOf(positions(text, digitScaling));
}

QSizeF DotGridLayout::sizeOf(const std::vector<DotPosition>& positions) const
{
    const qreal p = m_style.gridPadding();
    // The height depends only on the style and the reference glyph, never on the text or the
    // scaling.
    const qreal height = 2 * p + glyphRows * m_style.effectiveDotSize() + glyphRowGaps * m_style.verticalSpacing();
    if (positions.empty())
        return {2 * p, height};
    const auto rightEdge = [](const DotPosition& position) { return position.x + position.size / 2; };
    const auto rightmost = std::max_element(positions.begin(), positions.end(),
                                            [&](const auto& a, const auto& b) { return rightEdge(a) < rightEdge(b); });
    // The width is measured from 0 to the rightmost dot edge plus the right padding; the trailing
    // gap the pen carries is not counted.
    return {p + rightEdge(*rightmost), height};
}

int DotGridLayout::paletteSlot(int row, int col, int paletteCount)
{
    // No entries means no valid slot, so 0 is returned instead of dividing by zero.
    if (paletteCount < 1)
        return 0;
    // Unsigned 64-bit products wrap instead of overflowing, whatever the row and column.
    const auto wrapped = [](int value, std::uint64_t factor) {
        // Sign extension comes first, so −1 becomes all ones before the multiply, and the product
        // wraps modulo 2^64.
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(value)) * factor;
    };
    // Clearing the top bit keeps the hash within int64 range, and the modulo gives 0 to
    // paletteCount − 1. Example: row 0, col 1, count 4 gives 19349663 % 4 = 3.
    const std::uint64_t hash = (wrapped(col, 19349663u) ^ wrapped(row, 73856093u)) & 0x7fff'ffff'ffff'ffffu;
    return static_cast<int>(hash % static_cast<std::uint64_t>(paletteCount));
}
