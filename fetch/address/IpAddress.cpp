#include "fetch/address/IpAddress.h"

#include "base/Numbers.h"

#include <algorithm>
#include <arpa/inet.h>

namespace Quindle {

IpAddress IpAddress::v4(uint32_t number)
{
    auto byte = [&](int shift) { return static_cast<uint8_t>(number >> shift); };
    return { Family::V4, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, byte(24), byte(16), byte(8), byte(0) } };
}

bool IpAddress::is_all_zero() const
{
    return std::ranges::all_of(bytes(), [](uint8_t byte) { return byte == 0; });
}

std::optional<IpAddress> parse_ipv4_literal(TextView text)
{
    if (text.size() > TextView(u"255.255.255.255").size())
        return std::nullopt;
    auto pieces = split(text, u'.');
    if (pieces.size() > 4)
        return std::nullopt;

    uint64_t number = 0;
    for (size_t index = 0; index < pieces.size(); ++index) {
        size_t bits = index + 1 < pieces.size() ? 8 : 32 - 8 * index;
        auto value = parse_digits(pieces[index]);
        if (!value || *value >> bits != 0)
            return std::nullopt;
        number = number << bits | *value;
    }
    return IpAddress::v4(static_cast<uint32_t>(number));
}

std::optional<Ipv6Literal> parse_ipv6_literal(TextView text)
{
    auto [groups, zone] = split_at_first(text, u'%');
    // inet_pton would stop at a NUL and accept what stands before it.
    if (contains(groups, u'\0') || (zone && zone->empty()))
        return std::nullopt;

    IpAddress address;
    if (::inet_pton(AF_INET6, to_latin1(groups).c_str(), address.as_v6.data()) != 1)
        return std::nullopt;
    return Ipv6Literal { address, zone };
}

}
