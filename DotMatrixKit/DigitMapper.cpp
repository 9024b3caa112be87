// SPDX-License-Identifier: GPL-3.0-or-later
#include "DotMatrixKit/DigitMapper.h"

#include <array>

namespace DigitMapper {
namespace {

// Holds every pattern the mapper hands out. It is built once through glyphs(), so the pointers and
// references returned below stay valid until the program exits.
struct Glyphs {
    // Every digit is three columns wide, the one included, so digits keep one pitch.
    std::array<GlyphPattern, 10> digits{
        GlyphPattern::fromRows({"###", "#.#", "#.#", "#.#", "###"}),
        GlyphPattern::fromRows({"..#", "..#", "..#", "..#", "..#"}),
        GlyphPattern::fromRows({"###", "..#", "###", "#..", "###"}),
        GlyphPattern::fromRows({"###", "..#", "###", "..#", "###"}),
        GlyphPattern::fromRows({"#.#", "#.#", "###", "..#", "..#"}),
        GlyphPattern::fromRows({"###", "#..", "###", "..#", "###"}),
        GlyphPattern::fromRows({"###", "#..", "###", "#.#", "###"}),
        GlyphPattern::fromRows({"###", "..#", "..#", "..#", "..#"}),
        GlyphPattern::fromRows({"###", "#.#", "###", "#.#", "###"}),
        GlyphPattern::fromRows({"###", "#.#", "###", "..#", "###"}),
    };
    // One column wide, so a colon takes less horizontal room than a digit; it has five rows like
    // the digits.
    GlyphPattern colon = GlyphPattern::fromRows({".", "#", ".", "#", "."});
    GlyphPattern checkmark = GlyphPattern::fromRows({"..#", "..#", "#.#", "##.", "#.."});
    // A space maps to one column of unlit cells: it still takes width in a layout but lights
    // nothing.
    GlyphPattern blank = GlyphPattern::fromRows({".", ".", ".", ".", "."});
};

const Glyphs& glyphs()
{
    // Built on the first call; C++ runs the initialisation of a function-local static once, even
    // with concurrent callers.
    static const Glyphs table;
    return table;
}

constexpr char16_t checkmarkCharacter = u'\u2713';

} // namespace

const GlyphPattern* matrix(QStringView character)
{
    // Only a single UTF-16 unit can match, so an empty view, a surrogate pair or a digit carrying
    // a combining mark all yield nullptr.
    if (character.size() != 1)
        return nullptr;
    const char16_t unit = character.front().unicode();
    // Example: '7' (0x37) minus '0' (0x30) gives index 7.
    if (unit >= u'0' && unit <= u'9')
        return &glyphs().digits[static_cast<std::size_t>(unit - u'0')];
    switch (unit) {
    case u':':
        return &glyphs().colon;
    case checkmarkCharacter:
        return &glyphs().checkmark;
    case u' ':
        return &glyphs().blank;
    default:
        return nullptr;
    }
}

const GlyphPattern& digit0()
{
    return glyphs().digits[0];
}
const GlyphPattern& digit1()
{
    return glyphs().digits[1];
}
const GlyphPattern& digit2()
{
    return glyphs().digits[2];
}
const GlyphPattern& digit3()
{
    return glyphs().digits[3];
}
const GlyphPattern& digit4()
{
    return glyphs().digits[4];
}
const GlyphPattern& digit5()
{
    return glyphs().digits[5];
}
const GlyphPattern& digit6()
{
    return glyphs().digits[6];
}
const GlyphPattern& digit7()
{
    return glyphs().digits[7];
}
const GlyphPattern& digit8()
{
    return glyphs().digits[8];
}
const GlyphPattern& digit9()
{
    return glyphs().digits[9];
}
const GlyphPattern& colon()
{
    return glyphs().colon;
}
const GlyphPattern& checkmark()
{
    return glyphs().checkmark;
}
const GlyphPattern& blank()
{
    return glyphs().blank;
}

} // namespace DigitMapper
