/*
 * Recodes, compares, trims and splits UTF-16 text, unit by unit except where a surrogate pair must
 * count as one character. Trimming and splitting return views into the caller's text, which must
 * therefore outlive the results.
 */
#include "base/Text.h"

#include <algorithm>

namespace Quindle {

namespace {

constexpr char16_t first_high_surrogate = 0xD800;
constexpr char16_t first_low_surrogate = 0xDC00;

constexpr bool is_low_surrogate(char16_t unit)
{
    return is_surrogate(unit) && unit >= first_low_surrogate;
}

constexpr char16_t lower_case_of(char16_t unit)
{
    // The offset is 32, so À (0xC0) becomes à (0xE0). The multiplication sign lies among the
    // capitals but has no lower case.
    if ((unit >= u'A' && unit <= u'Z') || (unit >= u'À' && unit <= u'Þ' && unit != u'×'))
        return static_cast<char16_t>(unit + (u'a' - u'A'));
    switch (unit) {
    case u'Ÿ':
        return u'ÿ';
    case u'ẞ':
        return u'ß';
    case u'\u212A': // kelvin sign
        return u'k';
    case u'\u212B': // angstrom sign
        return u'å';
    default:
        return unit;
    }
}

}

SurrogatePair surrogates_of(char32_t supplementary_character)
{
    // U+1F600 leaves 0xF600 here; its upper bits, 0x3D, give the high unit D83D and its lower ten,
    // 0x200, the low unit DE00.
    auto bits = supplementary_character - first_supplementary_character;
    return {
        .high = static_cast<char16_t>(first_high_surrogate + (bits >> 10)),
        .low = static_cast<char16_t>(first_low_surrogate + (bits & 0x3FF)),
    };
}

char32_t take_character(TextView& text)
{
    char16_t first = text.front();
    text.remove_prefix(1);
    // A low surrogate in front, or a high one with no low one behind it, comes out alone, and the
    // next unit stays in the text.
    if (!is_surrogate(first) || is_low_surrogate(first) || text.empty() || !is_low_surrogate(text.front()))
        return first;

    char16_t second = text.front();
    text.remove_prefix(1);
    return first_supplementary_character + ((first & 0x3FFu) << 10 | (second & 0x3FFu));
}

Text from_latin1(std::string_view bytes)
{
    Text text(bytes.size(), u'\0');
    // Taking the byte as unsigned keeps 0xE9 at U+00E9; a signed char would widen to U+FFE9.
    std::ranges::transform(bytes, text.begin(), [](unsigned char byte) { return byte; });
    return text;
}

std::string to_latin1(TextView text)
{
    std::string bytes;
    while (!text.empty()) {
        auto character = take_character(text);
        bytes += character <= 0xFF ? static_cast<char>(character) : '?';
    }
    return bytes;
}

Text lower_cased(TextView text)
{
    Text result(text);
    std::ranges::transform(result, result.begin(), lower_case_of);
    return result;
}

bool equal_ignoring_case(TextView one, TextView other)
{
    return std::ranges::equal(one, other, {}, lower_case_of, lower_case_of);
}

TextView trimmed_start(TextView text)
{
    while (!text.empty() && text.front() <= u' ')
        text.remove_prefix(1);
    return text;
}

TextView trimmed_end(TextView text)
{
    while (!text.empty() && text.back() <= u' ')
        text.remove_suffix(1);
    return text;
}

TextView trimmed(TextView text)
{
    return trimmed_start(trimmed_end(text));
}

bool contains(TextView text, char16_t unit)
{
    return text.find(unit) != TextView::npos;
}

Halves split_at_first(TextView text, char16_t separator)
{
    auto position = text.find(separator);
    if (position == TextView::npos)
        return { text, std::nullopt };
    return { text.substr(0, position), text.substr(position + 1) };
}

std::vector<TextView> split(TextView text, char16_t separator)
{
    std::vector<TextView> pieces;
    // Ends when no separator was found, not when the rest is empty: "a::" gives "a" and two empty
    // pieces, and an empty text gives one empty piece.
    for (std::optional rest = text; rest;) {
        auto [piece, after] = split_at_first(*rest, separator);
        pieces.push_back(piece);
        rest = after;
    }
    return pieces;
}

}
