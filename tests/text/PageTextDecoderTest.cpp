/*
 * Feeds scripted bytes to the decoder and compares the UTF-16 units it delivers with those
 * expected. The helpers read in requests of a chosen size until the text ends or a failure is
 * raised. The tests vary both how the bytes arrive and how many units are asked for, then look at
 * waiting, broken bodies and closing.
 */
#include "text/PageTextDecoder.h"
#include "tests/support/Outcome.h"
#include "tests/support/ScriptedChannel.h"

#include <gtest/gtest.h>

namespace Quindle {

namespace {

using namespace std::literals;

// An empty result means the end, because the decoder stores at least one unit otherwise.
Text read_once(PageTextDecoder& decoder, size_t count)
{
    Text text(count, u'\0');
    text.resize(decoder.read(text).value_or(0));
    return text;
}

// Gives the outcome of the last read.
std::string read_to_end(PageTextDecoder& decoder, size_t count, Text& text)
{
    // The text is appended to as reads succeed, so after a failure it still holds what came
    // before.
    return outcome_of([&] {
        for (Text more; !(more = read_once(decoder, count)).empty();)
            text += more;
    });
}

}

TEST(PageTextDecoder, DecodesAlikeHoweverBytesArriveAndUnitsAreAskedFor)
{
    // A truncated but valid beginning gives one U+FFFD, as E2 82 does before z. E0 80 gives two,
    // since 80 cannot follow E0, yet the encoded surrogate ED A0 80 gives just one.
    const std::pair<std::string_view, TextView> cases[] {
        { "", u"" },
        { "a\0\x7F"sv, u"a\0\x7F"sv },
        { "\xEF\xBB\xBFz", u"\uFEFFz" },
        { "\xC2\x80\xDF\xBF", u"\u0080\u07FF" },
        { "\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF", u"\u0800\uD7FF\uE000\uFFFF" },
        { "z\xF0\x90\x80\x80\xF0\x9F\x98\x80z\xF4\x8F\xBF\xBF", u"z\U00010000😀z\U0010FFFF" },
        // Bytes that begin nothing
        { "\x80\xC0\x80\xC1\xBF\xFF", u"������" },
        { "\xF5\x80\x80\x80", u"����" },
        // A second byte out of range
        { "\xC2z\xE9z", u"�z�z" },
        { "\xE0\x9F\xBF", u"���" },
        { "\xF0\x8F\xBF\xBF", u"����" },
        { "\xF4\x90\x80\x80", u"����" },
        // A later byte out of range
        { "\xE2\x82z\xF0\x9Fz\xF0\x9F\x98z\xE2\x82\xC3\xA9", u"�z�z�z�é" },
        // Encoded surrogates
        { "\xED\xA0\x80\xED\xB0\x80\xED\xA0z", u"���z" },
        // The body ends inside a sequence
        { "z\xC3", u"z�" },
        { "z\xF0\x9F\x98", u"z�" },
        { "z\xED\xA0", u"z�" },
        { "z\xE0\x80", u"z��" },
    };
    for (auto [bytes, expected] : cases) {
        for (auto& pieces : divisions_of(bytes)) {
            // A request of 1 parts every surrogate pair, while 2 and 3 can leave a unit unused
            // when a pair does not fit.
            for (size_t count : { 1u, 2u, 3u, 100u }) {
                ScriptedChannel body(pieces);
                PageTextDecoder decoder(body);
                Text text;
                EXPECT_EQ(read_to_end(decoder, count, text), "");
                EXPECT_EQ(text, Text(expected)) << testing::PrintToString(pieces) << " by " << count;
            }
        }
    }
}

TEST(PageTextDecoder, DeliversWhatItHoldsWithoutWaitingAndKeepsPairsTogether)
{
    ScriptedChannel body({ "ab😀😀\xFF\xE2\x82" }, Ending::Silence);
    PageTextDecoder decoder(body);
    // One unit is left after "ab", too few for the pair, so the read stops short.
    EXPECT_EQ(read_once(decoder, 3), u"ab");
    EXPECT_EQ(read_once(decoder, 1), u"\xD83D");
    // The low half carried over comes first. E2 82 stays undecoded, and with text to deliver and
    // nothing available, the decoder returns rather than wait.
    EXPECT_EQ(read_once(decoder, 100), u"\xDE00😀�");
    EXPECT_THROW(read_once(decoder, 100), WouldWait);
}

TEST(PageTextDecoder, DeliversAllTextBeforeABreakAndThenStaysFailed)
{
    // Longer than the byte buffer, and its unfinished sequence gives no U+FFFD.
    auto whole = repeated("€", 5000);
    // The 8192-byte buffer first ends two bytes into a €, since 2730 of them take 8190, so that
    // sequence must be completed by the next fill.
    for (size_t count : { 1u, 7u, 10000u }) {
        ScriptedChannel body({ whole + "\xE2\x82" }, Ending::Reset);
        PageTextDecoder decoder(body);
        Text text;
        EXPECT_EQ(read_to_end(decoder, count, text), "SocketFailure: Connection reset");
        // The failure is now raised from the decoder's memory, and the comparison below shows that
        // no text was added.
        EXPECT_EQ(read_to_end(decoder, count, text), "SocketFailure: Connection reset");
        EXPECT_EQ(to_utf8(text), whole);
    }
}

TEST(PageTextDecoder, RefusesABodyThatGivesNeitherBytesNorAnEnd)
{
    struct final : ByteSource {
        // Without a failure here the decoder would ask again for ever.
        std::optional<size_t> read(std::span<char>) override { return 0; }
        size_t available() override { return 0; }
        void close() override { }
    } body;
    PageTextDecoder decoder(body);
    Text text;
    EXPECT_EQ(read_to_end(decoder, 1, text), "IoFailure: Underlying input stream returned zero bytes");
}

TEST(PageTextDecoder, ClosesTheBodyOnce)
{
    ScriptedChannel body({ "a" });
    PageTextDecoder decoder(body);
    decoder.close();
    decoder.close();
    EXPECT_EQ(body.record()->closes, 1);
    Text text;
    // The unread "a" is not delivered, as the closed state is checked first.
    EXPECT_EQ(read_to_end(decoder, 1, text), "IoFailure: Stream closed");
}

}
