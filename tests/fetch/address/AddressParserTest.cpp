#include "fetch/address/AddressParser.h"
#include "tests/support/Outcome.h"

#include <gtest/gtest.h>

namespace Quindle {

TEST(AddressParser, TakesAnAddressApart)
{
    // User information, host, port, file and fragment.
    const std::pair<TextView, std::string> cases[] {
        { u" \tURL:HTTP://Host/a/../b c?q?r#f#g\n", "Host|-|/a/../b c?q?r|f#g" },
        { u"http://user:secret@h:+8080", "user:secret@h|8080||-" },
        { u"http://h?q/r", "h|-|?q/r|-" },
        { u"http://h#f?q", "h|-||f?q" },
        { u"http://h:/", "h|-|/|-" },
        { u"http://h:-1/", "h|-|/|-" },
        { u"http://h:2147483647/", "h|2147483647|/|-" },
        { u"http://[::1]:81/", "[::1]|81|/|-" },
        { u"http://[fe80::1%lo]:/", "[fe80::1%lo]|-|/|-" },
        { u"http://a@b@c:x/", "|-|/|-" },
        { u"http:////h/p", "|-|////h/p|-" },
        { u"http:p", "|-|p|-" },
        { u"file:///etc/passwd", "|-|/etc/passwd|-" },
        { u" a/b:c ", "MalformedAddressFailure: no protocol:  a/b:c " },
        { u"http://h:x/", "MalformedAddressFailure: For input string: \"x\"" },
        { u"http://h:1:2/", "MalformedAddressFailure: For input string: \"1:2\"" },
        { u"http://h:2147483648/", "MalformedAddressFailure: For input string: \"2147483648\"" },
        { u"http://h:-5/", "MalformedAddressFailure: Invalid port number :-5" },
        { u"http://u@[::1/", "MalformedAddressFailure: Invalid authority field: u@[::1" },
        { u"http://[1]/", "MalformedAddressFailure: Invalid authority field: [1]" },
        { u"http://[::1]x/", "MalformedAddressFailure: Invalid authority field: [::1]x" },
        { u"http://[1.2.3.4]:80/", "MalformedAddressFailure: Invalid host: [1.2.3.4]" },
    };
    for (auto& row : cases) {
        auto elements = [&] {
            auto address = parse_address(row.first);
            auto user = address.user_information ? *address.user_information + u"@" : u"";
            return to_utf8(concat(user, address.host, u"|", address.port ? concat(*address.port) : u"-", u"|",
                address.file(), u"|", address.fragment.value_or(u"-")));
        };
        EXPECT_EQ(outcome_of(elements), row.second) << to_utf8(row.first);
    }
}

TEST(AddressParser, ResolvesAgainstABase)
{
    constexpr TextView page = u"http://u@h:81/a/b/c?q#f";
    struct Case {
        TextView base;
        TextView text;
        std::string expected;
    };
    const Case cases[] {
        { page, u"x", "http://u@h:81/a/b/x" },
        { page, u"./x/.?r", "http://u@h:81/a/b/x/?r" },
        { page, u"../x", "http://u@h:81/a/x" },
        { page, u"../../../x", "http://u@h:81/../x" },
        { page, u"..", "http://u@h:81/a/" },
        { page, u"/x/../y", "http://u@h:81/x/../y" },
        { page, u"?r", "http://u@h:81/a/b/?r" },
        { page, u" ", "http://u@h:81/a/b/c?q#f" },
        { page, u"#g:h", "http://u@h:81/a/b/c?q#g:h" },
        { page, u"//other", "http://other" },
        { page, u"//other:82/x?r", "http://other:82/x?r" },
        { page, u"HTTP:x", "http://u@h:81/a/b/x" },
        { page, u"1a:x", "http://u@h:81/a/b/1a:x" },
        { page, u"a b:x", "http://u@h:81/a/b/a b:x" },
        { u"http://h", u"x/../y", "http://h/x/../y" },
        { u"http://h", u"http:x", "http:x" },
    };
    for (auto& row : cases) {
        auto base = parse_address(row.base);
        auto target = parse_address(row.text, &base);
        EXPECT_EQ(to_utf8(target.text_form()), row.expected) << to_utf8(row.text);
        // The text form shows the authority as it was written, not the port that is connected to.
        EXPECT_EQ(target.port, parse_address(from_utf8(row.expected)).port) << to_utf8(row.text);
    }
}

TEST(AddressParser, AnyOtherSchemeIsAFatalError)
{
    for (std::string scheme : { "ftp", "c", "a+b-1.é" }) {
        auto outcome = outcome_of([&] { parse_address(from_utf8(scheme + ":x")); });
        EXPECT_TRUE(outcome.starts_with("UnsupportedSchemeError: Accessing an URL protocol that was not enabled. "
                                        "The URL protocol "
            + scheme + " is not tested and might not work as expected. It can be enabled by adding the "))
            << outcome;
    }
}

}
