#include "fetch/http/BodyStream.h"

#include "base/Failure.h"
#include "fetch/net/KeepAlivePool.h"

#include <algorithm>
#include <utility>

namespace Quindle {

BodyStream::BodyStream(std::unique_ptr<ServerConnection> connection, std::optional<KeepAlive> keep_alive)
    : m_connection(std::move(connection))
    , m_keep_alive(keep_alive)
{
}

std::optional<size_t> BodyStream::read(std::span<char> buffer)
{
    if (m_closed)
        throw IoFailure(u"stream is closed");
    if (m_failure)
        std::rethrow_exception(m_failure);
    try {
        return m_connection ? read_framed(buffer) : std::nullopt;
    } catch (const IoFailure&) {
        remember_failure();
        throw;
    }
}

size_t BodyStream::available()
{
    if (!m_connection || data_ahead() == 0)
        return 0;
    try {
        return std::min<uint64_t>(data_ahead(), input().available());
    } catch (const IoFailure&) {
        remember_failure();
        throw;
    }
}

void BodyStream::close()
{
    m_closed = true;
    if (m_keep_alive)
        skip_what_has_arrived();
    m_connection.reset();
}

void BodyStream::raise_if_broken_off() const
{
    if (m_failure && !m_data_complete)
        std::rethrow_exception(m_failure);
}

size_t BodyStream::read_promised(std::span<char> buffer)
{
    // While close() skips the rest of the body, the input counts as ending with the last byte that has arrived.
    bool would_delay_close = m_closed && input().available() == 0;
    auto count = would_delay_close ? std::nullopt : input().read(buffer);
    if (!count)
        throw IoFailure(u"Premature EOF");
    return *count;
}

void BodyStream::release_connection()
{
    auto connection = std::move(m_connection);
    if (m_keep_alive && !connection->write_has_failed())
        keep_alive_pool().put(std::move(connection), m_keep_alive->timeout_seconds);
}

void BodyStream::remember_failure()
{
    m_failure = std::current_exception();
    m_connection.reset();
}

// Saves the connection for the pool if the rest of the body is here already.
void BodyStream::skip_what_has_arrived()
{
    std::array<char, 8192> skipped;
    try {
        while (m_connection && read_framed(skipped)) { }
    } catch (const IoFailure&) {
        // The rest is not here, and nobody wants it.
    }
}

}
