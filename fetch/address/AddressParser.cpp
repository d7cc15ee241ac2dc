/*
 * Turns text into an address, either on its own or against a base. The scheme is cut off first;
 * then the fragment, the query and the authority are taken from what is left, and the remainder is
 * the path. A relative reference starts from a copy of the base, so an element keeps the base's
 * value until a step replaces it. Usage failures raised on the way leave as malformed-address
 * failures.
 */
#include "fetch/address/AddressParser.h"

#include "base/Failure.h"
#include "base/Numbers.h"
#include "fetch/address/DotSegments.h"
#include "fetch/address/IpAddress.h"

#include <algorithm>

namespace Quindle {

namespace {

// Unicode's lower-case and caseless letters within ISO-8859-1, which is all that a header can hold.
constexpr bool is_letter(char16_t unit)
{
    return (unit >= u'a' && unit <= u'z') || (unit >= u'ß' && unit <= u'ÿ' && unit != u'÷') || unit == u'ª'
        || unit == u'µ' || unit == u'º';
}

bool is_scheme_name(TextView name)
{
    auto may_follow = [](char16_t unit) { return is_letter(unit) || contains(u"0123456789.+-", unit); };
    return !name.empty() && is_letter(name.front()) && std::ranges::all_of(name, may_follow);
}

TextView without_url_prefix(TextView text)
{
    constexpr TextView prefix = u"url:";
    return equal_ignoring_case(text.substr(0, prefix.size()), prefix) ? text.substr(prefix.size()) : text;
}

std::optional<Text> take_scheme(TextView& rest)
{
    auto [before, after] = split_at_first(rest, u':');
    if (!after)
        return std::nullopt;
    // Lower-cased before the check, because is_letter accepts no capitals: "HTTP" passes only as
    // "http".
    auto name = lower_cased(before);
    // A colon may also belong to a path: "a/b:c" has no scheme name in front of it, so the rest
    // stays whole.
    if (!is_scheme_name(name))
        return std::nullopt;
    rest = *after;
    return name;
}

// Cuts off the separator and all that follows it, and gives the latter.
std::optional<Text> take_tail(TextView& rest, char16_t separator)
{
    auto [before, after] = split_at_first(rest, separator);
    rest = before;
    return after ? std::optional<Text>(*after) : std::nullopt;
}

std::optional<int32_t> parse_port(TextView text)
{
    if (text.empty())
        return std::nullopt;
    auto port = parse_int32(text);
    if (!port)
        throw NumberFormatFailure(concat(u"For input string: \"", text, u"\""));
    if (*port < -1)
        throw IllegalArgumentFailure(concat(u"Invalid port number :", *port));
    // An explicit -1 means the same as no port.
    return *port == -1 ? std::nullopt : port;
}

// Gives the host and the text of the port.
Halves split_bracketed_host(TextView host_and_port, TextView authority)
{
    auto [opening, rest] = split_at_first(host_and_port, u']');
    auto literal = opening.substr(1);
    // The shortest literal passed on for parsing has two characters, as "::" does; "[]" fails as
    // an authority instead.
    if (rest && literal.size() >= 2) {
        auto host = host_and_port.substr(0, opening.size() + 1);
        if (!parse_ipv6_literal(literal))
            throw IllegalArgumentFailure(concat(u"Invalid host: ", host));
        if (rest->empty() || rest->starts_with(u':'))
            return { host, split_at_first(*rest, u':').after };
    }
    throw IllegalArgumentFailure(concat(u"Invalid authority field: ", authority));
}

void set_authority(Address& address, TextView authority)
{
    address.authority = authority;
    address.user_information.reset();
    address.host.clear();

    auto host_and_port = authority;
    if (auto [user_information, after] = split_at_first(authority, u'@'); after) {
        if (contains(*after, u'@'))
            return;
        address.user_information = user_information;
        host_and_port = *after;
    }

    auto [host, port] = host_and_port.starts_with(u'[') ? split_bracketed_host(host_and_port, authority)
                                                        : split_at_first(host_and_port, u':');
    address.host = host;
    address.port = parse_port(port.value_or(u""));
}

void take_authority(TextView& rest, Address& address)
{
    // Four slashes open no authority; all of them stay in the path.
    if (!rest.starts_with(u"//") || rest.starts_with(u"////"))
        return;
    rest.remove_prefix(2);
    auto authority = split_at_first(rest, u'/').before;
    rest.remove_prefix(authority.size());

    set_authority(address, authority);
    // A new authority must not inherit the base's path: "//host" ends up with an empty one.
    if (!authority.empty())
        address.path.clear();
}

// Up to and including the last slash; empty when there is none.
TextView directory_of(TextView path)
{
    // Without a slash, npos + 1 wraps to 0 and the result is empty.
    return path.substr(0, path.rfind(u'/') + 1);
}

Text resolved_path(TextView written, const Address& address)
{
    if (written.empty())
        return address.path;
    if (written.starts_with(u'/'))
        return Text(written);

    auto directory = directory_of(address.path);
    // Under an authority the path needs a leading slash, so "page" on an empty path becomes
    // "/page".
    auto merged = concat(directory.empty() && address.authority ? u"/" : directory, written);
    return address.path.empty() ? merged : without_dot_segments(merged);
}

// Parses what follows the scheme, on top of what the address holds already.
Address with_reference(Address address, TextView rest)
{
    // The fragment goes first, since it may hold a question mark: "a?b#c?d" has the fragment "c?d"
    // and the query "b". Both go before the authority, which is ended only by a slash and would
    // otherwise swallow them.
    address.fragment = take_tail(rest, u'#');
    address.query = take_tail(rest, u'?');
    take_authority(rest, address);
    address.path = resolved_path(rest, address);
    return address;
}

Address relative_to(const Address& base, TextView rest)
{
    auto address = with_reference(base, rest);
    // The reference names neither path nor query here, so the base's query, which with_reference
    // has overwritten with nothing, is put back.
    if (rest.empty() || rest.starts_with(u'#')) {
        address.query = base.query;
        if (!address.fragment)
            address.fragment = base.fragment;
    } else if (rest.starts_with(u'?')) {
        // The last segment of the base's path is dropped: "?x" on "/a/b" gives "/a/?x".
        auto directory = directory_of(base.path);
        address.path = directory.empty() ? u"/" : directory;
    }
    return address;
}

Address with_scheme(TextView scheme, TextView rest)
{
    Address address;
    address.handler = look_up_scheme(scheme);
    return with_reference(std::move(address), rest);
}

}

Address parse_address(TextView text, const Address* base)
{
    auto rest = without_url_prefix(trimmed(text));
    auto scheme = take_scheme(rest);
    try {
        // Repeating the base's scheme does not make a reference absolute: "http:page" on an http
        // base with a rooted path is resolved like "page".
        if (base && (!scheme || (*scheme == base->scheme() && base->path.starts_with(u'/'))))
            return relative_to(*base, rest);
        if (scheme)
            return with_scheme(*scheme, rest);
    } catch (const UsageFailure& failure) {
        // The first failure is kept as the cause. A FatalError is not caught here and reaches the
        // caller unchanged.
        throw MalformedAddressFailure(failure.message(), &failure);
    }
    throw MalformedAddressFailure(concat(u"no protocol: ", text));
}

}
