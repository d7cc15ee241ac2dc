#include "fetch/net/SocksHandshake.h"

#include "base/Failure.h"
#include "base/Utf8.h"

#include <pwd.h>
#include <unistd.h>

namespace Quindle {

namespace {

constexpr char version_4 = 0x04;
constexpr char version_5 = 0x05;
constexpr char connect_command = 0x01;

constexpr char no_authentication = 0x00;
constexpr char user_and_password = 0x02;
constexpr char no_acceptable_method = '\xFF';

constexpr char ipv4_type = 0x01;
constexpr char name_type = 0x03;
constexpr char ipv6_type = 0x04;

struct Refusal {
    char code;
    TextView message;
};

constexpr std::array<Refusal, 8> version_5_refusals { {
    { 0x01, u"SOCKS server general failure" },
    { 0x02, u"SOCKS: Connection not allowed by ruleset" },
    { 0x03, u"SOCKS: Network unreachable" },
    { 0x04, u"SOCKS: Host unreachable" },
    { 0x05, u"SOCKS: Connection refused" },
    { 0x06, u"SOCKS: TTL expired" },
    { 0x07, u"SOCKS: Command not supported" },
    { 0x08, u"SOCKS: address type not supported" },
} };

constexpr std::array<Refusal, 3> version_4_refusals { {
    { 91, u"SOCKS request rejected" },
    { 92, u"SOCKS server couldn't reach destination" },
    { 93, u"SOCKS authentication failed" },
} };

[[noreturn]] void raise_refusal(char code, std::span<const Refusal> known)
{
    for (auto& refusal : known) {
        if (refusal.code == code)
            throw SocketFailure(Text(refusal.message));
    }
    throw SocketFailure(u"Reply from SOCKS server contains bad status");
}

std::string read_reply(ByteSource& proxy, size_t count)
{
    try {
        if (auto reply = read_exactly(proxy, count))
            return *reply;
    } catch (const SocketFailure&) {
        // Whether a proxy that hangs up is seen to close or to reset is only a matter of timing.
    }
    throw SocketFailure(u"Malformed reply from SOCKS server");
}

std::string bytes_of(const IpAddress& address)
{
    return { address.bytes().begin(), address.bytes().end() };
}

std::string bytes_of(uint16_t port)
{
    return { static_cast<char>(port >> 8), static_cast<char>(port) };
}

// Nothing for a name whose length does not fit in the byte before it.
std::optional<std::string> with_length_byte(TextView name)
{
    auto bytes = to_latin1(name);
    if (bytes.size() > 0xFF)
        return std::nullopt;
    return static_cast<char>(bytes.size()) + bytes;
}

Text user_name(const Settings& settings)
{
    if (auto name = settings.text(u"user.name"))
        return *name;
    auto* user = ::getpwuid(::getuid());
    return user ? from_utf8(user->pw_name) : u"?";
}

// -> 01 | length | user name | 00, the length of the password
// <- version | 00 for success
bool log_in(ByteChannel& proxy, TextView user)
{
    auto name = with_length_byte(user);
    if (!name)
        return false;
    proxy.write('\x01' + *name + '\0');
    return read_reply(proxy, 2)[1] == 0;
}

void authenticate(ByteChannel& proxy, char method, const Settings& settings)
{
    if (method == no_authentication)
        return;
    if (method == no_acceptable_method)
        throw SocketFailure(u"SOCKS : No acceptable methods");
    if (method != user_and_password || !log_in(proxy, user_name(settings)))
        throw SocketFailure(u"SOCKS : authentication failed");
}

std::string type_and_address(const Destination& destination)
{
    if (auto& address = destination.address)
        return (address->family == IpAddress::Family::V4 ? ipv4_type : ipv6_type) + bytes_of(*address);
    auto name = with_length_byte(destination.endpoint.host);
    if (!name)
        throw SocketFailure(u"SOCKS: host name too long");
    return name_type + *name;
}

size_t read_address_length(ByteSource& proxy, char type)
{
    switch (type) {
    case ipv4_type:
        return 4;
    case ipv6_type:
        return 16;
    case name_type:
        return static_cast<unsigned char>(read_reply(proxy, 1)[0]);
    default:
        throw SocketFailure(u"Reply from SOCKS server contains wrong code");
    }
}

// -> 05 | 01 | 00 | type | address | port
// <- version | 00 for success | reserved | type | bound address | bound port
void connect_in_version_5(ByteChannel& proxy, const Destination& destination)
{
    std::string command { version_5, connect_command, 0 };
    proxy.write(command + type_and_address(destination) + bytes_of(destination.endpoint.port));

    auto reply = read_reply(proxy, 4);
    if (reply[1] != 0)
        raise_refusal(reply[1], version_5_refusals);
    read_reply(proxy, read_address_length(proxy, reply[3]) + sizeof(uint16_t));
}

// -> 04 | 01 | port | IPv4 address | user name | 00
// <- 00 or 04 | 90 for success | six bytes of no use here
void connect_in_version_4(ByteChannel& proxy, const Destination& destination, const Settings& settings)
{
    auto& [endpoint, address] = destination;
    if (!address || address->family != IpAddress::Family::V4)
        throw SocketFailure(u"SOCKS V4 requires IPv4 only addresses");
    std::string command { version_4, connect_command };
    proxy.write(command + bytes_of(endpoint.port) + bytes_of(*address) + to_latin1(user_name(settings)) + '\0');

    auto reply = read_reply(proxy, 8);
    if (reply[0] != 0 && reply[0] != version_4)
        throw SocketFailure(u"Reply from SOCKS server has bad version");
    if (reply[1] != 90)
        raise_refusal(reply[1], version_4_refusals);
}

}

void make_socks_handshake(
    ByteChannel& proxy, SocksVersion version, const Destination& destination, const Settings& settings)
{
    if (version == SocksVersion::V4)
        return connect_in_version_4(proxy, destination, settings);

    // -> 05 | the number of methods | methods
    // <- 05 | the chosen method
    proxy.write(std::string { version_5, 2, no_authentication, user_and_password });
    auto reply = read_reply(proxy, 2);

    if (reply[0] == version_5) {
        authenticate(proxy, reply[1], settings);
        connect_in_version_5(proxy, destination);
    } else if (destination.address) {
        connect_in_version_4(proxy, destination, settings);
    } else {
        throw UnknownHostFailure(concat(destination.endpoint.host, u":", destination.endpoint.port));
    }
}

}
