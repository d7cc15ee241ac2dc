// A UTF-8 text stream over a descriptor. It holds nothing back, and writing neither raises nor allocates, so that it
// can still report exhausted memory.

#pragma once

#include "base/Text.h"

#include <initializer_list>
#include <mutex>

namespace Quindle {

class OutputStream {
public:
    explicit OutputStream(int descriptor);

    // The fragments are written as the one text that they make together.
    void write(std::initializer_list<TextView> fragments);
    void write_line(std::initializer_list<TextView> fragments);
    void write_line(TextView text) { write_line({ text }); }

    // Keeps other threads' writes out from between several lines.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock(m_mutex); }

    // Raises an I/O failure if output that somebody still wanted was refused, as by a full disk.
    void raise_if_output_was_lost();

private:
    void write_in_pieces(std::initializer_list<TextView> fragments);
    void hand_over(std::string_view piece);

    int m_descriptor;
    std::optional<int> m_first_error;
    std::recursive_mutex m_mutex;
};

OutputStream& standard_output();
OutputStream& standard_error();

}
