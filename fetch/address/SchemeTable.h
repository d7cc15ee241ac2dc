// The schemes that an address may have.

#pragma once

#include "base/Text.h"

#include <cstdint>

namespace Quindle {

struct SchemeHandler {
    TextView scheme;
    std::optional<uint16_t> default_port;

    bool operator==(const SchemeHandler&) const = default;
};

constexpr SchemeHandler http_handler { u"http", 80 };
constexpr SchemeHandler file_handler { u"file", std::nullopt };

// Takes a scheme in lower case. One without a handler is an unsupported-scheme error.
SchemeHandler look_up_scheme(TextView scheme);

}
