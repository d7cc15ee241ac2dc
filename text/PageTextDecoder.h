// Turns the body's bytes into page text while they arrive. The bytes are UTF-8 whatever the response claims, and the
// text does not depend on how they are divided among reads.

#pragma once

#include "base/ByteSource.h"

#include <array>
#include <exception>

namespace Quindle {

class PageTextDecoder {
public:
    explicit PageTextDecoder(ByteSource& body);
    PageTextDecoder(const PageTextDecoder&) = delete;
    PageTextDecoder& operator=(const PageTextDecoder&) = delete;

    // Gives the number of units stored, or nothing at the end. Waits only while it has nothing to deliver.
    // When the body fails, the text before the failure is delivered first, and every later read raises it.
    std::optional<size_t> read(std::span<char16_t> destination);

    // Closes the body as well.
    void close();

private:
    enum class Shortage { Room, Bytes };

    void decode_into(std::span<char16_t> destination, size_t& stored);
    Shortage decode_buffered(std::span<char16_t> destination, size_t& stored);
    bool refill();

    ByteSource& m_body;
    std::array<char, 8192> m_buffer;
    std::string_view m_undecoded; // within m_buffer
    std::optional<char16_t> m_carried_over;
    std::exception_ptr m_failure;
    bool m_open = true;
};

}
