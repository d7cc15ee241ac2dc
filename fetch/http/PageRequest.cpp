#include "fetch/http/PageRequest.h"

#include "base/Failure.h"

#include <algorithm>

namespace Quindle {

namespace {

constexpr TextView default_user_agent = u"Quindle";
constexpr TextView accepted_types = u"text/html, image/gif, image/jpeg, *; q=.2, */*; q=.2";

constexpr std::array<TextView, 12> restricted_names {
    u"access-control-request-headers",
    u"access-control-request-method",
    u"connection",
    u"content-length",
    u"content-transfer-encoding",
    u"host",
    u"keep-alive",
    u"origin",
    u"trailer",
    u"transfer-encoding",
    u"upgrade",
    u"via",
};

bool is_restricted(const Header& header)
{
    auto name = lower_cased(*header.name);
    if (name == u"connection" && header.value && equal_ignoring_case(*header.value, u"close"))
        return false;
    return std::ranges::count(restricted_names, name) > 0 || name.starts_with(u"sec-");
}

// A line feed may only fold the value onto a further line.
bool stays_one_header(TextView value)
{
    auto lines = split(value, u'\n');
    auto is_folded = [](TextView line) { return line.starts_with(u' ') || line.starts_with(u'\t'); };
    return std::all_of(lines.begin() + 1, lines.end(), is_folded);
}

Text host_and_written_port(const Address& address)
{
    return address.port ? concat(address.host, u":", *address.port) : address.host;
}

Text host_value(const Address& address)
{
    return address.port == address.handler.default_port ? address.host : host_and_written_port(address);
}

Text request_target(const ServerConnection& server)
{
    auto& address = server.address();
    if (server.is_via_http_proxy())
        return concat(address.scheme(), u"://", host_and_written_port(address), address.file());
    return address.path.empty() ? concat(u"/", address.file()) : address.file();
}

Header request_line(const ServerConnection& server)
{
    auto target = request_target(server);
    refuse_line_feed(target);
    return { concat(u"GET ", target, u" HTTP/1.1"), std::nullopt };
}

}

void PageRequest::add_header(Header header)
{
    auto& [name, value] = header;
    if (!name)
        throw NullReferenceFailure(u"key is null");
    if (contains(*name, u'\n') || contains(*name, u':'))
        throw IllegalArgumentFailure(concat(u"Illegal character(s) in message header field: ", *name));
    if (value && !stays_one_header(*value))
        throw IllegalArgumentFailure(concat(u"Illegal character(s) in message header value: ", *value));

    if (!is_restricted(header))
        m_headers.append(std::move(header));
}

void PageRequest::complete_for(const ServerConnection& server)
{
    m_headers.prepend(request_line(server));
    m_headers.set_if_absent(u"User-Agent", default_user_agent);
    m_headers.set_if_absent(u"Host", host_value(server.address()));
    m_headers.set_if_absent(u"Accept", accepted_types);
    m_headers.set_if_absent(server.is_via_http_proxy() ? u"Proxy-Connection" : u"Connection", u"keep-alive");
}

void PageRequest::redirect_to(const ServerConnection& server)
{
    m_headers.set_at_position(0, request_line(server));
    m_headers.set_by_name(u"Host", host_value(server.address()));
}

void PageRequest::prepare_resend()
{
    m_headers.set_if_absent(u"Connection", u"close");
}

void refuse_line_feed(TextView address_text)
{
    if (contains(address_text, u'\n'))
        throw MalformedAddressFailure(u"Illegal character in URL");
}

}
