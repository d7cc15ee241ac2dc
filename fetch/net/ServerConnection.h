// An open connection to the server of an address, or to a proxy on the way there. It has one owner at a time (a page
// connection, a body stream or the keep-alive pool) and is closed by being destroyed.

#pragma once

#include "fetch/net/BufferedInput.h"
#include "fetch/net/ProxyDescriptor.h"

#include <memory>

namespace Quindle {

class ServerConnection {
public:
    ServerConnection(Address, ProxyDescriptor, std::unique_ptr<ByteChannel>);

    const Address& address() const { return m_address; }
    void set_address(Address address) { m_address = std::move(address); }

    const ProxyDescriptor& proxy() const { return m_proxy; }
    bool is_via_http_proxy() const { return m_proxy.kind == ProxyDescriptor::Kind::Http; }

    BufferedInput& input() { return m_input; }

    // A failed write raises nothing: it shows only in write_has_failed().
    void write(std::string_view bytes);
    bool write_has_failed() const { return m_write_has_failed; }

private:
    Address m_address;
    ProxyDescriptor m_proxy;
    std::unique_ptr<ByteChannel> m_channel;
    BufferedInput m_input;
    bool m_write_has_failed = false;
};

}
