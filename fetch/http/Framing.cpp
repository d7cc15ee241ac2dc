#include "fetch/http/Framing.h"

#include "base/Failure.h"
#include "fetch/http/ChunkedBody.h"

#include <algorithm>
#include <limits>

namespace Quindle {

class FixedLengthBody final : public BodyStream {
public:
    FixedLengthBody(std::unique_ptr<ServerConnection> connection, std::optional<KeepAlive> keep_alive, uint64_t length)
        : BodyStream(std::move(connection), keep_alive)
        , m_left(length)
    {
        release_if_finished();
    }

private:
    std::optional<size_t> read_framed(std::span<char> buffer) override
    {
        auto count = read_promised(buffer.first(std::min<uint64_t>(buffer.size(), m_left)));
        m_left -= count;
        release_if_finished();
        return count;
    }

    uint64_t data_ahead() const override { return m_left; }

    void release_if_finished()
    {
        if (m_left == 0)
            release_connection();
    }

    uint64_t m_left;
};

class UntilCloseBody final : public BodyStream {
public:
    UntilCloseBody(std::unique_ptr<ServerConnection> connection, HeadEnd head_end)
        : BodyStream(std::move(connection), std::nullopt)
        , m_head_end(head_end)
    {
    }

private:
    std::optional<size_t> read_framed(std::span<char> buffer) override
    {
        // A close ends the body in good order only if the head arrived intact (RFC 9112, section 8).
        if (m_head_end == HeadEnd::EndOfInput)
            throw IoFailure(u"Premature EOF");
        return input().read(buffer);
    }

    uint64_t data_ahead() const override { return std::numeric_limits<uint64_t>::max(); }

    HeadEnd m_head_end;
};

std::unique_ptr<BodyStream> open_body(std::unique_ptr<ServerConnection> connection, ResponseHead& head)
{
    auto keep_alive = decide_keep_alive(head, *connection);
    auto length = head.content_length();

    // A length of 0 wins even over chunking, which wins over any other length.
    if (head.is_bodiless() || length == 0)
        return std::make_unique<FixedLengthBody>(std::move(connection), keep_alive, 0);
    if (head.is_chunked())
        return std::make_unique<ChunkedBody>(std::move(connection), keep_alive, head.headers);
    if (length > 0)
        return std::make_unique<FixedLengthBody>(std::move(connection), keep_alive, *length);
    return std::make_unique<UntilCloseBody>(std::move(connection), head.end);
}

}
