// The head of a final response, and what it says about the body behind it.

#pragma once

#include "fetch/http/HeaderLines.h"
#include "fetch/net/BufferedInput.h"

#include <cstdint>

namespace Quindle {

struct ResponseHead {
    HeaderList headers; // the status line comes first
    int32_t status = 0;
    bool is_http_1_0 = false;
    HeadEnd end = HeadEnd::EmptyLine;

    std::optional<int64_t> content_length() const;
    bool is_chunked() const;
    // Whether the status is one that never has a body.
    bool is_bodiless() const { return status == 204 || status == 304; }
};

// Reads past informational responses. Gives nothing when what the peer sends has no status.
std::optional<ResponseHead> read_response_head(BufferedInput&);

}
