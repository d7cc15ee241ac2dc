/*
 * Runs scripted bytes through a decoder and a splitter and compares the tokens. Since the splitter
 * measures runs inside a buffer of 1024 units that shifts or doubles when full, several cases are
 * sized to cross its edge. Others pin down when it reads, how long a run may be, and what it does
 * at the end or after closing.
 */
#include "text/TokenSplitter.h"
#include "tests/support/Outcome.h"
#include "tests/support/ScriptedChannel.h"

#include <gtest/gtest.h>

namespace Quindle {

namespace {

using namespace std::literals;
using Tokens = std::vector<std::string>;

Tokens tokens_of(const Pieces& pieces, Ending ending = Ending::Close, size_t buffer_limit = 1 << 20)
{
    ScriptedChannel body(pieces, ending);
    PageTextDecoder decoder(body);
    TokenSplitter splitter(decoder, buffer_limit);
    Tokens tokens;
    while (splitter.has_next())
        tokens.push_back(to_utf8(splitter.next()));
    return tokens;
}

}

TEST(TokenSplitter, ExactlyTwentySixUnitsAreWhitespace)
{
    Text whitespace;
    // An int, because a char16_t would wrap from 0xFFFF to 0 and the loop would not end.
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        if (is_whitespace(static_cast<char16_t>(unit)))
            whitespace += static_cast<char16_t>(unit);
    }
    EXPECT_EQ(whitespace,
        u"\t\n\v\f\r\x1C\x1D\x1E\x1F \u1680\u180E\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2008\u2009\u200A"
        u"\u2028\u2029\u205F\u3000");
}

TEST(TokenSplitter, SplitsAlikeHoweverTheTextArrivesAndWhetherItEndsOrBreaks)
{
    // With 1023 x's before it, the emoji's high half takes the last place and its low half needs a
    // larger buffer. In the last case "bcd" fills units 1021 to 1023 and is shifted to the front
    // to make room for "efg".
    const std::pair<std::string, Tokens> cases[] {
        { "", {} },
        { "\t\r\n\u3000", {} },
        { " a  b\n", { "a", "b" } },
        { "abc de", { "abc", "de" } },
        { "\uFEFFa\u00A0\0😀\u180Ez"s, { "\uFEFFa\u00A0\0😀"s, "z" } },
        // Across the first buffer's edge
        { repeated("x", 1023) + "😀 y", { repeated("x", 1023) + "😀", "y" } },
        { repeated("x", 1024), { repeated("x", 1024) } },
        { "a" + repeated(" ", 1020) + "bcdefg" + repeated(" ", 1100) + "h", { "a", "bcdefg", "h" } },
    };
    for (auto& [text, expected] : cases) {
        for (auto& pieces : divisions_of(text)) {
            // An assertion that stops at the first mismatch, as the longest text is divided in
            // over two thousand ways.
            ASSERT_EQ(tokens_of(pieces), expected);
            ASSERT_EQ(tokens_of(pieces, Ending::Reset), expected);
        }
    }
}

TEST(TokenSplitter, ReadsOnlyWhenItCannotAnswerOtherwise)
{
    ScriptedChannel body({ "a b" }, Ending::Silence);
    PageTextDecoder decoder(body);
    TokenSplitter splitter(decoder);
    EXPECT_TRUE(splitter.has_next());
    EXPECT_TRUE(splitter.has_next());
    EXPECT_EQ(splitter.next(), u"a");
    EXPECT_TRUE(splitter.has_next());
    // Nothing has yet ended "b", so the splitter must read on. WouldWait is no IoFailure and
    // therefore does not pass for the end of the text.
    EXPECT_THROW(splitter.next(), WouldWait);
}

TEST(TokenSplitter, OnlyALongRunMeetsTheBufferLimit)
{
    auto outcome = [](const std::string& text) {
        return outcome_of([&] { tokens_of({ text }, Ending::Close, 2048); });
    };
    // A run of 2047 leaves one of the 2048 places for the unit that ends it.
    EXPECT_EQ(outcome(repeated(repeated("x", 2047) + repeated(" ", 2047), 5)), "");
    // The token fills the buffer, and the failure comes before the splitter can learn that the
    // text ends there.
    EXPECT_EQ(outcome("a " + repeated("x", 2048)), "IllegalArgumentFailure");
    EXPECT_EQ(outcome("a" + repeated(" ", 2048)), "IllegalArgumentFailure");
}

TEST(TokenSplitter, RefusesUsePastTheEndAndClosesEvenIfItsSourceFailsTo)
{
    struct final : ByteSource {
        std::optional<size_t> read(std::span<char>) override { return std::nullopt; }
        size_t available() override { return 0; }
        // Counts the attempt before it throws.
        void close() override { throw IoFailure(concat(++closes)); }
        int closes = 0;
    } body;
    PageTextDecoder decoder(body);
    TokenSplitter splitter(decoder);
    EXPECT_THROW(splitter.next(), NoSuchElementFailure);

    splitter.close();
    // The decoder still counts as open after its body's close() threw, so it is the splitter's own
    // flag that stops this second call.
    splitter.close();
    EXPECT_EQ(body.closes, 1);
    EXPECT_THROW(splitter.has_next(), IllegalStateFailure);
    EXPECT_THROW(splitter.next(), IllegalStateFailure);
}

}
