#include "fetch/net/NameLookup.h"

#include "base/Failure.h"
#include "base/Numbers.h"
#include "base/Utf8.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>
#include <utility>

namespace Quindle {

namespace {

using namespace std::chrono_literals;

constexpr auto found_lifetime = 30s;
constexpr auto not_found_lifetime = 10s;
constexpr auto own_address_lifetime = 5s;

IpAddresses loopback()
{
    return { IpAddress::v4(INADDR_LOOPBACK) };
}

std::optional<IpAddress> address_in(const addrinfo& answer)
{
    if (answer.ai_family == AF_INET)
        return IpAddress::v4(ntohl(reinterpret_cast<const sockaddr_in*>(answer.ai_addr)->sin_addr.s_addr));
    if (answer.ai_family != AF_INET6)
        return std::nullopt;

    auto* socket_address = reinterpret_cast<const sockaddr_in6*>(answer.ai_addr);
    IpAddress address { .zone = socket_address->sin6_scope_id };
    std::memcpy(address.as_v6.data(), &socket_address->sin6_addr, address.as_v6.size());
    return address;
}

std::optional<uint32_t> zone_index(TextView zone)
{
    if (auto number = parse_digits(zone); number && std::in_range<uint32_t>(*number))
        return static_cast<uint32_t>(*number);
    auto index = ::if_nametoindex(to_utf8(zone).c_str());
    return index != 0 ? std::optional(index) : std::nullopt;
}

IpAddresses addresses_of_ipv6_literal(TextView text)
{
    auto literal = parse_ipv6_literal(text);
    if (!literal)
        return {};
    auto zone = literal->zone ? zone_index(*literal->zone) : 0u;
    if (!zone)
        return {};
    literal->address.zone = *zone;
    return { literal->address };
}

bool may_be_literal(TextView host)
{
    return !host.empty() && (host.front() == u':' || contains(hexadecimal_digits, host.front()));
}

Text own_name()
{
    std::array<char, HOST_NAME_MAX + 1> name {};
    return ::gethostname(name.data(), name.size()) == 0 ? from_utf8(name.data()) : u"localhost";
}

}

IpAddresses ask_system_resolver(TextView name)
{
    addrinfo hints {};
    hints.ai_flags = AI_CANONNAME;
    hints.ai_family = AF_UNSPEC;
    addrinfo* first = nullptr;
    if (::getaddrinfo(to_utf8(name).c_str(), nullptr, &hints, &first) != 0)
        return {};
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> answers(first, ::freeaddrinfo);

    IpAddresses addresses;
    for (auto* answer = answers.get(); answer; answer = answer->ai_next) {
        if (auto address = address_in(*answer))
            addresses.push_back(*address);
    }
    return addresses;
}

NameLookup::NameLookup(Resolver resolver, Clock clock)
    : m_resolver(std::move(resolver))
    , m_clock(std::move(clock))
{
}

IpAddresses NameLookup::addresses_of(TextView host)
{
    if (host.empty())
        return loopback();

    if (host.starts_with(u'[')) {
        if (!host.ends_with(u']'))
            return {};
        host = host.substr(1, host.size() - 2);
        if (!may_be_literal(host) || parse_ipv4_literal(host))
            return {};
    }

    if (auto address = parse_ipv4_literal(host))
        return { *address };
    if (may_be_literal(host) && contains(host, u':'))
        return addresses_of_ipv6_literal(host);
    return addresses_of_name(host);
}

std::optional<IpAddress> NameLookup::first_address_of(TextView host)
{
    auto addresses = addresses_of(host);
    return addresses.empty() ? std::nullopt : std::optional(addresses.front());
}

IpAddress NameLookup::own_address()
{
    std::scoped_lock lock(m_mutex);
    if (!m_own_answer || m_clock() > m_own_answer->expiry) {
        auto name = own_name();
        auto addresses = name == u"localhost" ? loopback() : resolve(name);
        if (addresses.empty())
            throw UnknownHostFailure(concat(name, u": ", name));
        m_own_answer = Answer { std::move(addresses), m_clock() + own_address_lifetime };
    }
    return m_own_answer->addresses.front();
}

IpAddresses NameLookup::addresses_of_name(TextView name)
{
    std::scoped_lock lock(m_mutex);
    std::erase_if(m_cache, [now = m_clock()](auto& entry) { return now > entry.second.expiry; });

    auto key = lower_cased(name);
    if (auto entry = m_cache.find(key); entry != m_cache.end())
        return entry->second.addresses;

    auto addresses = resolve(name);
    if (addresses.empty() && key == u"localhost")
        addresses = loopback();
    m_cache[key] = { addresses, m_clock() + (addresses.empty() ? not_found_lifetime : found_lifetime) };
    return addresses;
}

IpAddresses NameLookup::resolve(TextView name)
{
    auto answers = m_resolver(name);
    IpAddresses addresses;
    for (auto family : { IpAddress::Family::V4, IpAddress::Family::V6 }) {
        for (auto& answer : answers) {
            if (answer.family == family && std::ranges::count(addresses, answer) == 0)
                addresses.push_back(answer);
        }
    }
    return addresses;
}

NameLookup& name_lookup()
{
    static NameLookup lookup;
    return lookup;
}

}
