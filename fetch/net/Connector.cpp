#include "fetch/net/Connector.h"

#include "base/Failure.h"
#include "fetch/net/KeepAlivePool.h"
#include "fetch/net/NameLookup.h"
#include "fetch/net/ProxyChoice.h"
#include "fetch/net/Socket.h"
#include "fetch/net/SocksHandshake.h"

namespace Quindle {

namespace {

using Kind = ProxyDescriptor::Kind;

void connect_directly(Socket& socket, const Endpoint& peer, const std::optional<IpAddress>& address)
{
    if (!address)
        throw UnknownHostFailure(peer.host);
    socket.connect(address->is_all_zero() ? name_lookup().own_address() : *address, peer.port);
}

void connect_to_socks_proxy(Socket& socket, const Endpoint& proxy, TextView failure_lead)
{
    try {
        connect_directly(socket, proxy, name_lookup().first_address_of(proxy.host));
    } catch (const IoFailure& failure) {
        throw SocketFailure(concat(failure_lead, failure.message().value_or(u"")));
    }
}

std::unique_ptr<Socket> open_socket(const Endpoint& destination, const ProxyDescriptor& proxy)
{
    auto& peer = proxy.kind == Kind::Http ? proxy.endpoint : destination;
    auto address = name_lookup().first_address_of(peer.host);
    auto socket = std::make_unique<Socket>();

    auto checked = proxy.kind == Kind::Direct ? proxy_choice().socks_check(peer) : ProxyDescriptor::direct();
    if (proxy.kind == Kind::Socks) {
        // Only the SOCKS check heeds the version in the settings.
        connect_to_socks_proxy(*socket, proxy.endpoint, u"");
        make_socks_handshake(*socket, SocksVersion::V5, { peer, address }, process_settings());
    } else if (checked.kind == Kind::Socks) {
        connect_to_socks_proxy(*socket, checked.endpoint, u"Can't connect to SOCKS proxy:");
        make_socks_handshake(*socket, checked.socks_version, { peer, address }, process_settings());
    } else {
        connect_directly(*socket, peer, address);
    }

    socket->switch_on_no_delay();
    return socket;
}

}

std::unique_ptr<ServerConnection> take_connection(const Address& address, PoolUse pool_use)
{
    auto proxy = proxy_choice().for_server(endpoint_of(address));
    try {
        auto idle = pool_use == PoolUse::Allowed ? keep_alive_pool().take(address, proxy) : nullptr;
        return idle ? std::move(idle) : open_connection(address, proxy);
    } catch (const IoFailure&) {
        if (proxy.kind == Kind::Direct)
            throw;
    }
    return open_connection(address, ProxyDescriptor::direct());
}

std::unique_ptr<ServerConnection> open_connection(const Address& address, const ProxyDescriptor& proxy)
{
    return std::make_unique<ServerConnection>(address, proxy, open_socket(endpoint_of(address), proxy));
}

}
