/*
 * Drives NameLookup with a resolver and a clock that the fixture controls, so no test depends on
 * the network or on real time. A test sets m_answers, moves m_now and calls look_up, which passes
 * the host to m_lookup and prints the addresses it gets as one string. If m_lookup needs the
 * resolver it calls back into resolve, which counts the question. The count thus tells an answer
 * worked out from the host's own text from one that was asked for.
 */
#include "fetch/net/NameLookup.h"
#include "base/Utf8.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

namespace Quindle {

using namespace std::chrono_literals;

class NameLookupTest : public testing::Test {
protected:
    // Joins the addresses with spaces in the order received, so an empty string means that none
    // came back. A zone of 0 counts as no zone and is left out.
    std::string look_up(TextView host)
    {
        std::string list;
        for (auto& address : m_lookup.addresses_of(host)) {
            char text[INET6_ADDRSTRLEN];
            ::inet_ntop(address.bytes().size() == 4 ? AF_INET : AF_INET6, address.bytes().data(), text, sizeof text);
            list += (list.empty() ? "" : " ") + (text + (address.zone ? "%" + std::to_string(address.zone) : ""));
        }
        return list;
    }

    // Gives the same answers for whatever name is asked. They are empty until a test fills them,
    // which stands for a failed lookup.
    IpAddresses resolve(TextView)
    {
        ++m_questions;
        return m_answers;
    }

    IpAddresses m_answers;
    int m_questions = 0;
    Instant m_now;
    // Declared last, so that the members its two callbacks use are built before it and destroyed
    // after it.
    NameLookup m_lookup { [this](TextView name) { return resolve(name); }, [this] { return m_now; } };
};

TEST_F(NameLookupTest, ALiteralNeverReachesTheResolver)
{
    // The last number fills all the bytes that are left: in 1.2.772 it is 3 * 256 + 4, which gives
    // 3.4. A leading zero does not make a number octal. An empty expectation marks a host that is
    // turned down without a question.
    const std::pair<TextView, std::string> cases[] {
        { u"1.2.3.4", "1.2.3.4" },
        { u"010.0.0.1", "10.0.0.1" },
        { u"127.1", "127.0.0.1" },
        { u"1.2.772", "1.2.3.4" },
        { u"4294967295", "255.255.255.255" },
        { u"", "127.0.0.1" },
        { u"::1", "::1" },
        { u"[fe80::1%7]", "fe80::1%7" },
        { u"[fe80::1%lo]", "fe80::1%1" },
        { u"[fe80::1%no-such]", "" },
        { u"[1.2.3.4]", "" },
        { u"[name]", "" },
        { u"[::1", "" },
        { u"[]", "" },
        { u"a:b", "" },
    };
    for (auto& [host, expected] : cases)
        EXPECT_EQ(look_up(host), expected) << to_utf8(host);
    EXPECT_EQ(m_questions, 0);
}

TEST_F(NameLookupTest, WhatIsAlmostALiteralIsAName)
{
    m_answers = { IpAddress::v4(0x09090909) };
    for (TextView host : { u"256.1", u"1.2.65536", u"4294967296", u"1.2.3.4.5", u"1..2", u"0000000000000001", u"[ab]" })
        EXPECT_EQ(look_up(host), "9.9.9.9") << to_utf8(host);
}

TEST_F(NameLookupTest, PutsIpv4FirstAndDropsRepeats)
{
    auto v6 = parse_ipv6_literal(u"::2")->address;
    // The 9 stays ahead of the 1: the resolver's order is kept within a family, not sorted.
    m_answers = { v6, IpAddress::v4(9), v6, IpAddress::v4(1), IpAddress::v4(9) };
    EXPECT_EQ(look_up(u"host"), "0.0.0.9 0.0.0.1 ::2");
}

TEST_F(NameLookupTest, RemembersAFailureForTenSecondsAndAnAnswerForThirty)
{
    EXPECT_EQ(look_up(u"host"), "");
    m_answers = { IpAddress::v4(1) };
    m_now += 10s;
    // Exactly ten seconds later the failure still holds, and the other spelling finds the same
    // entry. One millisecond more and the resolver is asked again.
    EXPECT_EQ(look_up(u"HOST"), "");
    m_now += 1ms;
    EXPECT_EQ(look_up(u"host"), "0.0.0.1");

    m_answers = { IpAddress::v4(2) };
    m_now += 30s;
    EXPECT_EQ(look_up(u"Host"), "0.0.0.1");
    m_now += 1ms;
    EXPECT_EQ(look_up(u"host"), "0.0.0.2");
}

TEST_F(NameLookupTest, LocalhostNeedsNoWorkingResolver)
{
    // The resolver is asked and has nothing, and the loopback address takes the place of its empty
    // answer.
    EXPECT_EQ(look_up(u"LOCALHOST"), "127.0.0.1");
    EXPECT_EQ(m_questions, 1);
}

}
