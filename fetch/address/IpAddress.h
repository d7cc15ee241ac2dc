// An IPv4 or IPv6 address, and the literals that spell one.

#pragma once

#include "base/Text.h"

#include <array>
#include <cstdint>
#include <span>

namespace Quindle {

struct IpAddress {
    enum class Family { V4, V6 };

    static IpAddress v4(uint32_t number);

    Family family = Family::V6;
    std::array<uint8_t, 16> as_v6 {}; // an IPv4 address is held in its mapped form, ::ffff:a.b.c.d
    uint32_t zone = 0;

    // 4 or 16 bytes, in network order.
    std::span<const uint8_t> bytes() const { return std::span(as_v6).last(family == Family::V4 ? 4 : 16); }
    bool is_all_zero() const;

    bool operator==(const IpAddress&) const = default;
};

// One to four decimal numbers, of which the last fills the remaining bytes: "127.1" is 127.0.0.1.
std::optional<IpAddress> parse_ipv4_literal(TextView);

struct Ipv6Literal {
    IpAddress address;
    std::optional<TextView> zone; // what follows a "%": a number or the name of an interface
};

// The forms of RFC 4291, without brackets.
std::optional<Ipv6Literal> parse_ipv6_literal(TextView);

}
