#include "base/Numbers.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

namespace Quindle {

TEST(Numbers, TheWholeTextMustBeANumberThatFits)
{
    struct Case {
        TextView text;
        std::optional<int32_t> as_int32;
        std::optional<int64_t> as_int64;
        std::optional<int32_t> as_literal;
    };
    const Case cases[] {
        { u"0", 0, 0, 0 },
        { u"+80", 80, 80, 80 },
        { u"-010", -10, -10, -8 },
        { u"08", 8, 8, {} },
        { u"0x1F", {}, {}, 31 },
        { u"-0X10", {}, {}, -16 },
        { u"#ff", {}, {}, 255 },
        { u"2147483647", INT32_MAX, INT32_MAX, INT32_MAX },
        { u"2147483648", {}, 2147483648, {} },
        { u"-2147483648", INT32_MIN, INT32_MIN, INT32_MIN },
        { u"-2147483649", {}, -2147483649, {} },
        { u"9223372036854775807", {}, INT64_MAX, {} },
        { u"-9223372036854775808", {}, INT64_MIN, {} },
    };
    for (auto& row : cases) {
        SCOPED_TRACE(to_utf8(row.text));
        EXPECT_EQ(parse_int32(row.text), row.as_int32);
        EXPECT_EQ(parse_int64(row.text), row.as_int64);
        EXPECT_EQ(parse_integer_literal(row.text), row.as_literal);
    }

    for (TextView text : { u"", u"-", u"+-1", u" 1", u"1 ", u"0x", u"0x-1", u"\u0131", u"9223372036854775808",
             u"18446744073709551617" }) {
        EXPECT_FALSE(parse_int32(text) || parse_int64(text) || parse_integer_literal(text)) << to_utf8(text);
    }
}

}
