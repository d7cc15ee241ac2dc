// The GET request of a page connection. It is completed once and then only edited, so that a resend, a retry and a
// redirect all repeat its headers in their first order.

#pragma once

#include "fetch/http/HeaderList.h"
#include "fetch/net/ServerConnection.h"

namespace Quindle {

class PageRequest {
public:
    // Refuses a header that would break the request's lines, and silently drops one that is not the caller's to set.
    void add_header(Header);

    // Puts the request line in front of the caller's headers and our own behind them.
    void complete_for(const ServerConnection&);
    // After a redirect: changes the request line and "Host", and nothing else.
    void redirect_to(const ServerConnection&);
    // After a failed write: asks for the connection to be closed, unless a "Connection" header is there already.
    void prepare_resend();

    std::string bytes() const { return m_headers.printed(); }

private:
    HeaderList m_headers;
};

// Raises a malformed-address failure if the text of an address could end the request line early.
void refuse_line_feed(TextView address_text);

}
