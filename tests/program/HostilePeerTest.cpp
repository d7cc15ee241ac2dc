// Peers that send far more than any honest one would.

#include "tests/program/Scenario.h"
#include "tests/support/Outcome.h"

#include <gtest/gtest.h>

namespace Quindle {

// Each row sends its start once and then repeats the endless part, so nothing but the memory limit
// can stop the run.
TEST(HostilePeer, WhatNeverEndsMeetsTheMemoryLimit)
{
    struct Case {
        std::string name;
        std::string start;
        std::string endless;
        // Stays empty for the rows that fail within the head, before there is a token to print.
        std::string output = "";
    };
    // Where "one" is expected, that token was complete before the endless part and must already
    // have been printed. The "header line" row grows a single header, since a line that begins
    // with a space continues the one before.
    const Case cases[] {
        { "token", ok + "\r\none ", "x", "one\n" },
        { "whitespace run", ok + "\r\none", " ", "one\n" },
        { "status line", "HTTP/1.1", "x" },
        { "header line", ok + "A: ", "x\r\n " },
        { "header list", ok, "A:\n" },
        { "trailer line", chunked + "4\r\none \r\n0\r\n", "x", "one\n" },
        { "trailer", chunked + "0\r\n", "A:\r\n" },
    };
    for (auto& row : cases) {
        auto errors =
            play({ row.name, { { { receives(request()), sends(row.start), sends_without_end(row.endless) } } },
                row.output, out_of_memory, { "--runtime:max-memory=16m" } });
        // The error text is this one line, with no call lines after it.
        EXPECT_EQ(errors, out_of_memory + "\n");
    }
}

TEST(HostilePeer, WhatIsNotKeptTakesNoMemory)
{
    // The informational responses take 31 bytes each, about 6 MB in all, against a limit of 256
    // KB. Keeping them, or the chunks already read, would go over it.
    constexpr size_t many = 200'000;
    const std::vector<std::string> little_memory { "--runtime:max-memory=256k" };
    play_all({
        { "informational responses", { answers(repeated("HTTP/1.1 100 Continue\r\nA: b\r\n\r\n", many) + page) },
            listing, "", little_memory },
        { "tokens in one-byte chunks", { answers(chunked + repeated("1\r\nx\r\n1\r\n \r\n", many) + "0\r\n\r\n") },
            repeated("x\n", many) + "Number of tokens: 200000\n", "", little_memory },
    });
}

// At these sizes, anything that starts over as more arrives would not finish at all.
TEST(HostilePeer, WhatIsHugeButEndsIsWorkedThrough)
{
    // A step that went over all earlier input again for each of a million pieces would take about
    // a million times a million operations.
    constexpr size_t million = 1'000'000;
    auto long_run = repeated("x", 4 * million);
    // In the "dot segments" row each "a/./" adds one directory and each "../" removes one, so a
    // million of both cancel out and leave "x" beside the page. The tokens built from a million
    // chunks must still come out as one.
    play_all({
        { "token in one-byte chunks", { answers(chunked + repeated("1\r\nx\r\n", million) + "0\r\n\r\n") },
            repeated("x", million) + "\nNumber of tokens: 1\n" },
        { "whitespace in one-byte chunks", { answers(chunked + repeated("1\r\n \r\n", million) + "0\r\n\r\n") },
            "Number of tokens: 0\n" },
        { "header lines", { answers(ok + "A: " + long_run + "\n" + repeated("A: b\n", million) + "\none two") },
            listing },
        { "keep-alive parameters",
            { answers(ok + "Connection: keep-alive\nKeep-Alive: " + repeated("a=1,", million) + "\n\none two") },
            listing },
        { "dot segments",
            { answers(redirect(repeated("a/./", million) + repeated("../", million) + "x")),
                answers(page, request(page_path + "x")) },
            listing },
        { "host", { answers(redirect("http://" + long_run)) }, "", "UnknownHostFailure: " + long_run },
    });
}

}
