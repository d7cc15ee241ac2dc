// A host and a port that a connection can be made to.

#pragma once

#include "fetch/address/Address.h"
#include "fetch/address/IpAddress.h"

namespace Quindle {

struct Endpoint {
    Text host;
    uint16_t port = 0;
};

// An endpoint whose host has been looked up.
struct Destination {
    Endpoint endpoint;
    std::optional<IpAddress> address; // absent when the host does not resolve
};

// Raises an illegal-argument failure for a number that is no port.
uint16_t checked_port(int32_t number);

// The peer that an "http" address names. Refuses an address that would lead to any other peer: the system would cut a
// host off at a NUL, take an empty one for this machine, and keep only the low bits of a large port.
Endpoint endpoint_of(const Address&);

}
