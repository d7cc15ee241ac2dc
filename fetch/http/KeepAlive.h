// Decides from a response head whether its connection may outlive the body.

#pragma once

#include "fetch/http/ResponseHead.h"
#include "fetch/net/ServerConnection.h"

namespace Quindle {

struct KeepAlive {
    int32_t timeout_seconds = 0; // the idle time granted; 0 when the server names none

    bool operator==(const KeepAlive&) const = default;
};

// Nothing when the connection is to be closed after this response.
std::optional<KeepAlive> decide_keep_alive(const ResponseHead&, const ServerConnection&);

}
