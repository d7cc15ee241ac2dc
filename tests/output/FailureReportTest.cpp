/*
 * Captures what is written to the standard error stream for a chain of failures, and checks the
 * form of a single call line.
 */
#include "output/FailureReport.h"

#include <gmock/gmock.h>

namespace Quindle {

namespace {

std::string report_of(const Failure& failure)
{
    testing::internal::CaptureStderr();
    write_failure_report(failure);
    return testing::internal::GetCapturedStderr();
}

}

TEST(FailureReport, TellsAnEmptyMessageFromNoneAndFollowsEveryCause)
{
    // Built from the innermost cause outwards, as each failure points to the next. An empty
    // message still prints the colon, while no message leaves the bare type name.
    OutOfMemoryError without_calls;
    UsageFailure inner(u"", &without_calls);
    IoFailure outer(u"café", &inner);
    EXPECT_THAT(report_of(outer),
        testing::MatchesRegex("IoFailure: café\n(\tat [^\n]+\n)+"
                              "Caused by: UsageFailure: \n(\tat [^\n]+\n)+\t\\.\\.\\. [1-9][0-9]* more\n"
                              "Caused by: OutOfMemoryError\n"));
}

TEST(FailureReport, ACallLineShowsAsMuchOfThePositionAsIsKnown)
{
    EXPECT_EQ(call_line({ u"A.b", u"A.cpp", 12 }), u"\tat A.b(A.cpp:12)");
    EXPECT_EQ(call_line({ u"A.b", u"A.cpp", {} }), u"\tat A.b(A.cpp)");
    EXPECT_EQ(call_line({ u"A.b", {}, 12 }), u"\tat A.b(Unknown Source)");
}

}
