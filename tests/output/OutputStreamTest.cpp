/*
 * Checks where OutputStream divides its text and that nothing is lost on a difficult descriptor.
 * The first test writes to a packet socket, which keeps each write call apart. The second fills a
 * small pipe while a thread sends signals and reads late. Both collect the bytes with
 * calls_received_by, which returns after the writing end is closed.
 */
#include "output/OutputStream.h"
#include "tests/support/Descriptor.h"
#include "tests/support/Outcome.h"

#include <array>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>

namespace Quindle {

namespace {

using Calls = std::vector<std::string>;

// A socket of this type keeps the bytes of each write call apart.
std::pair<Descriptor, Descriptor> packet_pair()
{
    int ends[2];
    must(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends));
    return { Descriptor(ends[0]), Descriptor(ends[1]) };
}

Calls calls_received_by(int descriptor)
{
    Calls calls;
    // Larger than any piece written here, because a packet socket drops what does not fit the
    // buffer.
    std::array<char, 1 << 16> buffer;
    while (auto count = must(::read(descriptor, buffer.data(), buffer.size())))
        calls.emplace_back(buffer.data(), count);
    return calls;
}

}

TEST(OutputStream, WritesTheTextInPiecesOfWholeCharactersAndThenTheLineEnd)
{
    // The 😀 takes four bytes, and 8189 + 4 is more than 8192, so it moves whole to the next piece.
    // A surrogate without its partner becomes a question mark.
    const std::pair<Text, Calls> cases[] {
        { u"", { "\n" } },
        { u"naïve€😀", { "naïve€😀", "\n" } },
        { u"\xDE00-\xD83D-\xD83D", { "?-?-?", "\n" } },
        { Text(8192, u'x'), { repeated("x", 8192), "\n" } },
        { Text(20000, u'x'), { repeated("x", 8192), repeated("x", 8192), repeated("x", 3616), "\n" } },
        { Text(8189, u'x') + u"😀y", { repeated("x", 8189), "😀y", "\n" } },
    };
    for (auto& [text, expected] : cases) {
        auto [writer, reader] = packet_pair();
        OutputStream(writer).write_line(text);
        writer.close();
        EXPECT_EQ(calls_received_by(reader), expected);
    }
}

TEST(OutputStream, LosesNothingToSignalsOrToAFullNonBlockingDescriptor)
{
    // Without SA_RESTART, so that the signal interrupts a waiting call.
    struct sigaction action {};
    action.sa_handler = [](int) { };
    must(::sigaction(SIGUSR1, &action, nullptr));

    for (int flags : { 0, O_NONBLOCK }) {
        // A pipe of one page cannot take a whole piece, so calls also fall short.
        int ends[2];
        must(::pipe(ends));
        Descriptor reader(ends[0]), writer(ends[1]);
        must(::fcntl(writer, F_SETPIPE_SZ, 4096));
        must(::fcntl(writer, F_SETFL, flags));
        OutputStream stream(writer);

        std::string received;
        // The capture is evaluated in the thread that creates this one, so the signals go to the
        // writer. For 20 * 5 ms nothing is read, and the pipe stays full.
        std::thread slow_reader([&, writing_thread = ::pthread_self()] {
            for (int signal = 0; signal < 20; ++signal) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                ::pthread_kill(writing_thread, SIGUSR1);
            }
            for (auto& bytes : calls_received_by(reader))
                received += bytes;
        });
        auto text = repeated("0123456789", 10000);
        stream.write_line(from_utf8(text));
        // Must come before the join: the reader stops at the end of the input and would otherwise
        // wait forever.
        writer.close();
        slow_reader.join();

        // Compared as a truth value, so a mismatch prints the size and not 100,000 characters.
        EXPECT_TRUE(received == text + "\n") << received.size();
        EXPECT_EQ(outcome_of([&] { stream.raise_if_output_was_lost(); }), "");
    }
}

}
