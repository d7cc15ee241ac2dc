// A SOCKS proxy's replies, for each kind of destination and both opening versions.

#include "fetch/net/SocksHandshake.h"
#include "tests/fuzz/Properties.h"
#include "tests/support/Outcome.h"

namespace Quindle {

namespace {

// What was written, then the failure or else the bytes left for the HTTP exchange.
Pieces result_of(const Pieces& replies, SocksVersion version, const std::optional<IpAddress>& address)
{
    Settings settings;
    settings.set(u"user.name", u"user");
    ScriptedChannel proxy(replies);
    std::string end;
    try {
        make_socks_handshake(proxy, version, { { u"host", 80 }, address }, settings);
        while (auto byte = read_exactly(proxy, 1))
            end += *byte;
    } catch (const SocketFailure& failure) {
        end = first_line_of(failure);
    } catch (const UnknownHostFailure& failure) {
        end = first_line_of(failure);
    }

    auto result = proxy.record()->writes;
    result.push_back(end);
    return result;
}

}

void fuzz(std::string_view bytes)
{
    const std::optional<IpAddress> addresses[] { IpAddress::v4(1), IpAddress {}, std::nullopt };
    auto& address = addresses[bytes.size() % 3];
    auto version = bytes.size() % 2 == 0 ? SocksVersion::V5 : SocksVersion::V4;
    require_same_result_however_split(bytes, [&](const Pieces& pieces) { return result_of(pieces, version, address); });
}

}
