#include "fetch/net/ProxyChoice.h"

#include "base/Utf8.h"

#include <array>

namespace Quindle {

namespace {

// A prefix followed by "Host" or "Port" is the key of a setting.
constexpr std::array<TextView, 2> http_prefixes { u"http.proxy", u"proxy" };
constexpr TextView socks_prefix = u"socksProxy";

constexpr int32_t default_http_port = 80;
constexpr int32_t default_socks_port = 1080;

constexpr bool is_allowed_in_path(char16_t unit)
{
    constexpr TextView marks = u"-._~!$&'()*+,;=:@/";
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9')
        || marks.find(unit) != TextView::npos;
}

// The SOCKS list is matched against the host as it would stand in a "socket://" address.
Text as_in_socket_address(TextView host)
{
    if (contains(host, u':'))
        return host.starts_with(u'[') ? Text(host) : concat(u"[", host, u"]");

    constexpr TextView digits = u"0123456789ABCDEF";
    Text encoded;
    for (auto byte : from_latin1(to_utf8(host))) {
        if (is_allowed_in_path(byte))
            encoded += byte;
        else
            encoded += { u'%', digits[byte / 16], digits[byte % 16] };
    }
    return encoded;
}

}

ProxyChoice::ProxyChoice(const Settings& settings)
    : m_settings(settings)
    , m_http_list(settings, u"http.nonProxyHosts")
    , m_socks_list(settings, u"socksNonProxyHosts")
{
}

ProxyDescriptor ProxyChoice::for_server(const Endpoint& server)
{
    for (auto prefix : http_prefixes) {
        if (proxy_host(prefix))
            return m_http_list.matches(server.host) ? ProxyDescriptor::direct() : http_proxy(prefix);
    }
    if (proxy_host(socks_prefix) && !m_http_list.matches(server.host))
        return socks_proxy();
    return ProxyDescriptor::direct();
}

ProxyDescriptor ProxyChoice::socks_check(const Endpoint& destination)
{
    if (proxy_host(socks_prefix) && !m_socks_list.matches(as_in_socket_address(destination.host)))
        return socks_proxy();
    return ProxyDescriptor::direct();
}

// An empty host is none.
std::optional<Text> ProxyChoice::proxy_host(TextView prefix) const
{
    auto host = m_settings.text(concat(prefix, u"Host"));
    return host == u"" ? std::nullopt : host;
}

// A port of 0 is none.
std::optional<int32_t> ProxyChoice::proxy_port(TextView prefix) const
{
    auto port = m_settings.integer(concat(prefix, u"Port"));
    return port == 0 ? std::nullopt : port;
}

ProxyDescriptor ProxyChoice::http_proxy(TextView prefix) const
{
    auto port = proxy_port(prefix);
    for (auto other : http_prefixes) {
        if (!port)
            port = proxy_port(other);
    }
    return ProxyDescriptor::http({ *proxy_host(prefix), checked_port(port.value_or(default_http_port)) });
}

ProxyDescriptor ProxyChoice::socks_proxy() const
{
    auto port = checked_port(proxy_port(socks_prefix).value_or(default_socks_port));
    auto version = m_settings.integer(u"socksProxyVersion") == 4 ? SocksVersion::V4 : SocksVersion::V5;
    return ProxyDescriptor::socks({ *proxy_host(socks_prefix), port }, version);
}

ProxyChoice& proxy_choice()
{
    static ProxyChoice choice(process_settings());
    return choice;
}

}
