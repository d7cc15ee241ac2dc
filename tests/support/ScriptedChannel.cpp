/*
 * Plays back scripted bytes from a queue of pieces. A read takes from the front piece alone, and
 * the ending shows once the queue is empty. The offset into that piece is what read() and
 * available() share.
 */
#include "tests/support/ScriptedChannel.h"

#include "base/Failure.h"

namespace Quindle {

std::vector<Pieces> divisions_of(std::string_view bytes)
{
    std::vector<Pieces> divisions { one_by_one(bytes) };
    // Offset 0 leaves the first half empty and so stands for the uncut bytes; "ab" gives ""+"ab"
    // and "a"+"b".
    for (size_t offset = 0; offset < bytes.size(); ++offset)
        divisions.push_back({ std::string(bytes.substr(0, offset)), std::string(bytes.substr(offset)) });
    return divisions;
}

Pieces one_by_one(std::string_view bytes)
{
    Pieces pieces;
    for (char byte : bytes)
        pieces.emplace_back(1, byte);
    return pieces;
}

ScriptedChannel::ScriptedChannel(const Pieces& pieces, Ending ending)
    : m_pieces(pieces.begin(), pieces.end())
    , m_ending(ending)
{
    // An empty piece would make a read return zero, which PageTextDecoder treats as a failure.
    std::erase(m_pieces, "");
}

std::optional<size_t> ScriptedChannel::read(std::span<char> buffer)
{
    if (m_pieces.empty()) {
        if (m_ending == Ending::Reset)
            throw SocketFailure(u"Connection reset");
        if (m_ending == Ending::Silence)
            throw WouldWait();
        return std::nullopt;
    }

    auto count = m_pieces.front().copy(buffer.data(), buffer.size(), m_offset);
    m_offset += count;
    if (m_offset == m_pieces.front().size()) {
        m_pieces.pop_front();
        m_offset = 0;
    }
    return count;
}

size_t ScriptedChannel::available()
{
    if (m_pieces.empty() && m_ending == Ending::Reset)
        throw SocketFailure(u"Connection reset");
    return m_offset > 0 ? m_pieces.front().size() - m_offset : 0;
}

}
