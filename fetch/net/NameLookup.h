// Finds the IP addresses of a host: a literal spells its own, and a name goes to the resolver through a cache.

#pragma once

#include "fetch/address/IpAddress.h"
#include "fetch/net/Clock.h"

#include <map>
#include <mutex>

namespace Quindle {

using IpAddresses = std::vector<IpAddress>;

// The answers of getaddrinfo in its own order; none when it fails.
IpAddresses ask_system_resolver(TextView name);

class NameLookup {
public:
    using Resolver = std::function<IpAddresses(TextView name)>;

    explicit NameLookup(Resolver = ask_system_resolver, Clock = std::chrono::steady_clock::now);

    // IPv4 addresses before IPv6 ones; none when the host does not resolve.
    IpAddresses addresses_of(TextView host);
    // The one address that is ever connected to.
    std::optional<IpAddress> first_address_of(TextView host);

    // The first address of this machine's own name. Raises an unknown-host failure when that has none.
    IpAddress own_address();

private:
    struct Answer {
        IpAddresses addresses;
        Instant expiry;
    };

    IpAddresses addresses_of_name(TextView name);
    IpAddresses resolve(TextView name);

    Resolver m_resolver;
    Clock m_clock;
    // Held while the resolver works, so that a second lookup of a name waits for the first one's answer.
    std::mutex m_mutex;
    std::map<Text, Answer> m_cache;
    std::optional<Answer> m_own_answer;
};

NameLookup& name_lookup();

}
