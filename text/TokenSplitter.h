// Cuts the page text into tokens at whitespace. It reads only when it cannot go on otherwise, and its memory grows
// with the longest token or whitespace run, never with the page.

#pragma once

#include "base/Text.h"
#include "text/PageTextDecoder.h"

namespace Quindle {

// A fixed set, which matches no library's: U+180E is in it, U+0085 and the no-break spaces are not.
constexpr bool is_whitespace(char16_t unit)
{
    if (unit < 0x1680)
        return (unit >= 0x09 && unit <= 0x0D) || (unit >= 0x1C && unit <= 0x20);
    return unit == 0x1680 || unit == 0x180E || (unit >= 0x2000 && unit <= 0x200A && unit != 0x2007) || unit == 0x2028
        || unit == 0x2029 || unit == 0x205F || unit == 0x3000;
}

class TokenSplitter {
public:
    // A token or whitespace run that reaches the buffer limit, in units, is an illegal-argument failure.
    explicit TokenSplitter(PageTextDecoder& source, size_t buffer_limit = size_t { 1 } << 30);

    // For both of these, an I/O failure of the source is simply the end of the text.
    bool has_next();
    Text next();

    // Closes the source as well.
    void close();

private:
    enum class Run { Whitespace, Token };

    size_t measure(Run);
    bool read_more();
    void make_room();

    PageTextDecoder& m_source;
    size_t m_buffer_limit;
    std::vector<char16_t> m_buffer;
    size_t m_position = 0; // where the unconsumed text begins
    size_t m_length = 0;   // where it ends
    bool m_input_ended = false;
    bool m_closed = false;
};

}
