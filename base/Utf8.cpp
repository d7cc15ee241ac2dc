/*
 * Decoding takes one sequence at a time: a first byte beyond ASCII selects a form, which bounds
 * the second byte and fixes the length, and the result tells the caller how many bytes to drop.
 * Encoding moves whole characters off the front of a text until the buffer is full, so a long text
 * can pass through a small buffer in several calls. The two whole-text conversions are built on
 * these steps.
 */
#include "base/Utf8.h"

#include <algorithm>
#include <array>

namespace Quindle {

namespace {

struct ByteRange {
    unsigned char lowest;
    unsigned char highest;

    constexpr bool holds(unsigned char byte) const { return byte >= lowest && byte <= highest; }
};

constexpr ByteRange continuation_bytes { 0x80, 0xBF };

struct SequenceForm {
    ByteRange first;
    ByteRange second;
    size_t length;
};

// Unlike the RFC's table, this one lets ED be followed by A0 to BF: an encoded surrogate is read to its end, so that
// its three bytes give one U+FFFD between them.
constexpr std::array<SequenceForm, 6> sequence_forms { {
    { { 0xC2, 0xDF }, continuation_bytes, 2 },
    { { 0xE0, 0xE0 }, { 0xA0, 0xBF }, 3 },
    { { 0xE1, 0xEF }, continuation_bytes, 3 },
    { { 0xF0, 0xF0 }, { 0x90, 0xBF }, 4 },
    { { 0xF1, 0xF3 }, continuation_bytes, 4 },
    { { 0xF4, 0xF4 }, { 0x80, 0x8F }, 4 },
} };

constexpr size_t encoded_length(char32_t character)
{
    return character < 0x80 ? 1 : character < 0x800 ? 2 : character < first_supplementary_character ? 3 : 4;
}

void encode(char32_t character, std::span<char> sequence)
{
    constexpr std::array<char32_t, 4> first_byte_marks { 0x00, 0xC0, 0xE0, 0xF0 };
    // Fills from the back, six bits at a time, so that what remains belongs in the first byte:
    // U+20AC gives AC, then 82, then E2.
    for (size_t index = sequence.size() - 1; index > 0; --index, character >>= 6)
        sequence[index] = static_cast<char>(0x80 | (character & 0x3F));
    sequence[0] = static_cast<char>(first_byte_marks[sequence.size() - 1] | character);
}

}

std::optional<DecodedSequence> decode_sequence(std::string_view bytes)
{
    if (bytes.empty())
        return std::nullopt;
    auto first = static_cast<unsigned char>(bytes.front());
    if (first < 0x80)
        return DecodedSequence { first, 1 };

    auto form = std::ranges::find_if(sequence_forms, [&](auto& candidate) { return candidate.first.holds(first); });
    if (form == sequence_forms.end())
        return DecodedSequence { replacement_character, 1 };

    // Masks off the bits that mark the length: E2 in a three-byte form leaves 2, which 82 and AC
    // then turn into 0x82 and 0x20AC.
    char32_t character = first & (0x7Fu >> form->length);
    for (size_t index = 1; index < form->length; ++index) {
        if (index == bytes.size())
            return std::nullopt;
        auto byte = static_cast<unsigned char>(bytes[index]);
        // The offending byte is not counted, so it is decoded afresh: E2 28 gives U+FFFD and then
        // "(".
        if (!(index == 1 ? form->second : continuation_bytes).holds(byte))
            return DecodedSequence { replacement_character, index };
        character = character << 6 | (byte & 0x3Fu);
    }
    return DecodedSequence { is_surrogate(character) ? replacement_character : character, form->length };
}

size_t encode_what_fits(TextView& text, std::span<char> buffer)
{
    // Most tokens are ASCII from end to end. Sparing them the general loop shows in the benchmark.
    size_t stored = 0;
    for (auto unit : text.substr(0, buffer.size())) {
        if (unit >= 0x80)
            break;
        buffer[stored++] = static_cast<char>(unit);
    }
    text.remove_prefix(stored);

    while (!text.empty()) {
        auto rest = text;
        auto character = take_character(rest);
        // Only an unpaired surrogate can arrive here, because take_character has joined the pairs.
        if (is_surrogate(character))
            character = U'?';
        auto length = encoded_length(character);
        // Stops before a character that would be cut in two. The text still begins with it,
        // because only the copy was advanced.
        if (length > buffer.size() - stored)
            break;
        encode(character, buffer.subspan(stored, length));
        stored += length;
        text = rest;
    }
    return stored;
}

Text from_utf8(std::string_view bytes)
{
    Text text;
    while (auto sequence = decode_sequence(bytes)) {
        if (sequence->character < first_supplementary_character) {
            text += static_cast<char16_t>(sequence->character);
        } else {
            auto [high, low] = surrogates_of(sequence->character);
            text += { high, low };
        }
        bytes.remove_prefix(sequence->length);
    }
    // Only a sequence cut short by the end leaves bytes behind; together they give one replacement
    // character.
    if (!bytes.empty())
        text += replacement_character;
    return text;
}

std::string to_utf8(TextView text)
{
    // A single unit needs at most three bytes, and a pair needs four for its two units, so one
    // call encodes the whole text.
    constexpr size_t most_bytes_per_unit = 3;
    std::string bytes(text.size() * most_bytes_per_unit, '\0');
    bytes.resize(encode_what_fits(text, bytes));
    return bytes;
}

}
