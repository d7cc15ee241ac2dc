// Where server connections come from: the keep-alive pool, or a new socket to the server or to a proxy.

#pragma once

#include "fetch/net/ServerConnection.h"

namespace Quindle {

enum class PoolUse { Allowed, Skipped };

// A connection for the address, by the way that the settings choose. A proxy that cannot be used is passed over
// without a word, for one direct attempt.
std::unique_ptr<ServerConnection> take_connection(const Address&, PoolUse);

// A new connection for the address, by the given way. A direct one is still subject to the SOCKS check.
std::unique_ptr<ServerConnection> open_connection(const Address&, const ProxyDescriptor&);

}
