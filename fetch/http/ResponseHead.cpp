#include "fetch/http/ResponseHead.h"

#include "base/Failure.h"
#include "base/Numbers.h"

#include <algorithm>

namespace Quindle {

namespace {

constexpr TextView version_prefix = u"HTTP/1.";
constexpr size_t version_length = version_prefix.size() + 1;

std::optional<int32_t> status_in(TextView status_line)
{
    auto [version, rest] = split_at_first(status_line, u' ');
    if (!version.starts_with(version_prefix) || !rest)
        return std::nullopt;
    auto status = parse_int32(split_at_first(*rest, u' ').before);
    // As with a port, a written -1 means none.
    return status == -1 ? std::nullopt : status;
}

bool is_informational(TextView status_line)
{
    // A 100 is read loosely: any number of blanks may come before its digits, and anything after them.
    auto rest = split_at_first(status_line, u' ').after.value_or(u"");
    rest.remove_prefix(std::min(rest.find_first_not_of(u' '), rest.size()));
    // 101 is final: after it the connection no longer speaks HTTP.
    auto status = status_in(status_line);
    return rest.starts_with(u"100") || (status >= 102 && status <= 199);
}

}

std::optional<int64_t> ResponseHead::content_length() const
{
    return parse_int64(headers.find_value(u"Content-Length").value_or(u""));
}

bool ResponseHead::is_chunked() const
{
    return equal_ignoring_case(headers.find_value(u"Transfer-Encoding").value_or(u""), u"chunked");
}

std::optional<ResponseHead> read_response_head(BufferedInput& input)
{
    for (;;) {
        auto version = from_latin1(input.peek(version_length));
        if (!version.starts_with(version_prefix)) {
            if (version.size() < version_length)
                throw SocketFailure(u"Unexpected end of file from server");
            return std::nullopt;
        }

        auto [headers, end] = read_header_lines(input);
        TextView status_line = *headers.entries().front().value;
        if (is_informational(status_line))
            continue;

        auto status = status_in(status_line);
        if (!status)
            return std::nullopt;
        return ResponseHead { std::move(headers), *status, version == u"HTTP/1.0", end };
    }
}

}
