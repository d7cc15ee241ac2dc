#include "fetch/net/BufferedInput.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Quindle {

BufferedInput::BufferedInput(ByteSource& source)
    : m_source(source)
{
}

std::string_view BufferedInput::peek(size_t count)
{
    while (buffered() < count && fill()) { }
    return { m_buffer.data() + m_begin, std::min(count, buffered()) };
}

std::optional<char> BufferedInput::take_byte()
{
    if (peek(1).empty())
        return std::nullopt;
    return m_buffer[m_begin++];
}

bool BufferedInput::take_if(char byte)
{
    if (!peek(1).starts_with(byte))
        return false;
    ++m_begin;
    return true;
}

void BufferedInput::drop_if_next(char byte)
{
    if (buffered() > 0)
        take_if(byte);
    else
        m_to_drop = byte;
}

std::optional<size_t> BufferedInput::read(std::span<char> destination)
{
    if (peek(1).empty())
        return std::nullopt;
    auto count = std::min(destination.size(), buffered());
    std::memcpy(destination.data(), m_buffer.data() + m_begin, count);
    m_begin += count;
    return count;
}

size_t BufferedInput::available()
{
    if (buffered() > 0)
        return buffered();
    auto received = m_source.available();
    return m_to_drop && received > 0 ? received - 1 : received;
}

// False at the end of the input.
bool BufferedInput::fill()
{
    std::memmove(m_buffer.data(), m_buffer.data() + m_begin, buffered());
    m_end -= std::exchange(m_begin, 0);

    auto count = m_source.read(std::span(m_buffer).subspan(m_end));
    if (!count)
        return false;
    m_end += *count;
    if (std::exchange(m_to_drop, std::nullopt) == m_buffer[m_begin])
        ++m_begin;
    return true;
}

}
