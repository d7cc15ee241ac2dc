#include "startup/CommandLine.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

namespace Quindle {

TEST(CommandLine, TakesItsOwnFormsAndLeavesTheRest)
{
    std::vector<Text> arguments { u"-Da=1", u"--help", u"--runtime:crash-handler=off", u"-Da=b=c", u"-Dbare",
        u"-Dempty=", u"--runtime" };
    Settings settings;
    auto options = take_runtime_options(arguments);
    take_settings(arguments, settings);

    EXPECT_EQ(arguments, (std::vector<Text> { u"--help", u"-Dbare", u"--runtime" }));
    EXPECT_FALSE(options.crash_handler);
    EXPECT_EQ(options.max_memory, 512u << 20);
    EXPECT_EQ(settings.text(u"a"), u"b=c");
    EXPECT_EQ(settings.text(u"empty"), u"");
}

TEST(CommandLine, ReadsSizesAndRefusesAnyOtherOption)
{
    auto max_memory = [](TextView option) {
        std::vector arguments { concat(u"--runtime:", option) };
        return take_runtime_options(arguments).max_memory;
    };
    EXPECT_EQ(max_memory(u"max-memory=100"), 100u);
    EXPECT_EQ(max_memory(u"max-memory=3k"), 3u << 10);
    EXPECT_EQ(max_memory(u"max-memory=3m"), 3u << 20);
    EXPECT_EQ(max_memory(u"max-memory=8g"), size_t { 8 } << 30);

    for (TextView option : { u"", u"max-memory", u"max-memory=k", u"max-memory=-1", u"max-memory=1kb",
             u"max-memory=17179869184g", u"crash-handler=1", u"other=on" })
        EXPECT_THROW(max_memory(option), MalformedRuntimeOption) << to_utf8(option);
}

}
