// A blocking TCP socket, without time limits. It is always of the IPv6 family and reaches IPv4 peers by their mapped
// addresses.

#pragma once

#include "base/ByteSource.h"
#include "fetch/address/IpAddress.h"

namespace Quindle {

class Socket final : public ByteChannel {
public:
    Socket();
    ~Socket() override;

    void connect(const IpAddress&, uint16_t port);
    void switch_on_no_delay();

    std::optional<size_t> read(std::span<char> buffer) override;
    size_t available() override;
    void write(std::string_view bytes) override;
    void close() override;

private:
    // While a reset is pending, the bytes that arrived before it can still be read.
    enum class ResetState { Clear, Pending, Reset };

    int open_descriptor() const;

    std::optional<int> m_descriptor;
    ResetState m_reset_state = ResetState::Clear;
    bool m_input_ended = false;
};

}
