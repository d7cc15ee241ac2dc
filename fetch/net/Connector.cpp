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

enum class NamedBy { ProxyChoice, SocksCheck };

Destination looked_up(const Endpoint& endpoint)
{
    return { endpoint, name_lookup().first_address_of(endpoint.host) };
}

void connect_directly(Socket& socket, const Destination& peer)
{
    auto& [endpoint, address] = peer;
    if (!address)
        throw UnknownHostFailure(endpoint.host);
    socket.connect(address->is_all_zero() ? name_lookup().own_address() : *address, endpoint.port);
}

void connect_through_socks(Socket& socket, const Destination& peer, const ProxyDescriptor& proxy, NamedBy origin)
{
    try {
        connect_directly(socket, looked_up(proxy.endpoint));
    } catch (const IoFailure& failure) {
        TextView lead = origin == NamedBy::SocksCheck ? u"Can't connect to SOCKS proxy:" : u"";
        throw SocketFailure(concat(lead, failure.message().value_or(u"")));
    }
    auto version = origin == NamedBy::SocksCheck ? proxy.socks_version : SocksVersion::V5;
    make_socks_handshake(socket, version, peer, process_settings());
}

std::unique_ptr<Socket> open_socket(const Endpoint& server, const ProxyDescriptor& proxy)
{
    auto peer = looked_up(proxy.kind == Kind::Http ? proxy.endpoint : server);
    auto socket = std::make_unique<Socket>();

    if (proxy.kind == Kind::Http)
        connect_directly(*socket, peer);
    else if (proxy.kind == Kind::Socks)
        connect_through_socks(*socket, peer, proxy, NamedBy::ProxyChoice);
    else if (auto detour = proxy_choice().socks_check(server); detour.kind == Kind::Socks)
        connect_through_socks(*socket, peer, detour, NamedBy::SocksCheck);
    else
        connect_directly(*socket, peer);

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
