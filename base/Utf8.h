// The UTF-8 rules (RFC 3629) in both directions. Neither fails: a malformed run of bytes decodes to U+FFFD, and an
// unpaired surrogate encodes to "?".

#pragma once

#include "base/Text.h"

#include <span>

namespace Quindle {

constexpr char16_t replacement_character = u'\uFFFD';

struct DecodedSequence {
    char32_t character;
    size_t length; // in bytes
};

// Decodes the sequence at the front. Gives nothing when the bytes end before it is complete or known to be malformed.
std::optional<DecodedSequence> decode_sequence(std::string_view bytes);

// Moves whole characters from the front of the text into the buffer while they fit, and gives the bytes stored.
size_t encode_what_fits(TextView& text, std::span<char> buffer);

Text from_utf8(std::string_view);
std::string to_utf8(TextView);

}
