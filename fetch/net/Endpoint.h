// A host and a port that a connection can be made to. The host has not been looked up yet.

#pragma once

#include "fetch/address/Address.h"

namespace Quindle {

struct Endpoint {
    Text host;
    uint16_t port = 0;
};

// Raises an illegal-argument failure for a number that is no port.
uint16_t checked_port(int32_t number);

// The peer that an "http" address names. Refuses an address that would lead to any other peer: the system would cut a
// host off at a NUL, take an empty one for this machine, and keep only the low bits of a large port.
Endpoint endpoint_of(const Address&);

}
