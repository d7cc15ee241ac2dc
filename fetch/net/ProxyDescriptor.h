// The way to a server: direct, or through a proxy.

#pragma once

#include "fetch/net/Endpoint.h"

namespace Quindle {

enum class SocksVersion { V4, V5 };

struct ProxyDescriptor {
    enum class Kind { Direct, Http, Socks };

    static ProxyDescriptor direct() { return {}; }
    static ProxyDescriptor http(Endpoint proxy) { return { Kind::Http, std::move(proxy) }; }
    static ProxyDescriptor socks(Endpoint proxy, SocksVersion version = SocksVersion::V5)
    {
        return { Kind::Socks, std::move(proxy), version };
    }

    Kind kind = Kind::Direct;
    Endpoint endpoint;
    SocksVersion socks_version = SocksVersion::V5;

    // Whether both lead through the same proxy. The version spoken to it does not count.
    bool operator==(const ProxyDescriptor& other) const
    {
        return kind == other.kind && endpoint.port == other.endpoint.port
            && equal_ignoring_case(endpoint.host, other.endpoint.host);
    }
};

}
