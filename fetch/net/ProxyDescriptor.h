// The way to a server: direct, or through a proxy.

#pragma once

#include "fetch/net/Endpoint.h"

namespace Quindle {

struct ProxyDescriptor {
    enum class Kind { Direct, Http };

    static ProxyDescriptor direct() { return {}; }
    static ProxyDescriptor http(Endpoint proxy) { return { Kind::Http, std::move(proxy) }; }

    Kind kind = Kind::Direct;
    Endpoint endpoint;

    bool operator==(const ProxyDescriptor& other) const
    {
        return kind == other.kind && endpoint.port == other.endpoint.port
            && equal_ignoring_case(endpoint.host, other.endpoint.host);
    }
};

}
