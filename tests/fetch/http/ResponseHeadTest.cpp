#include "fetch/http/ResponseHead.h"
#include "fetch/http/KeepAlive.h"
#include "tests/support/Connections.h"
#include "tests/support/Outcome.h"

#include <gtest/gtest.h>

namespace Quindle {

namespace {

// The status, each header as [name=value], and the bytes left for the body.
std::string reading_of(const Pieces& pieces)
{
    ScriptedChannel channel(pieces);
    BufferedInput input(channel);
    auto head = read_response_head(input);
    if (!head)
        return "no status";

    auto reading = concat(head->status);
    for (auto& [name, value] : head->headers.entries().subspan(1))
        reading += concat(u"[", name ? *name + u"=" : u"", *value, u"]");
    auto bytes = to_latin1(reading);
    while (auto byte = input.take_byte())
        bytes += *byte;
    return bytes;
}

}

TEST(ResponseHead, ReadsAlikeHoweverTheBytesArrive)
{
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::pair<std::string, std::string> cases[] {
        { ok + "A: 1\r\na:\t x\ty \x01\r\nB:\r\n\xE9:\xFF:\r\n\r\nbody", "200[A=1][a=x y][B=][\xE9=\xFF:]body" },
        { ok + "no colon\r\nA : 1\r\n:2\r\n\r\n", "200[no colon][A : 1][=2]" },
        { ok
                + "A: a\r\n  b\n\x01"
                  "c\r\n\r\n",
            "200[A=a  b c]" },
        // Line ends
        { "HTTP/1.1 200 OK\nA: 1\n\n\nbody", "200[A=1]\nbody" },
        { "HTTP/1.1 200 OK\rA: 1\r\r\nbody", "200[A=1]\nbody" },
        { ok + "A: 1\r\n\n\nbody", "200[A=1]\nbody" },
        { ok + "A: 1\r\n\rB: 2\r\n\r\n\r\nbody", "200[A=1][B=2]\r\nbody" },
        { ok + "A: 1\n\r\n\nbody", "200[A=1]\nbody" },
        { ok + "A: 1\n\rbody\n", "200[A=1]body\n" },
        // The input ends
        { "", "SocketFailure: Unexpected end of file from server" },
        { "<html>\n", "SocketFailure: Unexpected end of file from server" },
        { "HTTP/1.", "no status" },
        { "HTTP/1.1 200", "200" },
        { ok + "A: 1\r\n", "200[A=1]" },
        { ok + "Content-Length: 1", "IoFailure: Premature EOF" },
        { ok + "A: 1\r\n ", "IoFailure: Premature EOF" },
        // Status lines
        { "HTTP/1.x\t+404\tGone\r\n\r\n", "404" },
        { "HTTP/1.1 2147483647\r\n\r\n", "2147483647" },
        { "HTTP/1.1 2147483648\r\n\r\n", "no status" },
        { "HTTP/1.1  200 OK\r\n\r\n", "no status" },
        { "HTTP/1.1 200OK\r\n\r\n", "no status" },
        { "HTTP/1.1: 200 OK\r\n\r\n", "no status" },
        { "HTTP/2 200 OK\r\n\r\n", "no status" },
        // Informational responses
        { "HTTP/1.1  100\r\nA: 1\r\n\r\nHTTP/1.1 102\n\r\nHTTP/1.1 199\n\n" + ok + "\r\nbody", "200body" },
        { "HTTP/1.1 101 Switching\r\n\r\n" + ok, "101" + ok },
        { "HTTP/1.1 1234\r\n\r\n", "1234" },
        { "HTTP/1.1 103 Hints\r\n\r\n", "SocketFailure: Unexpected end of file from server" },
    };
    for (auto& [bytes, expected] : cases) {
        for (auto& pieces : divisions_of(bytes))
            EXPECT_EQ(outcome_of([&] { return reading_of(pieces); }), expected) << testing::PrintToString(pieces);
    }
}

TEST(ResponseHead, NeverWaitsForAByteBeyondItsEnd)
{
    for (std::string end : { "\r\n\r\n", "\n\n", "\r\r", "\n\r" }) {
        ScriptedChannel channel({ "HTTP/1.1 204" + end }, Ending::Silence);
        BufferedInput input(channel);
        EXPECT_NO_THROW(read_response_head(input));
    }
}

TEST(ResponseHead, DecidesWhetherAndForHowLongTheConnectionIsKept)
{
    const std::string offer = "HTTP/1.0 204\nConnection: Keep-Alive\n";
    struct Case {
        std::string head;
        std::optional<int32_t> timeout;
        std::optional<int32_t> timeout_via_proxy;
    };
    const Case cases[] {
        { "HTTP/1.1 200\nContent-Length: 0\n", 0, 0 },
        { "HTTP/1.1 200\nTransfer-Encoding: chunked\n", 0, 0 },
        { "HTTP/1.1 200\nContent-Length: -1\n", {}, {} },
        { "HTTP/1.0 204\n", {}, {} },
        { "HTTP/1.1 304\nKeep-Alive: timeout=9\n", 0, 0 },
        { "HTTP/1.1 204\nConnection: keep-alive, x\n", {}, {} },
        { "HTTP/1.1 204\nConnection: close\nProxy-Connection: keep-alive\n", {}, 60 },
        { offer, 5, 60 },
        { offer + "Keep-Alive: x=\"a, max=1\" MAX=2,Timeout=\"9\"\n", 9, 9 },
        { offer + "Keep-Alive: timeout=9, max=1\n", {}, {} },
        { offer + "Keep-Alive: max=-2147483648\n", {}, {} },
        { offer + "Keep-Alive: max=2147483647, timeout=2147483647\n", INT32_MAX, INT32_MAX },
        { offer + "Keep-Alive: max, timeout=2147483648\n", 5, 60 },
    };
    for (auto& row : cases) {
        auto timeout_via = [&](const ProxyDescriptor& proxy) {
            auto server = scripted_connection(u"http://h/", proxy, { row.head + "\n" }).connection;
            auto keep_alive = decide_keep_alive(read_response_head(server->input()).value(), *server);
            return keep_alive ? std::optional(keep_alive->timeout_seconds) : std::nullopt;
        };
        EXPECT_EQ(timeout_via(ProxyDescriptor::direct()), row.timeout) << row.head;
        EXPECT_EQ(timeout_via(ProxyDescriptor::http({ u"proxy", 1 })), row.timeout_via_proxy) << row.head;
    }
}

}
