/*
 * Plays a SOCKS proxy from a script and checks both how the handshake ends and what it wrote. A
 * Handshake row holds the proxy's replies, the expected writes and the input; outcome_over runs it
 * over a ScriptedChannel, whose record is compared afterwards. A handshake opened in version 5
 * goes on in version 4 over the same channel if the proxy's first reply says so, which is why some
 * version 5 rows expect request_4 after the greeting.
 */
#include "fetch/net/SocksHandshake.h"
#include "tests/support/Outcome.h"
#include "tests/support/ScriptedChannel.h"

#include <gtest/gtest.h>
#include <pwd.h>

namespace Quindle {

namespace {

using namespace std::literals;

// The port is 8080. Its two bytes, 1F and 90, differ, so a swapped order would show.
const Destination by_ipv4 { { u"h", 0x1F90 }, IpAddress::v4(0x01020304) };
const Destination by_ipv6 { { u"h", 0x1F90 }, parse_ipv6_literal(u"::1")->address };
// Without an address the name itself has to be sent, with é as the single byte E9.
const Destination by_name { { u"hé", 0x1F90 }, std::nullopt };

// These texts hold zero bytes, so they need the s suffix: a plain literal would be cut at the
// first zero when turned into a string. This one offers two methods, 0 for no login and 2 for a
// user name.
const auto greeting = "\5\2\0\2"s;
// Version 1, the length 3, the user and an empty password of length 0. The ë becomes the byte EB,
// and the € has no single byte and becomes a question mark.
const auto login = "\1\3z\xEB?\0"s;
const auto request_5 = "\5\1\0\1\1\2\3\4\x1F\x90"s;
// Version 4 puts the port before the address and ends the user with a zero byte instead of giving
// its length.
const auto request_4 = "\4\1\x1F\x90\1\2\3\4z\xEB?\0"s;
// The letters fill the places of the address and port that the proxy reports, which are read but
// not used.
const auto granted_5 = "\5\0\0\1addrpp"s;
const auto granted_4 = "\0\x5Appaddr"s;

struct Handshake {
    std::string replies;
    Pieces writes;
    Destination destination = by_ipv4;
    SocksVersion version = SocksVersion::V5;
    Text user = u"zë€";
};

// Returns an empty text if the handshake succeeds. The caller keeps the channel, so it can look at
// the writes and read on.
std::string outcome_over(ScriptedChannel& proxy, const Handshake& handshake)
{
    Settings settings;
    settings.set(u"user.name", handshake.user);
    return outcome_of([&] { make_socks_handshake(proxy, handshake.version, handshake.destination, settings); });
}

}

TEST(SocksHandshake, ReadsExactlyTheRepliesAndFailsIfTheyEndEarly)
{
    // The length 0x80 in the third row comes out right only if the byte is read as unsigned. The
    // row with 255 letters has the longest name that a length byte can give. The version byte of a
    // later reply is not checked, so 7 passes in version 5 and 4 passes as well as 0 in version 4.
    const Handshake cases[] {
        { "\5\0"s + granted_5, { greeting, request_5 } },
        { "\5\2\1\0"s + granted_5, { greeting, login, request_5 } },
        { "\5\0\5\0\0\3\x80"s + repeated("n", 128) + "pp", { greeting, "\5\1\0\3\2h\xE9\x1F\x90"s }, by_name },
        { "\5\0\7\0\0\4"s + repeated("a", 16) + "pp", { greeting, "\5\1\0\4"s + std::string(15, 0) + "\1\x1F\x90" },
            by_ipv6 },
        { "\5\0"s + granted_5, { greeting, "\5\1\0\3\xFF"s + repeated("x", 255) + "\0\1"s },
            { { Text(255, u'x'), 1 }, std::nullopt } },
        { "\0\x5B"s + granted_4, { greeting, request_4 } },
        { "\4\x5Appaddr", { request_4 }, by_ipv4, SocksVersion::V4 },
    };
    for (auto& row : cases) {
        SCOPED_TRACE(testing::PrintToString(row.replies));
        // The four extra bytes stand for the exchange that follows. They must still be unread
        // after the handshake, however the replies are divided.
        for (auto& pieces : divisions_of(row.replies + "HTTP")) {
            ScriptedChannel proxy(pieces);
            EXPECT_EQ(outcome_over(proxy, row), "");
            EXPECT_EQ(proxy.record()->writes, row.writes);
            EXPECT_EQ(read_exactly(proxy, 4), "HTTP");
        }
        // Tries every shorter start of the replies, from none at all to one byte short. Odd
        // lengths end with a close and even ones with a reset, and both must give the same
        // failure.
        for (size_t length = 0; length < row.replies.size(); ++length) {
            ScriptedChannel proxy({ row.replies.substr(0, length) }, length % 2 ? Ending::Close : Ending::Reset);
            EXPECT_EQ(outcome_over(proxy, row), "SocketFailure: Malformed reply from SOCKS server");
        }
    }
}

TEST(SocksHandshake, NamesEachFailureAndSendsNothingMore)
{
    // The reply stops before the address, so the status has to be judged before the address is
    // read.
    auto refused_5 = [](char code) { return Handshake { "\5\0\5"s + code + "\0\1"s, { greeting, request_5 } }; };
    // The first two zero bytes answer the greeting and cause the change to version 4. The eight
    // bytes from the third zero on are the reply to request_4.
    auto refused_4 = [](char code) { return Handshake { "\0\0\0"s + code + "ppaddr", { greeting, request_4 } }; };
    // A user or host name of 256 characters does not fit a length byte, so the step that would
    // send it is missing from the expected writes. With version 4 asked for outright and no IPv4
    // address, nothing is written at all.
    const std::pair<Handshake, std::string> cases[] {
        { { "\5\xFF", { greeting } }, "SOCKS : No acceptable methods" },
        { { "\5\1", { greeting } }, "SOCKS : authentication failed" },
        { { "\5\2\1\1", { greeting, login } }, "SOCKS : authentication failed" },
        { { "\5\2", { greeting }, by_ipv4, SocksVersion::V5, Text(256, u'x') }, "SOCKS : authentication failed" },
        { { "\5\0"s, { greeting }, { { Text(256, u'x'), 1 }, std::nullopt } }, "SOCKS: host name too long" },
        { { "\5\0\5\0\0\2"s, { greeting, request_5 } }, "Reply from SOCKS server contains wrong code" },
        { refused_5(1), "SOCKS server general failure" },
        { refused_5(2), "SOCKS: Connection not allowed by ruleset" },
        { refused_5(3), "SOCKS: Network unreachable" },
        { refused_5(4), "SOCKS: Host unreachable" },
        { refused_5(5), "SOCKS: Connection refused" },
        { refused_5(6), "SOCKS: TTL expired" },
        { refused_5(7), "SOCKS: Command not supported" },
        { refused_5(8), "SOCKS: address type not supported" },
        { refused_5(9), "Reply from SOCKS server contains bad status" },
        { refused_5('\xFF'), "Reply from SOCKS server contains bad status" },
        { refused_4(91), "SOCKS request rejected" },
        { refused_4(92), "SOCKS server couldn't reach destination" },
        { refused_4(93), "SOCKS authentication failed" },
        { refused_4(0), "Reply from SOCKS server contains bad status" },
        { { "\5\x5Appaddr", { request_4 }, by_ipv4, SocksVersion::V4 }, "Reply from SOCKS server has bad version" },
        { { "\0\0"s, { greeting }, by_ipv6 }, "SOCKS V4 requires IPv4 only addresses" },
        { { "", {}, by_name, SocksVersion::V4 }, "SOCKS V4 requires IPv4 only addresses" },
    };
    for (auto& [handshake, message] : cases) {
        ScriptedChannel proxy({ handshake.replies }, Ending::Silence);
        EXPECT_EQ(outcome_over(proxy, handshake), "SocketFailure: " + message);
        EXPECT_EQ(proxy.record()->writes, handshake.writes) << message;
    }

    // Kept out of the table because the failure is of another kind: an unresolved name is an
    // unknown host if version 4 was reached by way of version 5.
    ScriptedChannel version_4_proxy({ "\0\0"s });
    EXPECT_EQ(outcome_over(version_4_proxy, { "", {}, by_name }), "UnknownHostFailure: hé:8080");
}

TEST(SocksHandshake, TheUserIsByDefaultTheOneWhoRunsTheProcess)
{
    auto* user = ::getpwuid(::getuid());
    ScriptedChannel proxy({ granted_4 });
    make_socks_handshake(proxy, SocksVersion::V4, by_ipv4, {});
    // The first eight bytes are version, command, port and address, 1 + 1 + 2 + 4. A process whose
    // user has no password entry sends a question mark.
    EXPECT_EQ(proxy.record()->writes, Pieces { request_4.substr(0, 8) + (user ? user->pw_name : "?") + '\0' });
}

}
