#include "fetch/net/Endpoint.h"

#include "base/Failure.h"

#include <utility>

namespace Quindle {

uint16_t checked_port(int32_t number)
{
    if (!std::in_range<uint16_t>(number))
        throw IllegalArgumentFailure(concat(u"port out of range:", number));
    return static_cast<uint16_t>(number);
}

Endpoint endpoint_of(const Address& address)
{
    if (!address.has_nonempty_authority() && address.file().empty())
        throw IllegalArgumentFailure(u"URI can't be null.");
    if (contains(address.host, u'\0'))
        throw UnknownHostFailure(address.host);
    if (address.host.empty())
        throw IllegalArgumentFailure(concat(u"protocol = ", address.scheme(), u" host = null"));
    return { address.host, checked_port(address.port.value_or(*http_handler.default_port)) };
}

}
