/*
 * Checks which proxy is chosen for a server, which one the separate SOCKS check yields, and which
 * hosts a list of exceptions covers. Each row writes its settings as one line of text, which
 * set_all loads into a Settings object. The chosen proxy is turned into a short text by described,
 * and outcome_of puts a failure into the same form, so one column can expect either.
 */
#include "fetch/net/ProxyChoice.h"
#include "tests/support/Outcome.h"

#include <gtest/gtest.h>

namespace Quindle {

namespace {

// A piece without an equals sign is skipped, so an empty text sets nothing. A piece such as
// "list=" does set an empty value, which the tests tell apart from a missing one. Earlier settings
// stay unless the same key comes again.
void set_all(Settings& settings, TextView assignments)
{
    for (auto assignment : split(assignments, u' ')) {
        if (auto [key, value] = split_at_first(assignment, u'='); value)
            settings.set(key, *value);
    }
}

std::string described(const ProxyDescriptor& proxy)
{
    if (proxy.kind == ProxyDescriptor::Kind::Direct)
        return "direct";
    auto* socks = proxy.socks_version == SocksVersion::V4 ? u"socks4 " : u"socks5 ";
    auto* kind = proxy.kind == ProxyDescriptor::Kind::Http ? u"http " : socks;
    return to_utf8(concat(kind, proxy.endpoint.host, u":", proxy.endpoint.port));
}

}

TEST(ProxyChoice, FollowsTheSettings)
{
    const std::string too_high = "IllegalArgumentFailure: port out of range:65536";
    struct Case {
        TextView settings;
        std::string for_server;
        // Rows that leave out the last two members expect no SOCKS proxy and use a host that
        // "*.org" matches.
        std::string socks_check = "direct";
        Text host = u"example.org";
    };
    // An empty host counts as no host, and its port is then not even checked. A port of 0 or one
    // that is no number gives way to the next setting, and at last to 80 or 1080. An excluded host
    // also skips the port check, so -1 does no harm there. The SOCKS list is compared with the
    // percent-encoded host: é_% becomes %c3%a9_%25, while the HTTP list holds the plain text.
    const Case cases[] {
        { u"", "direct" },
        { u"http.proxyHost= http.proxyPort=70000", "direct" },
        // Hosts and ports
        { u"http.proxyHost=a proxyHost=b socksProxyPort=3", "http a:80" },
        { u"http.proxyHost=a http.proxyPort=0x10 proxyPort=2", "http a:16" },
        { u"http.proxyHost=a http.proxyPort=0 proxyPort=2", "http a:2" },
        { u"http.proxyHost= proxyHost=b http.proxyPort=1 proxyPort=2", "http b:2" },
        { u"proxyHost=b http.proxyPort=1 proxyPort=two", "http b:1" },
        { u"proxyHost=b proxyPort=-1", "IllegalArgumentFailure: port out of range:-1" },
        { u"socksProxyHost=s http.proxyPort=1", "socks5 s:1080", "socks5 s:1080" },
        { u"socksProxyHost=s socksProxyPort=65535 socksProxyVersion=4", "socks4 s:65535", "socks4 s:65535" },
        { u"socksProxyHost=s socksProxyPort=65536", too_high, too_high },
        { u"socksProxyHost=s socksProxyVersion=6 proxyHost=b", "http b:80", "socks5 s:1080" },
        // Which list counts where
        { u"socksProxyHost=s proxyHost=b proxyPort=-1 http.nonProxyHosts=*.org", "direct", "socks5 s:1080" },
        { u"socksProxyHost=s http.nonProxyHosts=*.org", "direct", "socks5 s:1080" },
        { u"socksProxyHost=s socksNonProxyHosts=*.org", "socks5 s:1080", "direct" },
        { u"socksProxyHost=s", "direct", "direct", u"[::1]" },
        { u"socksProxyHost=s http.nonProxyHosts=é_% socksNonProxyHosts=%c3%a9_%25", "direct", "direct", u"é_%" },
    };
    for (auto& row : cases) {
        SCOPED_TRACE(to_utf8(row.settings));
        Settings settings;
        set_all(settings, row.settings);
        // Built outside outcome_of, so a bad port has to be reported by the two calls below and
        // not by the constructor.
        ProxyChoice choice(settings);
        EXPECT_EQ(outcome_of([&] { return described(choice.for_server({ row.host, 80 })); }), row.for_server);
        EXPECT_EQ(outcome_of([&] { return described(choice.socks_check({ row.host, 80 })); }), row.socks_check);
    }
}

TEST(NonProxyList, MatchesWholeHostsAndFollowsAChangedSetting)
{
    struct Case {
        TextView setting;
        std::vector<TextView> matched;
        std::vector<TextView> others;
    };
    // Without a setting the loopback hosts are matched, and a non-empty list adds to them, but an
    // empty one switches them off. A star is a wildcard at one end of a pattern; in "*c*" the
    // first is and the second stands for itself, so xc* matches and xcx does not. Dots are literal
    // and case is ignored.
    const Case cases[] {
        { u"", { u"LocalHost", u"127.x", u"[::1]", u"0.0.0.0", u"[::0]" }, { u"localhost.org", u"127", u"[::]" } },
        { u"list=", {}, { u"localhost", u"127.0.0.1" } },
        { u"list=*.Org||10.*|a.b", { u"x.ORG", u".org", u"10.1", u"a.b", u"localhost" }, { u"org", u"a-b", u"a.bc" } },
        { u"list=a*b|*c*", { u"a*b", u"xc*" }, { u"axb", u"xcx" } },
        { u"list=*", { u"x" }, { u"" } },
    };
    Settings settings;
    // Built once, before any row sets the key, so every row also checks that the list notices a
    // changed setting.
    NonProxyList list(settings, u"list");
    for (auto& row : cases) {
        SCOPED_TRACE(to_utf8(row.setting));
        set_all(settings, row.setting);
        for (auto host : row.matched)
            EXPECT_TRUE(list.matches(host)) << to_utf8(host);
        for (auto host : row.others)
            EXPECT_FALSE(list.matches(host)) << to_utf8(host);
    }
}

}
