// Decides from the settings which way a connection goes. The environment's proxy variables play no role.

#pragma once

#include "fetch/net/NonProxyList.h"
#include "fetch/net/ProxyDescriptor.h"

namespace Quindle {

// A proxy port that is out of range is an illegal-argument failure.
class ProxyChoice {
public:
    explicit ProxyChoice(const Settings&);

    // The way to the server of an "http" address: an HTTP proxy before a SOCKS proxy, and else direct.
    ProxyDescriptor for_server(const Endpoint&);

    // The way for a socket that was meant to be direct: a SOCKS proxy, or direct after all.
    ProxyDescriptor socks_check(const Endpoint& destination);

private:
    std::optional<Text> proxy_host(TextView prefix) const;
    std::optional<int32_t> proxy_port(TextView prefix) const;
    ProxyDescriptor http_proxy(TextView prefix) const;
    ProxyDescriptor socks_proxy() const;

    const Settings& m_settings;
    NonProxyList m_http_list;
    NonProxyList m_socks_list;
};

ProxyChoice& proxy_choice();

}
