// Text as the whole program holds it, in UTF-16 code units, and the few operations on it that several folders share.

#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quindle {

using Text = std::u16string;
using TextView = std::u16string_view;

constexpr char32_t first_supplementary_character = 0x10000;

constexpr bool is_surrogate(char32_t code_point)
{
    return code_point >= 0xD800 && code_point <= 0xDFFF;
}

struct SurrogatePair {
    char16_t high;
    char16_t low;
};

SurrogatePair surrogates_of(char32_t supplementary_character);

// Removes the first character of a text that is not empty. An unpaired surrogate comes out as itself.
char32_t take_character(TextView&);

// Each byte becomes the character of the same code.
Text from_latin1(std::string_view);
// A character that ISO-8859-1 lacks becomes "?".
std::string to_latin1(TextView);

// Unicode's rule for every character whose lower case lies in ISO-8859-1, which is all that a peer can send.
Text lower_cased(TextView);
bool equal_ignoring_case(TextView, TextView);

// Trimming removes blanks and control characters: U+0000 to U+0020.
TextView trimmed_start(TextView);
TextView trimmed_end(TextView);
TextView trimmed(TextView);

bool contains(TextView, char16_t);

struct Halves {
    TextView before;               // the whole text when it holds no separator
    std::optional<TextView> after; // absent when it holds no separator
};

Halves split_at_first(TextView, char16_t separator);
// Keeps empty pieces.
std::vector<TextView> split(TextView, char16_t separator);

inline void append(Text& text, TextView more)
{
    text += more;
}

void append(Text& text, std::integral auto number)
{
    text += from_latin1(std::to_string(number));
}

// Joins texts and numbers, the numbers in decimal.
Text concat(const auto&... pieces)
{
    Text text;
    (append(text, pieces), ...);
    return text;
}

}
