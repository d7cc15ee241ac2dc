#include "fetch/address/DotSegments.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

namespace Quindle {

namespace {

constexpr auto nowhere = std::string::npos;

// The rules at their plainest: one removal at a time, starting over after each. Too slow to face a peer.
std::string by_starting_over(std::string path)
{
    auto slash_before = [&](size_t position) { return position > 0 ? path.rfind('/', position - 1) : nowhere; };

    for (size_t at = 0; (at = path.find("/./")) != nowhere;)
        path.erase(at, 2);
    for (size_t at = 0; (at = path.find("/../", at)) != nowhere;) {
        auto slash = slash_before(at);
        if (slash == nowhere || (slash == 0 && path.starts_with("/../"))) {
            at += 3;
        } else {
            path.erase(slash, at + 3 - slash);
            at = 0;
        }
    }
    while (path.ends_with("/..") && slash_before(path.find("/..")) != nowhere)
        path.erase(slash_before(path.find("/..")) + 1);
    if (path.starts_with("./") && path.size() > 2)
        path.erase(0, 2);
    if (path.ends_with("/."))
        path.pop_back();
    return path;
}

void compare_with_all_endings(const std::string& path, int segments_left)
{
    ASSERT_EQ(to_utf8(without_dot_segments(from_utf8(path))), by_starting_over(path)) << path;
    for (auto* segment : { "/", "/.", "/..", "/a", "/..a" }) {
        if (segments_left > 0 && !testing::Test::HasFailure())
            compare_with_all_endings(path + segment, segments_left - 1);
    }
}

}

TEST(DotSegments, OnePassGivesWhatStartingOverWouldForEveryShortPath)
{
    for (auto* start : { "", ".", "..", "a" })
        compare_with_all_endings(start, 7);
}

}
