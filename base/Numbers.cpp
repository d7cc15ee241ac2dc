/*
 * The signed parsers strip a sign, and for literals a base mark, from their own view of the text.
 * They read the remaining digits as an unsigned 64-bit magnitude, and only then check it against
 * the result type and apply the sign.
 */
#include "base/Numbers.h"

#include <array>
#include <charconv>
#include <limits>

namespace Quindle {

namespace {

enum class Sign { Plus, Minus };

Sign take_sign(TextView& text)
{
    auto sign = text.starts_with(u'-') ? Sign::Minus : Sign::Plus;
    if (sign == Sign::Minus || text.starts_with(u'+'))
        text.remove_prefix(1);
    return sign;
}

int take_base(TextView& text)
{
    struct Prefix {
        TextView mark;
        int base;
    };
    constexpr std::array<Prefix, 4> prefixes { { { u"0x", 16 }, { u"0X", 16 }, { u"#", 16 }, { u"0", 8 } } };

    for (auto [mark, base] : prefixes) {
        // A mark that is the whole text does not count, so "0" is read as decimal zero. The longer
        // marks come first, or "0x1F" would match "0" and fail at the x.
        if (text.starts_with(mark) && text != mark) {
            text.remove_prefix(mark.size());
            return base;
        }
    }
    return 10;
}

template<std::signed_integral Integer>
std::optional<Integer> with_sign(Sign sign, std::optional<uint64_t> magnitude)
{
    uint64_t highest = std::numeric_limits<Integer>::max();
    // The negative range reaches one further: as an int32_t, 2147483648 is refused with a plus and
    // allowed with a minus.
    if (!magnitude || *magnitude > (sign == Sign::Minus ? highest + 1 : highest))
        return std::nullopt;
    // Negating while still unsigned wraps instead of overflowing, so that 2147483648 becomes the
    // lowest int32_t.
    return static_cast<Integer>(sign == Sign::Minus ? -*magnitude : *magnitude);
}

}

std::optional<uint64_t> parse_digits(TextView text, int base)
{
    auto digits = to_latin1(text);
    const char* end = digits.data() + digits.size();
    uint64_t number = 0;
    auto [stop, error] = std::from_chars(digits.data(), end, number, base);
    if (error != std::errc {} || stop != end)
        return std::nullopt;
    return number;
}

std::optional<int32_t> parse_int32(TextView text)
{
    auto sign = take_sign(text);
    return with_sign<int32_t>(sign, parse_digits(text));
}

std::optional<int64_t> parse_int64(TextView text)
{
    auto sign = take_sign(text);
    return with_sign<int64_t>(sign, parse_digits(text));
}

std::optional<int32_t> parse_integer_literal(TextView text)
{
    auto sign = take_sign(text);
    auto base = take_base(text);
    return with_sign<int32_t>(sign, parse_digits(text, base));
}

}
