#include "fetch/http/PageRequest.h"
#include "fetch/http/PageConnection.h"
#include "tests/support/Connections.h"
#include "tests/support/Outcome.h"

#include <gtest/gtest.h>

namespace Quindle {

namespace {

const std::string accept_line = "Accept: text/html, image/gif, image/jpeg, *; q=.2, */*; q=.2\r\n";

std::string completed(PageRequest request, TextView address, const ProxyDescriptor& proxy = {})
{
    request.complete_for(*scripted_connection(address, proxy).connection);
    return request.bytes();
}

}

TEST(PageRequest, TargetAndHostFollowTheAddressAndTheWay)
{
    struct Case {
        TextView address;
        std::string target;
        std::string target_via_proxy;
        std::string host;
    };
    const Case cases[] {
        { u"http://Host", "/", "http://Host", "Host" },
        { u"http://h:80?q#f", "/?q", "http://h:80?q", "h" },
        { u"http://user:secret@[::1]:081/é?", "/é?", "http://[::1]:81/é?", "[::1]:81" },
    };
    for (auto& row : cases) {
        auto middle = " HTTP/1.1\r\nUser-Agent: Quindle\r\nHost: " + row.host + "\r\n" + accept_line;
        EXPECT_EQ(completed({}, row.address), "GET " + row.target + middle + "Connection: keep-alive\r\n\r\n");
        EXPECT_EQ(completed({}, row.address, ProxyDescriptor::http({ u"proxy", 1 })),
            "GET " + row.target_via_proxy + middle + "Proxy-Connection: keep-alive\r\n\r\n");
    }
}

TEST(PageRequest, AddedHeadersComeFirstUnlessTheyAreRestricted)
{
    PageRequest request;
    for (TextView name : { u"HOST", u"Content-Length", u"\u212Aeep-Alive", u"Sec-X", u"Connection", u"Via" })
        request.add_header({ Text(name), u"dropped" });
    request.add_header({ u"Connection", std::nullopt });
    request.add_header({ u"user-agent", u"one\n\ttwo" });
    request.add_header({ u"Bare", std::nullopt });
    request.add_header({ u"connection", u"Close" });

    EXPECT_EQ(completed(request, u"http://h/"),
        "GET / HTTP/1.1\r\nuser-agent: one\n\ttwo\r\nBare\r\nconnection: Close\r\nHost: h\r\n" + accept_line + "\r\n");
}

TEST(PageRequest, RefusesWhatWouldBreakItsLines)
{
    const std::pair<Header, std::string> cases[] {
        { { std::nullopt, u"v" }, "NullReferenceFailure: key is null" },
        { { u"a:b", u"v" }, "IllegalArgumentFailure: Illegal character(s) in message header field: a:b" },
        { { u"a\nb", u"v" }, "IllegalArgumentFailure: Illegal character(s) in message header field: a\nb" },
        { { u"Host", u"v\n" }, "IllegalArgumentFailure: Illegal character(s) in message header value: v\n" },
        { { u"a", u"v\n w\nx" }, "IllegalArgumentFailure: Illegal character(s) in message header value: v\n w\nx" },
    };
    for (auto& row : cases)
        EXPECT_EQ(outcome_of([&] { PageRequest().add_header(row.first); }), row.second);

    const std::string illegal = "MalformedAddressFailure: Illegal character in URL";
    EXPECT_EQ(outcome_of([] { completed({}, u"http://h/a\nb"); }), illegal);
    EXPECT_EQ(outcome_of([] { PageConnection(parse_address(u"http://h/#a\nb")); }), illegal);
}

TEST(PageRequest, TakesNoHeaderOnceTheExchangeHasBegunEvenIfThatFailed)
{
    PageConnection connection(parse_address(u"http:/no-host"));
    EXPECT_THROW(connection.get_body_stream(), IllegalArgumentFailure);
    EXPECT_EQ(outcome_of([&] { connection.add_header({ u"a", u"b" }); }), "IllegalStateFailure: Already connected");
}

}
