// Parses the text of an address, alone or against a base address. The rules are looser than RFC 3986 and differ from it
// in places: any character may stand in a host, path or query, and a query-only text drops the base's file name.

#pragma once

#include "fetch/address/Address.h"

namespace Quindle {

// Raises a malformed-address failure or an unsupported-scheme error.
Address parse_address(TextView text, const Address* base = nullptr);

}
