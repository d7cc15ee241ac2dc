/*
 * Makes the read system call fail with a chosen error number and checks that Socket raises a
 * SocketFailure with the right message. A read that returned normally would not give the expected
 * text.
 */
#include "fetch/net/Socket.h"
#include "tests/support/Outcome.h"
#include "tests/support/Refusal.h"

#include <gtest/gtest.h>

namespace Quindle {

TEST(Socket, AReadErrorIsNeverTheEndOfTheInput)
{
    const std::pair<uint32_t, std::string> cases[] {
        { ETIMEDOUT, "SocketFailure: Connection timed out" },
        { EHOSTUNREACH, "SocketFailure: No route to host" },
        { EPIPE, "SocketFailure: Connection reset" },
    };
    for (auto& row : cases) {
        Socket socket;
        std::array<char, 1> buffer;
        auto read = [&] { socket.read(buffer); };
        EXPECT_EQ(outcome_of([&] { while_refusing({ SYS_read }, row.first, read); }), row.second);
    }
}

}
