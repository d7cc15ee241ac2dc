#include "fetch/http/PageConnection.h"

#include "base/Failure.h"
#include "fetch/http/Framing.h"
#include "fetch/net/Connector.h"

#include <utility>

namespace Quindle {

constexpr int redirect_limit = 20;

PageConnection::PageConnection(Address address)
    : m_address(std::move(address))
{
    refuse_line_feed(m_address.text_form());
}

void PageConnection::add_header(Header header)
{
    if (m_started)
        throw IllegalStateFailure(u"Already connected");
    m_request.add_header(std::move(header));
}

BodyStream& PageConnection::get_body_stream()
{
    if (std::exchange(m_started, true))
        throw IllegalStateFailure(u"Already connected");

    take_server_connection();
    m_request.complete_for(*m_server);

    for (int redirects = 0; redirects < redirect_limit; ++redirects) {
        write_request();
        m_response = read_response();
        if (auto redirect = redirect_in(m_response, m_address)) {
            follow(std::move(*redirect));
            continue;
        }

        m_body = open_body(std::move(m_server), m_response);
        raise_if_status_is_failing();
        return *m_body;
    }
    throw ProtocolFailure(concat(u"Server redirected too many  times (", redirect_limit, u")"));
}

void PageConnection::take_server_connection()
{
    m_server = take_connection(m_address, m_write_failed_once ? PoolUse::Skipped : PoolUse::Allowed);
}

// Closes before it connects, since a server may serve only one connection at a time.
void PageConnection::replace_server_connection(ProxyDescriptor proxy)
{
    m_server.reset();
    m_server = open_connection(m_address, proxy);
}

// A failed write is followed by one resend, and only one in the whole exchange.
void PageConnection::write_request()
{
    m_server->write(m_request.bytes());
    if (m_server->write_has_failed() && !std::exchange(m_write_failed_once, true)) {
        replace_server_connection(m_server->is_via_http_proxy() ? m_server->proxy() : ProxyDescriptor::direct());
        m_request.prepare_resend();
        m_server->write(m_request.bytes());
    }
    if (m_server->write_has_failed()) {
        m_server.reset();
        throw IoFailure(u"Error writing to server");
    }
}

ResponseHead PageConnection::read_response()
{
    try {
        if (auto head = read_head_with_silent_retry())
            return std::move(*head);
        throw IoFailure(u"Invalid Http response");
    } catch (const IoFailure&) {
        m_server.reset();
        throw;
    }
}

// A GET is safe to repeat, so each request gets a second chance on a new connection.
std::optional<ResponseHead> PageConnection::read_head_with_silent_retry()
{
    try {
        return read_response_head(m_server->input());
    } catch (const IoFailure&) {
        replace_server_connection(m_server->proxy());
        m_server->write(m_request.bytes());
        return read_response_head(m_server->input());
    }
}

// Leaves a connection open for the next request, with nothing written on it yet.
void PageConnection::follow(Redirect redirect)
{
    m_server.reset();
    m_response = {};
    if (redirect.kind == Redirect::Kind::UseProxy) {
        m_server = open_connection(m_address, ProxyDescriptor::http(endpoint_of(redirect.target)));
    } else {
        m_address = std::move(redirect.target);
        take_server_connection();
        m_request.redirect_to(*m_server);
    }
}

void PageConnection::raise_if_status_is_failing() const
{
    auto status = m_response.status;
    if (status == 404 || status == 410)
        throw NotFoundFailure(m_address.text_form());
    if (status >= 400)
        throw IoFailure(concat(u"Server returned HTTP response code: ", status, u" for URL: ", m_address.text_form()));
}

}
