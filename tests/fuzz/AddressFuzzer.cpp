// A chain of "Location" values, one to a line, all the way to the peer that would be called and the request sent to it.

#include "base/Failure.h"
#include "base/Utf8.h"
#include "fetch/http/PageRequest.h"
#include "fetch/net/NameLookup.h"
#include "fetch/net/ProxyChoice.h"
#include "tests/fuzz/Properties.h"
#include "tests/support/Connections.h"

#include <algorithm>

namespace Quindle {

namespace {

void check_peer(const Address& address)
{
    auto peer = endpoint_of(address);
    // The added hash sign begins an empty fragment, which leaves host and port alone. A missing
    // port counts as 80.
    auto again = parse_address(address.text_form() + u"#");
    require(again.host == peer.host && again.port.value_or(80) == peer.port, "the peer is the one that the text names");

    // Finds no address for any name; what matters is the check on the name it is handed.
    NameLookup lookup([](TextView name) {
        require(!name.empty() && !contains(name, u'\0'), "the resolver is asked for a whole name");
        return IpAddresses {};
    });
    lookup.addresses_of(peer.host);

    Settings settings;
    settings.set(u"socksProxyHost", u"proxy");
    ProxyChoice(settings).socks_check(peer);
}

void check_request(const Address& address, const ProxyDescriptor& proxy)
{
    PageRequest request;
    request.complete_for(ServerConnection(address, proxy, std::make_unique<ScriptedChannel>(Pieces {})));
    // A line break carried over from a location into the request would raise this count.
    require(std::ranges::count(request.bytes(), '\n') == 6, "a request has six lines");
}

}

void fuzz(std::string_view bytes)
{
    // Every byte becomes one character, so no input is invalid as text.
    auto locations = from_latin1(bytes);
    auto address = parse_address(u"http://host/a/b?q");
    try {
        for (auto location : split(locations, u'\n')) {
            // Each location is resolved against the address before it, as in a chain of redirects.
            // The first failure of an expected kind ends the chain.
            address = parse_address(location, &address);
            if (address.handler != http_handler)
                return;
            check_peer(address);
            check_request(address, ProxyDescriptor::direct());
            check_request(address, ProxyDescriptor::http({ u"proxy", 1 }));
        }
    } catch (const MalformedAddressFailure&) {
    } catch (const UnsupportedSchemeError&) {
    } catch (const UnknownHostFailure&) {
    } catch (const IllegalArgumentFailure&) {
    }
}

}
