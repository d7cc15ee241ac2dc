// The bytes of a response body, given out as they arrive. This class holds what every framing shares: the connection
// and its fate, and the memory of a failure. A body that has failed stays failed.

#pragma once

#include "fetch/http/KeepAlive.h"

#include <exception>

namespace Quindle {

class BodyStream : public ByteSource {
public:
    std::optional<size_t> read(std::span<char> buffer) final;
    size_t available() final;
    void close() final;

    // Raises again the failure that cut the body's data short, if one did.
    void raise_if_broken_off() const;

protected:
    BodyStream(std::unique_ptr<ServerConnection>, std::optional<KeepAlive>);

    // Neither is called after release_connection() or a failure.
    virtual std::optional<size_t> read_framed(std::span<char> buffer) = 0;
    // How many of the next bytes on the connection are the body's data, as far as is known.
    virtual uint64_t data_ahead() const = 0;

    BufferedInput& input() { return m_connection->input(); }
    // Reads bytes that the framing has promised, so that the end of the input is a failure.
    size_t read_promised(std::span<char> buffer);

    // From here on a failure no longer means that data is missing.
    void mark_data_complete() { m_data_complete = true; }
    // Ends the body, and hands the connection to the keep-alive pool or closes it.
    void release_connection();

private:
    void remember_failure();
    void skip_what_has_arrived();

    std::unique_ptr<ServerConnection> m_connection;
    std::optional<KeepAlive> m_keep_alive;
    std::exception_ptr m_failure;
    bool m_data_complete = false;
    bool m_closed = false;
};

}
