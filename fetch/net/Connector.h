// Where server connections come from: the keep-alive pool, or a new socket.

#pragma once

#include "fetch/net/ServerConnection.h"

namespace Quindle {

enum class PoolUse { Allowed, Skipped };

// A connection for the address, by the way that suits it.
std::unique_ptr<ServerConnection> take_connection(const Address&, PoolUse);

// A new connection for the address, by the given way.
std::unique_ptr<ServerConnection> open_connection(const Address&, const ProxyDescriptor&);

}
