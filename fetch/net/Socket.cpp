#include "fetch/net/Socket.h"

#include "base/Failure.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

namespace Quindle {

namespace {

constexpr size_t largest_read = 131072;

template<typename Kind>
[[noreturn]] void raise_as(Text message)
{
    throw Kind(std::move(message));
}

struct ConnectError {
    int number;
    void (*raise)(Text message);
    TextView fallback_message;
};

constexpr std::array<ConnectError, 7> connect_errors { {
    { EPROTO, raise_as<ProtocolFailure>, u"Protocol error" },
    { ECONNREFUSED, raise_as<ConnectFailure>, u"Connection refused" },
    { ETIMEDOUT, raise_as<ConnectFailure>, u"Connection timed out" },
    { EHOSTUNREACH, raise_as<NoRouteFailure>, u"Host unreachable" },
    { EADDRNOTAVAIL, raise_as<NoRouteFailure>, u"Address not available" },
    { EISCONN, raise_as<SocketFailure>, u"Socket closed" },
    { EBADF, raise_as<SocketFailure>, u"Socket closed" },
} };

[[noreturn]] void raise_socket_failure(int error, TextView fallback_message)
{
    throw SocketFailure(error_text(error, fallback_message));
}

[[noreturn]] void raise_connect_failure(int error)
{
    if (error == EINVAL)
        throw SocketFailure(u"Invalid argument or cannot assign requested address");
    for (auto& known : connect_errors) {
        if (known.number == error)
            known.raise(error_text(error, known.fallback_message));
    }
    raise_socket_failure(error, u"connect failed");
}

[[noreturn]] void raise_creation_failure(int error, TextView what)
{
    if (error == EINTR)
        throw InterruptedFailure(Text(what));
    throw SocketFailure(error == EBADF ? concat(u"socket closed: ", what) : error_text(error, what));
}

[[noreturn]] void raise_transfer_failure(int error, TextView fallback_message)
{
    if (error == ECONNRESET)
        throw SocketFailure(u"Connection reset");
    throw SocketFailure(error == EBADF ? u"Socket closed" : error_text(error, fallback_message));
}

// The outcome of a system call that moves or counts bytes.
struct Transfer {
    size_t count = 0;
    int error = 0;
};

Transfer repeat_while_interrupted(auto system_call)
{
    for (;;) {
        if (auto count = system_call(); count >= 0)
            return { .count = static_cast<size_t>(count) };
        if (errno != EINTR)
            return { .error = errno };
    }
}

Transfer receive(int descriptor, std::span<char> buffer)
{
    auto size = std::min(buffer.size(), largest_read);
    return repeat_while_interrupted([&] { return ::read(descriptor, buffer.data(), size); });
}

Transfer count_received(int descriptor)
{
    int count = 0;
    return repeat_while_interrupted([&] { return ::ioctl(descriptor, FIONREAD, &count) == 0 ? count : -1; });
}

bool set_option(int descriptor, int level, int option, int value)
{
    return ::setsockopt(descriptor, level, option, &value, sizeof value) == 0;
}

}

Socket::Socket()
{
    int descriptor = ::socket(AF_INET6, SOCK_STREAM, 0);
    if (descriptor < 0)
        raise_creation_failure(errno, u"can't create socket");
    m_descriptor = descriptor;

    if (!set_option(descriptor, IPPROTO_IPV6, IPV6_V6ONLY, 0)) {
        int error = errno;
        close();
        raise_creation_failure(error, u"cannot set IPPROTO_IPV6");
    }
}

Socket::~Socket()
{
    close();
}

void Socket::connect(const IpAddress& address, uint16_t port)
{
    sockaddr_in6 peer {};
    peer.sin6_family = AF_INET6;
    peer.sin6_port = htons(port);
    peer.sin6_scope_id = address.zone;
    std::memcpy(&peer.sin6_addr, address.as_v6.data(), address.as_v6.size());
    if (::connect(open_descriptor(), reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0)
        raise_connect_failure(errno);

    sockaddr_in6 local {};
    socklen_t length = sizeof local;
    if (::getsockname(open_descriptor(), reinterpret_cast<sockaddr*>(&local), &length) != 0)
        raise_socket_failure(errno, u"Error getting socket name");
}

void Socket::switch_on_no_delay()
{
    if (set_option(open_descriptor(), IPPROTO_TCP, TCP_NODELAY, 1))
        return;
    if (errno == EINVAL)
        throw SocketFailure(u"Invalid option or socket reset by remote peer");
    raise_socket_failure(errno, u"Error setting socket option");
}

std::optional<size_t> Socket::read(std::span<char> buffer)
{
    int descriptor = open_descriptor();
    if (m_input_ended)
        return std::nullopt;

    if (m_reset_state != ResetState::Reset) {
        auto received = receive(descriptor, buffer);
        if (received.error == ECONNRESET || received.error == EPIPE) {
            m_reset_state = ResetState::Pending;
            received = receive(descriptor, buffer);
        } else if (received.error != 0) {
            raise_transfer_failure(received.error, u"Read failed");
        }

        if (received.count > 0)
            return received.count;
        if (m_reset_state == ResetState::Clear) {
            m_input_ended = true;
            return std::nullopt;
        }
        m_reset_state = ResetState::Reset;
    }
    throw SocketFailure(u"Connection reset");
}

size_t Socket::available()
{
    if (!m_descriptor)
        throw IoFailure(u"Stream closed.");
    if (m_reset_state == ResetState::Reset)
        return 0;

    auto received = count_received(*m_descriptor);
    if (received.error == ECONNRESET) {
        m_reset_state = ResetState::Pending;
        received = count_received(*m_descriptor);
    } else if (received.error != 0) {
        raise_socket_failure(received.error, u"ioctl FIONREAD failed");
    }

    if (received.count == 0 && m_reset_state == ResetState::Pending)
        m_reset_state = ResetState::Reset;
    return received.count;
}

void Socket::write(std::string_view bytes)
{
    int descriptor = open_descriptor();
    while (!bytes.empty()) {
        auto sent = repeat_while_interrupted([&] { return ::send(descriptor, bytes.data(), bytes.size(), 0); });
        // The system tells of a reset only once, and a later read would take it for an orderly end.
        if (sent.error == ECONNRESET && m_reset_state == ResetState::Clear)
            m_reset_state = ResetState::Pending;
        if (sent.error != 0)
            raise_transfer_failure(sent.error, u"Write failed");
        bytes.remove_prefix(sent.count);
    }
}

void Socket::close()
{
    if (auto descriptor = std::exchange(m_descriptor, std::nullopt))
        ::close(*descriptor);
}

int Socket::open_descriptor() const
{
    if (!m_descriptor)
        throw SocketFailure(u"Socket closed");
    return *m_descriptor;
}

}
