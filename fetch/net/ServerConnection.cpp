#include "fetch/net/ServerConnection.h"

#include "base/Failure.h"

namespace Quindle {

constexpr size_t largest_write = 8192;

ServerConnection::ServerConnection(Address address, ProxyDescriptor proxy, std::unique_ptr<ByteChannel> channel)
    : m_address(std::move(address))
    , m_proxy(std::move(proxy))
    , m_channel(std::move(channel))
    , m_input(*m_channel)
{
}

void ServerConnection::write(std::string_view bytes)
{
    try {
        for (size_t offset = 0; offset < bytes.size(); offset += largest_write)
            m_channel->write(bytes.substr(offset, largest_write));
    } catch (const IoFailure&) {
        m_write_has_failed = true;
    }
}

}
