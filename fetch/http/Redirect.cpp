#include "fetch/http/Redirect.h"

#include "base/Failure.h"
#include "fetch/address/AddressParser.h"

#include <algorithm>

namespace Quindle {

namespace {

constexpr int32_t use_proxy_status = 305;
constexpr std::array followed_statuses { 300, 301, 302, 303, use_proxy_status, 307 };

// Nothing for a target of another scheme: a peer must not make us open a local file.
std::optional<Address> target_of(TextView location, const Address& current)
{
    try {
        auto target = parse_address(location);
        if (target.handler != current.handler)
            return std::nullopt;
        return target;
    } catch (const MalformedAddressFailure&) {
        return parse_address(location, &current);
    }
}

}

std::optional<Redirect> redirect_in(const ResponseHead& head, const Address& current)
{
    auto location = head.headers.find_value(u"Location");
    if (!location || std::ranges::count(followed_statuses, head.status) == 0)
        return std::nullopt;

    auto target = target_of(*location, current);
    if (!target)
        return std::nullopt;
    auto kind = head.status == use_proxy_status ? Redirect::Kind::UseProxy : Redirect::Kind::NewAddress;
    return Redirect { kind, std::move(*target) };
}

}
