// The one interface through which bytes are read, whether from a socket, a response body or a test's stand-in.

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Quindle {

class ByteSource {
public:
    ByteSource() = default;
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;
    virtual ~ByteSource() = default;

    // Waits for at least one byte and gives the number stored, or nothing at the end. The buffer is never empty.
    virtual std::optional<size_t> read(std::span<char> buffer) = 0;
    // Above 0 only when a read would give bytes without waiting.
    virtual size_t available() = 0;
    virtual void close() = 0;
};

// A source that can also be written to.
class ByteChannel : public ByteSource {
public:
    // Hands over all of the bytes, or raises a failure.
    virtual void write(std::string_view bytes) = 0;
};

// Gives nothing when the source ends first.
std::optional<std::string> read_exactly(ByteSource&, size_t count);

}
