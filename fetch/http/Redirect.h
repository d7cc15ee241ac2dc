// Decides whether a response is a redirect that we follow, and where it leads.

#pragma once

#include "fetch/address/Address.h"
#include "fetch/http/ResponseHead.h"

namespace Quindle {

struct Redirect {
    enum class Kind {
        NewAddress, // the target becomes the current address
        UseProxy,   // status 305: the target names an HTTP proxy for the same request
    };

    Kind kind;
    Address target;
};

// Nothing when the response is the final one. Raises the parser's failures for a "Location" that it refuses.
std::optional<Redirect> redirect_in(const ResponseHead&, const Address& current);

}
