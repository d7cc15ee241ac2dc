// Reading numbers from text. The whole text must be the number, and the number must fit; otherwise there is none.

#pragma once

#include "base/Text.h"

#include <cstdint>

namespace Quindle {

constexpr TextView hexadecimal_digits = u"0123456789abcdefABCDEF";

// Digits alone, without a sign.
std::optional<uint64_t> parse_digits(TextView, int base = 10);

// Decimal digits after an optional "+" or "-".
std::optional<int32_t> parse_int32(TextView);
std::optional<int64_t> parse_int64(TextView);

// An optional sign, then hexadecimal after "0x", "0X" or "#", octal after "0", or else decimal.
std::optional<int32_t> parse_integer_literal(TextView);

}
