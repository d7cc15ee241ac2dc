// Asks a SOCKS proxy to connect on to a destination, in version 5 (RFC 1928 and RFC 1929) or in version 4.

#pragma once

#include "base/ByteSource.h"
#include "base/Settings.h"
#include "fetch/net/ProxyDescriptor.h"

namespace Quindle {

// Opens in the given version, and falls back from 5 to 4 if the proxy's answer calls for it. It reads not a byte beyond
// the proxy's reply, so the channel then leads to the destination as a direct one would. A destination without an
// address is given to the proxy by name. The settings name the user.
void make_socks_handshake(ByteChannel& proxy, SocksVersion, const Destination&, const Settings&);

}
