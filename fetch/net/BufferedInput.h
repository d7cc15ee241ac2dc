// Reads a source through a buffer, so that a parser can look ahead and take single bytes cheaply.

#pragma once

#include "base/ByteSource.h"

#include <array>

namespace Quindle {

class BufferedInput {
public:
    explicit BufferedInput(ByteSource&);

    // Waits for the next few bytes and shows them without taking them. Fewer come only when the input ends first.
    std::string_view peek(size_t count);

    std::optional<char> take_byte();
    // Takes the next byte if it is the given one.
    bool take_if(char);
    // The same without waiting: a byte that has not arrived yet is judged when it does.
    void drop_if_next(char);

    // As in ByteSource.
    std::optional<size_t> read(std::span<char> destination);
    size_t available();

private:
    size_t buffered() const { return m_end - m_begin; }
    bool fill();

    ByteSource& m_source;
    std::array<char, 8192> m_buffer;
    size_t m_begin = 0;
    size_t m_end = 0;
    std::optional<char> m_to_drop; // pending only while the buffer is empty, so it concerns the first byte to come
};

}
