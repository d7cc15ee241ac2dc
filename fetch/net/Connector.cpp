#include "fetch/net/Connector.h"

#include "base/Failure.h"
#include "fetch/net/KeepAlivePool.h"
#include "fetch/net/NameLookup.h"
#include "fetch/net/Socket.h"

namespace Quindle {

namespace {

void connect_directly(Socket& socket, const Endpoint& peer, const std::optional<IpAddress>& address)
{
    if (!address)
        throw UnknownHostFailure(peer.host);
    socket.connect(address->is_all_zero() ? name_lookup().own_address() : *address, peer.port);
}

std::unique_ptr<Socket> open_socket(const Endpoint& destination, const ProxyDescriptor& proxy)
{
    auto& peer = proxy.kind == ProxyDescriptor::Kind::Http ? proxy.endpoint : destination;
    auto address = name_lookup().first_address_of(peer.host);
    auto socket = std::make_unique<Socket>();
    connect_directly(*socket, peer, address);
    socket->switch_on_no_delay();
    return socket;
}

}

std::unique_ptr<ServerConnection> take_connection(const Address& address, PoolUse pool_use)
{
    auto proxy = ProxyDescriptor::direct();
    auto idle = pool_use == PoolUse::Allowed ? keep_alive_pool().take(address, proxy) : nullptr;
    return idle ? std::move(idle) : open_connection(address, proxy);
}

std::unique_ptr<ServerConnection> open_connection(const Address& address, const ProxyDescriptor& proxy)
{
    return std::make_unique<ServerConnection>(address, proxy, open_socket(endpoint_of(address), proxy));
}

}
