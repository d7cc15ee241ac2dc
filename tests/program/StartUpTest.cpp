// The process around the job: its options, its signals and the layout of its reports.

#include "tests/program/Scenario.h"

#include <csignal>
#include <cstdio>
#include <gmock/gmock.h>

namespace Quindle {

namespace {

using testing::MatchesRegex;

const std::string any_calls = "(\tat [A-Za-z0-9_.~]+\\([A-Za-z_.]+:[0-9]+\\)\n)*";

// A pattern for the call lines of the routines.
std::string calls(std::initializer_list<std::string> routines)
{
    std::string pattern;
    for (auto& routine : routines)
        pattern += "\tat " + routine + "\\([A-Za-z]+\\.(cpp|h):[0-9]+\\)\n";
    return pattern;
}

const auto outermost_calls = calls({ "PageConnection.get_body_stream", "Quindle.main", "StartUp.start_up" });

}

TEST(StartUp, AReportListsTheRealCallsAndThoseOfTheCauseAsFarAsTheyDiffer)
{
    auto errors = play(
        { "bad port", { answers(redirect("http://h:x/")) }, "", "MalformedAddressFailure: For input string: \"x\"" });
    EXPECT_THAT(errors,
        MatchesRegex("[^\n]+\n"
            + calls({ "Failure.Failure", "OrdinaryFailure.OrdinaryFailure", "IoFailure.IoFailure",
                "MalformedAddressFailure.MalformedAddressFailure", "AddressParser.parse_address", "Redirect.target_of",
                "Redirect.redirect_in" })
            + outermost_calls + "Caused by: NumberFormatFailure: For input string: \"x\"\n"
            + calls({ "Failure.Failure", "OrdinaryFailure.OrdinaryFailure", "UsageFailure.UsageFailure",
                "IllegalArgumentFailure.IllegalArgumentFailure", "NumberFormatFailure.NumberFormatFailure",
                "AddressParser.parse_port" })
            + any_calls + calls({ "AddressParser.parse_address" }) + "\t\\.\\.\\. 5 more\n"));
}

TEST(StartUp, AStrippedBinaryStillReportsTheFirstLine)
{
    auto stripped = testing::TempDir() + "quindle-stripped-" + std::to_string(::getpid());
    ASSERT_EQ(Process({ "strip", "-o", stripped, QUINDLE_EXECUTABLE }).wait(), 0);
    play({ .name = "stripped",
        .connections = {},
        .report = "ConnectFailure: Connection refused",
        .executable = stripped });
    std::remove(stripped.c_str());
}

TEST(StartUp, ABadCommandLineEndsTheProcessBeforeAnyConnection)
{
    Process bad_option({ QUINDLE_EXECUTABLE, "-D=x", "--runtime:max-memory=\n" });
    EXPECT_EQ(bad_option.wait(), 1);
    EXPECT_THAT(bad_option.errors(), MatchesRegex("error: [^\n]+\n"));

    play({ "empty key", {}, "", "Fatal error: a -D setting has an empty key", { "-D=x" }, 99 });
    play({ "no memory at all", {}, "", out_of_memory, { "--runtime:max-memory=0" } });
}

TEST(StartUp, OnlyASegmentationFaultIsCaught)
{
    auto meets = [](int signal) {
        return Connection { { receives(request()), [=](Peer& peer) { peer.program.send_signal(signal); },
            stays_open() } };
    };
    play_all({
        { "crash", { meets(SIGSEGV) }, "", "Fatal error: segmentation fault", {}, 99 },
        { "handler off", { meets(SIGSEGV) }, "", "", { "--runtime:crash-handler=off" }, 128 + SIGSEGV },
        { "termination", { meets(SIGTERM) }, "", "", {}, 128 + SIGTERM },
    });
}

}
