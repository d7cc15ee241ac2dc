#include "output/OutputStream.h"

#include "base/Failure.h"
#include "base/Utf8.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace Quindle {

namespace {

constexpr size_t largest_piece = 8192;

// Start-up fills the place of a closed standard descriptor with one opened with O_PATH.
bool is_closed(int descriptor)
{
    int flags = ::fcntl(descriptor, F_GETFL);
    return flags < 0 || (flags & O_PATH) != 0;
}

// The reader of a pipe or a socket has gone, as after "| head", or there never was one.
bool means_nobody_listens(int error, int descriptor)
{
    return error == EPIPE || error == ECONNRESET || (error == EBADF && is_closed(descriptor));
}

void wait_until_writable(int descriptor)
{
    pollfd request { .fd = descriptor, .events = POLLOUT, .revents = 0 };
    ::poll(&request, 1, -1);
}

}

OutputStream::OutputStream(int descriptor)
    : m_descriptor(descriptor)
{
}

void OutputStream::write(std::initializer_list<TextView> fragments)
{
    auto held = lock();
    write_in_pieces(fragments);
}

// Flattened because every return on the way back from a write call shows in the benchmark.
[[gnu::flatten]] void OutputStream::write_line(std::initializer_list<TextView> fragments)
{
    auto held = lock();
    write_in_pieces(fragments);
    hand_over("\n");
}

void OutputStream::raise_if_output_was_lost()
{
    auto held = lock();
    if (m_first_error)
        throw IoFailure(error_text(*m_first_error, u"Write failed"));
}

void OutputStream::write_in_pieces(std::initializer_list<TextView> fragments)
{
    std::array<char, largest_piece> piece;
    size_t size = 0;
    for (auto rest : fragments) {
        size += encode_what_fits(rest, std::span(piece).subspan(size));
        while (!rest.empty()) {
            hand_over({ piece.data(), size });
            size = encode_what_fits(rest, piece);
        }
    }
    hand_over({ piece.data(), size });
}

void OutputStream::hand_over(std::string_view piece)
{
    while (!piece.empty()) {
        auto written = ::write(m_descriptor, piece.data(), piece.size());
        if (written > 0) {
            piece.remove_prefix(static_cast<size_t>(written));
            continue;
        }

        // A device that takes nothing and names no error would be asked for ever.
        int error = written == 0 ? EIO : errno;
        if (error == EAGAIN) {
            wait_until_writable(m_descriptor);
        } else if (error != EINTR) {
            if (!m_first_error && !means_nobody_listens(error, m_descriptor))
                m_first_error = error;
            return;
        }
    }
}

OutputStream& standard_output()
{
    static OutputStream stream(STDOUT_FILENO);
    return stream;
}

OutputStream& standard_error()
{
    static OutputStream stream(STDERR_FILENO);
    return stream;
}

}
