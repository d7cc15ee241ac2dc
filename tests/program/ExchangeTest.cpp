// What happens before the body: connecting, statuses, retries and redirects.

#include "tests/program/Scenario.h"

#include <gtest/gtest.h>

namespace Quindle {

namespace {

using namespace std::literals;

// Expected where a 3xx response is not followed: its own body is then split into tokens like any
// page.
const std::string moved = "moved\nNumber of tokens: 1\n";

// A redirect that ends the run without a further connection.
Scenario refused(const std::string& location, const std::string& report, int status = 302)
{
    // The location also serves as the scenario's name.
    return { location, { answers(redirect(location, status)) }, "", report };
}

}

TEST(Exchange, AFailingStatusEndsTheRunAfterOneRequest)
{
    // The header asks for a login, yet even a 401 must not lead to a second request.
    auto status = [](const std::string& code) { return "HTTP/1.1 " + code + "\r\nWWW-Authenticate: Basic\r\n\r\nx"; };
    auto returned = [](const std::string& code) {
        return "IoFailure: Server returned HTTP response code: " + code + " for URL: " + page_address;
    };
    // Failing begins at 400, so 399 still prints its body. 404 and 410 have a failure of their
    // own, and a status line is enough for it even if the head breaks off. After the redirect the
    // message keeps the user and the fragment, while the request has just the path and the query.
    play_all({
        { "399", { answers(status("399")) }, "x\nNumber of tokens: 1\n" },
        { "400", { answers(status("400")) }, "", returned("400") },
        { "401", { answers(status("401")) }, "", returned("401") },
        { "404", { answers(status("404")) }, "", "NotFoundFailure: " + page_address },
        { "404 in a cut head", { answers("HTTP/1.1 404 Not") }, "", "NotFoundFailure: " + page_address },
        { "410 after a redirect", { answers(redirect("//u@localhost?q#f")), answers(status("410"), request("/?q")) },
            "", "NotFoundFailure: http://u@localhost?q#f" },
        { "no status", { answers("<html></html>") }, "", "IoFailure: Invalid Http response" },
    });
}

TEST(Exchange, ConnectsToTheFirstAddressOfAHostAndToNoOther)
{
    // The start page redirects to the host, and the second connection must arrive at the given
    // place with that host in its request.
    auto reaches = [](const std::string& host, const Place& place) {
        return Scenario { host, { answers(redirect("http://" + host)), answers(page, request("/", host), place) },
            listing };
    };
    play_all({
        { "nobody listens", {}, "", "ConnectFailure: Connection refused" },
        reaches("Other.Test:81", { "127.0.0.2", 81 }),
        reaches("dual.test", { "127.0.0.3", 80 }),
        reaches("127.5", { "127.0.0.5", 80 }),
        reaches("[::1]:81", { "::1", 81 }),
        reaches("0.0.0.0", { "127.0.0.4", 80 }),
        { "only the second address listens",
            { answers(redirect("http://[::1]/")), answers(redirect("//dual.test"), request("/", "[::1]"), { "::1" }) },
            "", "ConnectFailure: Connection refused" },
        refused("http://Unknown.test/", "UnknownHostFailure: Unknown.test"),
        refused("http://192.0.2.1/", "SocketFailure: Network is unreachable"),
    });
}

TEST(Exchange, EachRequestIsRetriedOnceInSilence)
{
    Connection silent = answers("");
    Connection reset { { receives(request()), resets() } };
    // Ends within a header's name, so there is a status but no complete head.
    Connection half_a_header = answers(ok + "Content-Le");
    // A second failure is final and decides the message. A redirect starts a new request with a
    // retry of its own, so the last row survives two failures over four connections.
    play_all({
        { "closed", { silent, answers(page) }, listing },
        { "closed twice", { silent, silent }, "", "SocketFailure: Unexpected end of file from server" },
        { "reset twice", { reset, reset }, "", "SocketFailure: Connection reset" },
        { "half a header twice", { half_a_header, half_a_header }, "", "IoFailure: Premature EOF" },
        { "again after a redirect", { reset, answers(redirect("")), half_a_header, answers(page) }, listing },
    });
}

TEST(Exchange, AFailedWriteIsResentOnceInAWholeRun)
{
    auto path = overlong_path();
    auto start = answers(redirect(path));
    // Unlike the retry above, this one is not renewed by a redirect. In the last row the first
    // broken write uses it up, and the next one ends the run without another connection.
    play_all({
        { "once", { start, breaks_the_write(), answers(page, request(path)) }, listing },
        { "twice", { start, breaks_the_write(), breaks_the_write() }, "", "IoFailure: Error writing to server" },
        { "again after a redirect",
            { start, breaks_the_write(), answers(redirect(""), request(path)), breaks_the_write() }, "",
            "IoFailure: Error writing to server" },
    });
}

TEST(Exchange, FollowsRedirectsWithinHttp)
{
    for (int status : { 300, 301, 302, 303, 307 }) {
        // The two dots are resolved against the page's path, the byte E9 is read as é, and the
        // fragment is not sent.
        play({ std::to_string(status),
            { answers(redirect("../caf\xE9?q#f", status)), answers(page, request("/education/café?q")) }, listing });
    }
    // A status outside the five above, another scheme or a missing location leaves the response to
    // be printed. The peer that stays open would block a program that waited for the body before
    // going on. For 305 the location names where to connect, and its path is ignored: the same
    // page is asked for there. The next redirect is resolved against the page's address, not that
    // server's, and goes to the usual place again.
    play_all({
        { "306", { answers(redirect("/x", 306)) }, moved },
        { "308", { answers(redirect("/x", 308)) }, moved },
        { "file", { answers(redirect("file:///etc/hosts")) }, moved },
        { "no location", { answers("HTTP/1.1 301 Moved\r\n\r\nmoved") }, moved },
        { "a cut head", { answers("HTTP/1.1 301\r\nLocation: /a\r\n"), answers(page, request("/a")) }, listing },
        { "the last location, without waiting for the body",
            { { { receives(request()), sends("HTTP/1.1 301\r\nLocation: /a\r\nLOCATION: /b\r\n\r\n"), stays_open() } },
                answers(page, request("/b")) },
            listing },
        { "305 serves one request",
            { answers(redirect("http://other.test:81/ignored", 305)),
                answers(redirect("next"), request(), { "127.0.0.2", 81 }), answers(page, request(page_path + "next")) },
            listing },
        refused("HTTPS://localhost/",
            unhandled
                + "UnsupportedSchemeError: The URL protocol https is not currently supported. Supported URL protocols "
                  "enabled by default: file. Additional supported URL protocols: http."),
    });
}

TEST(Exchange, TheTwentiethRedirectConnectsAndThenFails)
{
    std::vector<Connection> connections(20, answers(redirect(page_path)));
    // The connection after the twentieth redirect is opened, but no request is expected on it.
    connections.push_back({});
    play({ "endless", connections, "", "ProtocolFailure: Server redirected too many  times (20)" });

    // Leaves 20 connections, of which the last now serves the page: 19 redirects are still within
    // the limit.
    connections.pop_back();
    connections.back() = answers(page);
    play({ "nineteen", connections, listing });
}

TEST(Exchange, ARedirectNeverReachesAnotherPeerThanItNames)
{
    const std::string no_host = "IllegalArgumentFailure: protocol = http host = null";
    // Both statuses are tried because 302 makes the location the new address and 305 makes it the
    // peer for the old one.
    for (int status : { 302, 305 }) {
        // The zero byte must not cut the name down to localhost, and 65616 must not wrap round:
        // less 65536 it is 80, the port that the test server uses. In both cases a wrong peer
        // would answer. The other rows leave no usable host, which has to fail before any
        // connection is made.
        play_all({
            refused("http://localhost\0.test/"s, "UnknownHostFailure: localhost\0.test"s, status),
            refused("http://localhost:65616/", "IllegalArgumentFailure: port out of range:65616", status),
            refused("http://:80/", no_host, status),
            refused("http://a@b@localhost/", no_host, status),
            refused("http:/x", no_host, status),
            refused("http://#f", "IllegalArgumentFailure: URI can't be null.", status),
        });
    }
}

}
