// A body in the chunked transfer coding (RFC 9112, section 7.1):
//
//     size in hexadecimal, anything, LF | data | CR LF     for each chunk
//     0, anything, LF                                      the last chunk
//     name:value CR LF                                     for each trailer field
//     CR LF
//
// The framing behind a chunk is read only once its data has been given out, so a fault in it cannot cost any data.

#pragma once

#include "fetch/http/BodyStream.h"

namespace Quindle {

class ChunkedBody final : public BodyStream {
public:
    // The trailer's fields are appended to the response headers, which must outlive the body.
    ChunkedBody(std::unique_ptr<ServerConnection>, std::optional<KeepAlive>, HeaderList& response_headers);

private:
    std::optional<size_t> read_framed(std::span<char> buffer) override;
    uint64_t data_ahead() const override { return m_left_in_chunk; }

    char read_byte();
    void read_end_of_chunk();
    size_t read_chunk_size();
    void read_trailer();
    Text read_trailer_line();

    HeaderList& m_response_headers;
    size_t m_left_in_chunk = 0;
    bool m_before_first_chunk = true;
};

}
