#include "fetch/http/Framing.h"
#include "fetch/net/KeepAlivePool.h"
#include "tests/support/Connections.h"
#include "tests/support/Outcome.h"

#include <gtest/gtest.h>

namespace Quindle {

namespace {

const std::string ok = "HTTP/1.1 200 OK\r\n";
const std::string chunked = ok + "Transfer-Encoding: CHUNKED\r\n\r\n";
const std::string five_bytes = ok + "Content-Length: 5\r\n\r\n";

struct Response {
    Response(const Pieces& pieces, Ending ending)
        : server(scripted_connection(u"http://h/", {}, pieces, ending))
        , head(read_response_head(server.connection->input()).value())
        , body(open_body(std::move(server.connection), head))
    {
    }

    // Gives the data, and behind it the failure if one ended it.
    std::string read_to_end()
    {
        std::string data;
        auto failure = outcome_of([&] {
            std::array<char, 4> buffer;
            while (auto count = body->read(buffer))
                data.append(buffer.data(), *count);
        });
        return failure.empty() ? data : data + "|" + failure;
    }

    std::string fate_of_connection() const
    {
        if (server.is_closed())
            return "closed";
        return keep_alive_pool().take(parse_address(u"http://h/"), {}) ? "pooled" : "open";
    }

    ScriptedConnection server;
    ResponseHead head;
    std::unique_ptr<BodyStream> body;
};

}

TEST(BodyStream, AWholeBodyEndsWhereItsFramingSaysWithoutWaitingForMore)
{
    struct Case {
        std::string bytes;
        std::string data;
        std::string fate = "pooled";
    };
    const Case cases[] {
        { five_bytes + "hello, more", "hello" },
        { ok + "Content-Length: 9\r\ncontent-length: +2\r\nConnection: close\r\n\r\nhello", "he", "closed" },
        { ok + "Content-Length: 5\n\r\nhello", "hello" },
        { "HTTP/1.1 204\r\nContent-Length: 5\r\n\r\nhello", "" },
        { "HTTP/1.0 304\r\n\r\nhello", "", "closed" },
        { ok + "Transfer-Encoding: chunked\r\nContent-Length: 0\r\n\r\n1\r\na", "" },
        { ok + "Transfer-Encoding: chunked\r\nContent-Length: 1\r\n\r\n2\r\nab\r\n0\r\n\r\n", "ab" },
        { chunked + "A;x=y\r\n0123456789\r\n00002 \n\r\n\r\n0\nA: 1\r\n\r\nmore", "0123456789\r\n" },
        { chunked + "1" + repeated(" ", 2048) + "\na\r\n0\r\n\r\n", "a" },
    };
    for (auto& row : cases) {
        for (auto& pieces : divisions_of(row.bytes)) {
            Response response(pieces, Ending::Silence);
            ASSERT_EQ(response.read_to_end(), row.data) << row.bytes;
            ASSERT_EQ(response.fate_of_connection(), row.fate) << row.bytes;
            ASSERT_EQ(response.read_to_end(), "");
            ASSERT_EQ(response.body->available(), 0u);
        }
    }
}

TEST(BodyStream, WithoutAUsableFramingItLastsUntilTheServerCloses)
{
    for (std::string header : { "Content-Length: -1", "Content-Length: 1x", "Content-Length: 9223372036854775808",
             "Transfer-Encoding: gzip, chunked" }) {
        Response response({ ok + header + "\r\n\r\n1\r\na\r\n" }, Ending::Close);
        EXPECT_EQ(response.read_to_end(), "1\r\na\r\n") << header;
        EXPECT_EQ(response.fate_of_connection(), "open");
        response.body->close();
        EXPECT_EQ(response.fate_of_connection(), "closed");
        EXPECT_EQ(response.read_to_end(), "|IoFailure: stream is closed");
    }
}

TEST(BodyStream, AllDataBeforeAFailureIsDeliveredAndOnlyAFailureInTheTrailerIsNoBreak)
{
    enum class Page { BrokenOff, Whole };
    struct Case {
        std::string bytes;
        std::string failure;
        Page page = Page::BrokenOff;
        Ending ending = Ending::Close;
    };
    const auto abc = chunked + "3\r\nabc";
    const Case cases[] {
        { five_bytes + "abc", "IoFailure: Premature EOF" },
        { ok + "Content-Length: 9223372036854775807\r\n\r\nabc", "IoFailure: Premature EOF" },
        { ok + "\r\nabc", "SocketFailure: Connection reset", Page::BrokenOff, Ending::Reset },
        { chunked + "7fffffff\r\nabc", "IoFailure: Premature EOF" },
        { abc + "\n", "IoFailure: missing CR" },
        { abc + "\r\r", "IoFailure: missing LF" },
        { abc + "\r\n 1\r\n", "IoFailure: Bogus chunk size" },
        { abc + "\r\n80000000\r\n", "IoFailure: Bogus chunk size" },
        { abc + "\r\n10000000000000000\r\n", "IoFailure: Bogus chunk size" },
        { abc + "\r\n1" + repeated(" ", 2049), "IoFailure: Chunk header too long" },
        { abc + "\r\n0\r", "IoFailure: Premature EOF" },
        { abc + "\r\n0\r\n", "IoFailure: Premature EOF", Page::Whole },
        { abc + "\r\n0\r\n\n", "IoFailure: LF should be proceeded by CR", Page::Whole },
        { abc + "\r\n0\r\nA\r\n", "IoFailure: Malformed tailer - format should be key:value", Page::Whole },
    };
    for (auto& row : cases) {
        for (auto& pieces : divisions_of(row.bytes)) {
            Response response(pieces, row.ending);
            ASSERT_EQ(response.read_to_end(), "abc|" + row.failure) << row.bytes;
            ASSERT_EQ(response.read_to_end(), "|" + row.failure);
            response.body->close();
            ASSERT_EQ(response.fate_of_connection(), "closed");
            ASSERT_EQ(outcome_of([&] { response.body->raise_if_broken_off(); }),
                row.page == Page::BrokenOff ? row.failure : "");
        }
    }
}

TEST(BodyStream, AFailureMetByTheAvailabilityQueryIsABreakToo)
{
    Response response({ ok + "\r\n" }, Ending::Reset);
    EXPECT_THROW(response.body->available(), SocketFailure);
    EXPECT_THROW(response.body->raise_if_broken_off(), SocketFailure);
}

TEST(BodyStream, TheTrailerJoinsTheHeaders)
{
    Response response({ chunked + "0\r\n Checked \t: a:b \r\n\r\n" }, Ending::Silence);
    response.read_to_end();
    EXPECT_EQ(response.head.headers.entries().back(), (Header { u"Checked", u"a:b" }));
}

TEST(BodyStream, AnEarlyCloseSavesTheConnectionOnlyIfTheRestHasArrived)
{
    const std::pair<std::string, std::string> cases[] {
        { five_bytes + "hello", "pooled" },
        { five_bytes + "hell", "closed" },
        { chunked + "1\r\na\r\n0\r\n\r\n", "pooled" },
        { chunked + "1\r\na\r\n0\r\n\r", "closed" },
    };
    for (auto& [bytes, fate] : cases) {
        Response response({ bytes }, Ending::Silence);
        response.body->close();
        EXPECT_EQ(response.fate_of_connection(), fate) << bytes;
    }
}

}
