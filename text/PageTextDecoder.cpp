#include "text/PageTextDecoder.h"

#include "base/Failure.h"
#include "base/Utf8.h"

#include <utility>

namespace Quindle {

PageTextDecoder::PageTextDecoder(ByteSource& body)
    : m_body(body)
    , m_undecoded(m_buffer.data(), 0)
{
}

std::optional<size_t> PageTextDecoder::read(std::span<char16_t> destination)
{
    if (!m_open)
        throw IoFailure(u"Stream closed");
    if (destination.empty())
        return 0;
    if (m_failure)
        std::rethrow_exception(m_failure);

    size_t stored = 0;
    if (m_carried_over)
        destination[stored++] = *std::exchange(m_carried_over, std::nullopt);

    try {
        decode_into(destination, stored);
    } catch (const Failure&) {
        m_failure = std::current_exception();
        if (stored == 0)
            throw;
    }
    return stored > 0 ? std::optional(stored) : std::nullopt;
}

void PageTextDecoder::close()
{
    if (!m_open)
        return;
    m_body.close();
    m_open = false;
}

void PageTextDecoder::decode_into(std::span<char16_t> destination, size_t& stored)
{
    while (decode_buffered(destination, stored) == Shortage::Bytes) {
        if (stored > 0 && m_body.available() == 0)
            return;
        if (!refill()) {
            // The body has ended, perhaps inside a sequence.
            if (!m_undecoded.empty())
                destination[stored++] = replacement_character;
            m_undecoded.remove_prefix(m_undecoded.size());
            return;
        }
    }
}

// Says what it ran short of first, so that after a shortage of bytes there is room for at least one more unit.
PageTextDecoder::Shortage PageTextDecoder::decode_buffered(std::span<char16_t> destination, size_t& stored)
{
    while (stored < destination.size()) {
        auto sequence = decode_sequence(m_undecoded);
        if (!sequence)
            return Shortage::Bytes;

        if (sequence->character < first_supplementary_character) {
            destination[stored++] = static_cast<char16_t>(sequence->character);
        } else {
            // A pair is parted only for a request of one unit, which would otherwise get nothing.
            bool fits = destination.size() - stored >= 2;
            if (!fits && stored > 0)
                break;
            auto [high, low] = surrogates_of(sequence->character);
            destination[stored++] = high;
            if (fits)
                destination[stored++] = low;
            else
                m_carried_over = low;
        }
        m_undecoded.remove_prefix(sequence->length);
    }
    return Shortage::Room;
}

// Reads more bytes in behind an unfinished sequence. False at the end of the body.
bool PageTextDecoder::refill()
{
    auto kept = m_undecoded.size();
    std::char_traits<char>::move(m_buffer.data(), m_undecoded.data(), kept);
    m_undecoded = { m_buffer.data(), kept };

    auto count = m_body.read(std::span(m_buffer).subspan(kept));
    if (!count)
        return false;
    if (*count == 0)
        throw IoFailure(u"Underlying input stream returned zero bytes");
    m_undecoded = { m_buffer.data(), kept + *count };
    return true;
}

}
