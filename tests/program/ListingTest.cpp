// From the body on the wire to the lines on standard output.

#include "tests/program/Scenario.h"

#include <fcntl.h>
#include <gtest/gtest.h>

namespace Quindle {

using namespace std::literals;

const std::string empty_listing = "Number of tokens: 0\n";

TEST(Listing, ListsAWholePage)
{
    play_all({
        { "by length, and kept alive", { { { receives(request()), sends(page), stays_open() } } }, listing },
        { "chunked", { answers(chunked + "5\r\none t\r\n2\r\nwo\r\n0\r\n\r\n") }, listing },
        { "until the server closes", { answers(ok + "\r\n one\r\n\ttwo") }, listing },
        { "with a broken trailer", { answers(chunked + "7\r\none two\r\n0\r\nno colon\r\n") }, listing },
        { "after informational responses", { answers("HTTP/1.1 100\r\n\r\nHTTP/1.1 103\r\n\r\n" + page) }, listing },
        { "after mixed line ends", { answers(ok + "Content-Length: 7\n\r\none two") }, listing },
        { "empty", { answers("HTTP/1.1 204 No Content\r\n\r\n") }, empty_listing },
        { "empty until the server closes", { answers(ok + "\r\n") }, empty_listing },
        { "empty by the status of a cut head", { answers("HTTP/1.1 304") }, empty_listing },
        { "empty by the length in a cut head", { answers(ok + "Content-Length: 0\r\n") }, empty_listing },
        { .name = "in UTF-8, whatever anyone says",
            .connections = { answers(ok + "Content-Type: text/html; charset=latin1\r\n\r\nï\0😀\u3000\xE9"s) },
            .output = "ï\0😀\n�\nNumber of tokens: 2\n"s,
            .arguments = { "--help", "http://other.test/", "-Dfile.encoding=ISO-8859-1", "-Dline.separator=;" } },
    });
}

TEST(Listing, WritesATokenWhileThePageIsStillArriving)
{
    auto sees_first_token = [](Peer& peer) {
        EXPECT_TRUE(eventually([&] { return peer.program.output() == "one\n"; }));
    };
    auto in_two_halves = [&](std::string first, std::string second) {
        return Connection { { receives(request()), sends(first), sees_first_token, sends(second) } };
    };
    play_all({
        { "by length", { in_two_halves(ok + "Content-Length: 7\r\n\r\none t", "wo") }, listing },
        { "inside a chunk", { in_two_halves(chunked + "7\r\none ", "two\r\n0\r\n\r\n") }, listing },
        { "inside a size line", { in_two_halves(chunked + "4\r\none \r\n3", "\r\ntwo\r\n0\r\n\r\n") }, listing },
    });
}

TEST(Listing, APageThatBreaksOffIsListedAsFarAsItCameAndThenReported)
{
    play_all({
        { "short", { answers(ok + "Content-Length: 99\r\n\r\none two\xE2\x82") }, listing, "IoFailure: Premature EOF" },
        { "bad framing", { answers(chunked + "7\r\none two\r\nx\r\n") }, listing, "IoFailure: Bogus chunk size" },
        { "reset", { { { receives(request()), sends(ok + "\r\none two"), resets() } } }, listing,
            "SocketFailure: Connection reset" },
        { "inside the status line", { answers("HTTP/1.1 40") }, empty_listing, "IoFailure: Premature EOF" },
        { "after a header line", { answers(ok + "Server: x\r\n") }, empty_listing, "IoFailure: Premature EOF" },
        { "inside the empty line", { answers(ok + "\r") }, empty_listing, "IoFailure: Premature EOF" },
    });
}

TEST(Listing, LostOutputIsReportedUnlessNobodyListens)
{
    auto disk_is_full = [] { ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO); };
    auto reader_has_gone = [] {
        int ends[2];
        must(::pipe(ends));
        ::close(ends[0]);
        ::dup2(ends[1], STDOUT_FILENO);
    };
    play_all({
        { .name = "reader gone", .connections = { answers(page) }, .preparation = reader_has_gone },
        { .name = "disk full",
            .connections = { answers(page) },
            .report = "IoFailure: No space left on device",
            .preparation = disk_is_full },
        { .name = "open only for reading",
            .connections = { answers(page) },
            .report = "IoFailure: Bad file descriptor",
            .preparation = [] { ::dup2(::open("/dev/null", O_RDONLY), STDOUT_FILENO); } },
        { .name = "disk full and page short",
            .connections = { answers(chunked + "7\r\none") },
            .report = "IoFailure: Premature EOF",
            .preparation = disk_is_full },
    });
}

TEST(Listing, NothingGoesToTheServerInPlaceOfAClosedStream)
{
    auto open_after = [](std::string response) {
        return Connection { { receives(request()), sends(response), stays_open() } };
    };
    play_all({
        { .name = "output", .connections = { open_after(page) }, .preparation = [] { ::close(STDOUT_FILENO); } },
        { .name = "input and output",
            .connections = { open_after(page) },
            .preparation = [] { ::close(STDIN_FILENO), ::close(STDOUT_FILENO); } },
        { .name = "error",
            .connections = { open_after("HTTP/1.1 404 Not Found\r\n\r\n") },
            .status = 1,
            .preparation = [] { ::close(STDERR_FILENO); } },
    });
}

}
