// Which peer each connection goes to when proxies are set, and what is said to it.

#include "tests/program/Scenario.h"

#include <gtest/gtest.h>

namespace Quindle {

namespace {

using namespace std::literals;
using Arguments = std::vector<std::string>;

const Place http_proxy { "127.0.0.2", 80 };
const Place socks_proxy { "127.0.0.2", 1080 };

const std::string http_host = "-Dhttp.proxyHost=other.test";
const std::string socks_host = "-DsocksProxyHost=other.test";
const std::string http_for_all = "-Dhttp.nonProxyHosts=";
const std::string socks_for_all = "-DsocksNonProxyHosts=";
const Arguments via_http { http_host, http_for_all };
const Arguments via_socks { socks_host, http_for_all };

const std::string proxy_keep_alive = "Proxy-Connection: keep-alive\r\n";
const std::string proxied = request(page_address, "localhost", proxy_keep_alive);
const std::string to_localhost = "\1\x7F\0\0\1\0\x50"s;

// A SOCKS 5 proxy that gives the reply code, and then plays the server.
Connection socks_5(char code, std::vector<Step> then = {}, const std::string& destination = to_localhost)
{
    then.insert(then.begin(),
        { receives("\5\2\0\2"s), sends("\5\0"s), receives("\5\1\0"s + destination),
            sends("\5"s + code + "\0\1addrpp"s) });
    return { then, socks_proxy };
}

}

TEST(Proxy, AnHttpProxyGetsTheWholeAddress)
{
    auto path = overlong_path();
    play_all({
        { "plain", { answers(page, proxied, http_proxy) }, listing, "", via_http },
        { "retry", { answers("", proxied, http_proxy), answers(page, proxied, http_proxy) }, listing, "", via_http },
        { "resend",
            { answers(redirect(path), proxied, http_proxy), breaks_the_write(http_proxy),
                answers(page,
                    request("http://localhost" + path, "localhost", proxy_keep_alive + "Connection: close\r\n"),
                    http_proxy) },
            listing, "", via_http },
        { "chosen anew at a redirect, with the headers of the first request",
            { answers(redirect("http://u@unknown.test:81")),
                answers(page, request("http://unknown.test:81", "unknown.test:81"), http_proxy) },
            listing, "", { http_host } },
        { "not asked for what no direct connection may be made to",
            { answers(redirect("http://h:65616/"), proxied, http_proxy) }, "",
            "IllegalArgumentFailure: port out of range:65616", via_http },
        { .name = "not taken from the environment",
            .connections = { answers(redirect("http://unknown.test/")) },
            .report = "UnknownHostFailure: unknown.test",
            .preparation = [] { ::setenv("http_proxy", "http://localhost/", 1); } },
    });
}

TEST(Proxy, ASocksProxyCarriesTheOrdinaryRequest)
{
    auto serves = answers(page).steps;
    play_all({
        { "version 5 first, whatever is set", { socks_5(0, serves) }, listing, "",
            { socks_host, http_for_all, "-DsocksProxyVersion=4" } },
        { "retry", { socks_5(0, answers("").steps), socks_5(0, serves) }, listing, "", via_socks },
        { "a name that does not resolve here",
            { answers(redirect("//unknown.test")),
                socks_5(0, answers(page, request("/", "unknown.test")).steps, "\3\x0Cunknown.test\0\x50"s) },
            listing, "", { socks_host } },
        { "version 4 by the SOCKS check",
            { { { receives("\4\1\0\x50\x7F\0\0\1z\xEB?\0"s), sends("\0\x5Appaddr"s), receives(request()), sends(page) },
                socks_proxy } },
            listing, "", { socks_host, socks_for_all, "-DsocksProxyVersion=4", "-Duser.name=zë€" } },
        { "a resend goes by the SOCKS check alone",
            { socks_5(0, answers(redirect(overlong_path())).steps), socks_5(0, breaks_the_write().steps),
                answers(page, request(overlong_path())) },
            listing, "", via_socks },
        { "never on the way to an HTTP proxy", { answers(page, proxied, http_proxy) }, listing, "",
            { http_host, http_for_all, socks_host, socks_for_all } },
    });
}

TEST(Proxy, AFailedProxyIsFollowedByOneDirectAttempt)
{
    const Arguments socks_only { socks_host, http_for_all, socks_for_all };
    play_all({
        { "HTTP proxy refuses", { answers(page) }, listing, "", via_http },
        { "HTTP proxy unknown", {}, "", "ConnectFailure: Connection refused",
            { "-Dhttp.proxyHost=unknown.test", http_for_all } },
        { "HTTP proxy refuses, SOCKS check steps in", { socks_5(0, answers(page).steps) }, listing, "",
            { http_host, http_for_all, socks_host, socks_for_all } },
        { "SOCKS proxy refuses", { socks_5(5), answers(page) }, listing, "", via_socks },
        { "SOCKS proxy refuses both times", { socks_5(5), socks_5(9) }, "",
            "SocketFailure: Reply from SOCKS server contains bad status", socks_only },
        { "SOCKS proxy is down", {}, "", "SocketFailure: Can't connect to SOCKS proxy:Connection refused", socks_only },
        { "but not a bad port", {}, "", "IllegalArgumentFailure: port out of range:70000",
            { http_host, http_for_all, "-Dhttp.proxyPort=70000" } },
        { "nor the proxy of a 305", { answers(redirect("http://unknown.test/", 305)) }, "",
            "UnknownHostFailure: unknown.test" },
    });
}

}
