#include "fetch/http/KeepAlive.h"

#include "base/Numbers.h"

namespace Quindle {

namespace {

struct Allowance {
    int32_t responses; // this one included
    int32_t timeout_seconds;
};

constexpr Allowance server_defaults { 5, 5 };
constexpr Allowance proxy_defaults { 50, 60 };

// Takes one item off a list such as: timeout=5, max="100". The quotes are left out, and protect separators.
Text take_item(TextView& rest)
{
    Text item;
    for (bool quoted = false; !rest.empty();) {
        auto unit = rest.front();
        rest.remove_prefix(1);
        if (unit == u'"')
            quoted = !quoted;
        else if (quoted || (unit != u',' && unit != u' '))
            item += unit;
        else
            break;
    }
    return item;
}

std::optional<int32_t> parameter(TextView list, TextView wanted)
{
    while (!list.empty()) {
        auto item = take_item(list);
        if (auto [name, value] = split_at_first(item, u'='); equal_ignoring_case(name, wanted))
            return parse_int32(value.value_or(u""));
    }
    return std::nullopt;
}

Allowance allowance_in(const ResponseHead& head, const ServerConnection& server)
{
    auto token = server.is_via_http_proxy() ? head.headers.find_value(u"Proxy-Connection") : std::nullopt;
    if (!token)
        token = head.headers.find_value(u"Connection");

    if (token && equal_ignoring_case(*token, u"keep-alive")) {
        auto defaults = server.is_via_http_proxy() ? proxy_defaults : server_defaults;
        auto list = head.headers.find_value(u"Keep-Alive").value_or(u"");
        return {
            .responses = parameter(list, u"max").value_or(defaults.responses),
            .timeout_seconds = parameter(list, u"timeout").value_or(defaults.timeout_seconds),
        };
    }
    return { .responses = token || head.is_http_1_0 ? 1 : server_defaults.responses, .timeout_seconds = 0 };
}

}

std::optional<KeepAlive> decide_keep_alive(const ResponseHead& head, const ServerConnection& server)
{
    auto allowance = allowance_in(head, server);
    bool end_is_known = head.is_chunked() || head.content_length() >= 0 || head.is_bodiless();
    if (allowance.responses < 2 || !end_is_known)
        return std::nullopt;
    return KeepAlive { allowance.timeout_seconds };
}

}
