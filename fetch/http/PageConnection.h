// The whole HTTP exchange for one page: the request, its resend and retry, the redirects, and at last the body.

#pragma once

#include "fetch/http/BodyStream.h"
#include "fetch/http/PageRequest.h"
#include "fetch/http/Redirect.h"

namespace Quindle {

class PageConnection {
public:
    // Takes an "http" address. Nothing goes on the network yet.
    explicit PageConnection(Address);
    PageConnection(const PageConnection&) = delete;
    PageConnection& operator=(const PageConnection&) = delete;

    // Only before the exchange.
    void add_header(Header);

    // Makes the exchange, once, and gives the last response's body as soon as its head has arrived.
    BodyStream& get_body_stream();

private:
    void take_server_connection();
    void replace_server_connection(ProxyDescriptor);
    void write_request();
    ResponseHead read_response();
    std::optional<ResponseHead> read_head_with_silent_retry();
    void follow(Redirect);
    void raise_if_status_is_failing() const;

    Address m_address; // of the request in progress
    PageRequest m_request;
    std::unique_ptr<ServerConnection> m_server;
    ResponseHead m_response;
    std::unique_ptr<BodyStream> m_body;
    bool m_started = false;
    bool m_write_failed_once = false;
};

}
