#include "text/TokenSplitter.h"

#include "base/Failure.h"

#include <algorithm>

namespace Quindle {

constexpr size_t initial_capacity = 1024;

TokenSplitter::TokenSplitter(PageTextDecoder& source, size_t buffer_limit)
    : m_source(source)
    , m_buffer_limit(buffer_limit)
    , m_buffer(initial_capacity)
{
}

bool TokenSplitter::has_next()
{
    // Measuring may move the position, so it comes first.
    auto gap = measure(Run::Whitespace);
    return m_position + gap < m_length;
}

Text TokenSplitter::next()
{
    auto gap = measure(Run::Whitespace);
    m_position += gap;

    auto length = measure(Run::Token);
    if (length == 0)
        throw NoSuchElementFailure();
    Text token(&m_buffer[m_position], length);
    m_position += length;
    return token;
}

void TokenSplitter::close()
{
    if (m_closed)
        return;
    try {
        m_source.close();
    } catch (const IoFailure&) {
        // Nothing more was to be read, so nothing is lost.
    }
    m_closed = true;
}

// The length of the run at the position, read up to the unit that ends it. Making room may move the position, so the
// search keeps its place as a distance from there.
size_t TokenSplitter::measure(Run run)
{
    if (m_closed)
        throw IllegalStateFailure(u"Token splitter closed");

    size_t length = 0;
    while ((m_position + length < m_length || read_more())
        && is_whitespace(m_buffer[m_position + length]) == (run == Run::Whitespace))
        ++length;
    return length;
}

bool TokenSplitter::read_more()
{
    if (m_input_ended)
        return false;
    if (m_length == m_buffer.size())
        make_room();

    try {
        if (auto count = m_source.read(std::span(m_buffer).subspan(m_length))) {
            m_length += *count;
            return true;
        }
    } catch (const IoFailure&) {
        // What arrived is still listed. The body remembers the break, for whoever wants to report it.
    }
    m_input_ended = true;
    return false;
}

void TokenSplitter::make_room()
{
    if (m_position > 0) {
        std::copy(m_buffer.data() + m_position, m_buffer.data() + m_length, m_buffer.data());
        m_length -= m_position;
        m_position = 0;
    } else if (m_buffer.size() < m_buffer_limit) {
        m_buffer.resize(m_buffer.size() * 2);
    } else {
        throw IllegalArgumentFailure();
    }
}

}
