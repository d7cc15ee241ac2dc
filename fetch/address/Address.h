// An address, taken apart. Every element stands as it was written: nothing is decoded or put in a normal form.
//
//     http://user@example.org:8080/path/page?query#fragment
//            \-----authority-----/\-----file-----/

#pragma once

#include "fetch/address/SchemeTable.h"

namespace Quindle {

struct Address {
    SchemeHandler handler;
    std::optional<Text> authority;
    std::optional<Text> user_information;
    Text host; // an IPv6 literal keeps its brackets
    std::optional<int32_t> port;
    Text path;
    std::optional<Text> query;
    std::optional<Text> fragment;

    TextView scheme() const { return handler.scheme; }
    bool has_nonempty_authority() const { return authority && !authority->empty(); }
    Text file() const;
    Text text_form() const;
};

}
