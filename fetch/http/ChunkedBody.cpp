#include "fetch/http/ChunkedBody.h"

#include "base/Failure.h"
#include "base/Numbers.h"

#include <algorithm>
#include <utility>

namespace Quindle {

constexpr size_t longest_size_line = 2049;

ChunkedBody::ChunkedBody(
    std::unique_ptr<ServerConnection> connection, std::optional<KeepAlive> keep_alive, HeaderList& response_headers)
    : BodyStream(std::move(connection), keep_alive)
    , m_response_headers(response_headers)
{
}

std::optional<size_t> ChunkedBody::read_framed(std::span<char> buffer)
{
    if (m_left_in_chunk == 0) {
        if (!std::exchange(m_before_first_chunk, false))
            read_end_of_chunk();
        m_left_in_chunk = read_chunk_size();
        if (m_left_in_chunk == 0) {
            mark_data_complete();
            read_trailer();
            release_connection();
            return std::nullopt;
        }
    }

    auto count = read_promised(buffer.first(std::min(buffer.size(), m_left_in_chunk)));
    m_left_in_chunk -= count;
    return count;
}

char ChunkedBody::read_byte()
{
    char byte = 0;
    read_promised({ &byte, 1 });
    return byte;
}

void ChunkedBody::read_end_of_chunk()
{
    if (read_byte() != '\r')
        throw IoFailure(u"missing CR");
    if (read_byte() != '\n')
        throw IoFailure(u"missing LF");
}

size_t ChunkedBody::read_chunk_size()
{
    std::string bytes;
    for (char byte = read_byte(); byte != '\n'; byte = read_byte()) {
        if (bytes.size() == longest_size_line)
            throw IoFailure(u"Chunk header too long");
        bytes += byte;
    }

    auto line = from_latin1(bytes);
    auto size = parse_digits(TextView(line).substr(0, line.find_first_not_of(hexadecimal_digits)), 16);
    if (!size || !std::in_range<int32_t>(*size))
        throw IoFailure(u"Bogus chunk size");
    return *size;
}

void ChunkedBody::read_trailer()
{
    for (auto line = read_trailer_line(); !line.empty(); line = read_trailer_line()) {
        auto [name, value] = split_at_first(line, u':');
        if (!value)
            throw IoFailure(u"Malformed tailer - format should be key:value");
        m_response_headers.append({ Text(trimmed(name)), Text(trimmed(*value)) });
    }
}

Text ChunkedBody::read_trailer_line()
{
    std::string bytes;
    for (char byte = read_byte(); byte != '\n'; byte = read_byte())
        bytes += byte;
    if (!bytes.ends_with('\r'))
        throw IoFailure(u"LF should be proceeded by CR");
    bytes.pop_back();
    return from_latin1(bytes);
}

}
