#include "fetch/net/Connector.h"
#include "fetch/net/KeepAlivePool.h"
#include "tests/support/Connections.h"
#include "tests/support/Descriptor.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>

namespace Quindle {

namespace {

int option_of(int socket, int level, int option)
{
    int value = 0;
    socklen_t length = sizeof value;
    must(::getsockopt(socket, level, option, &value, &length));
    return value;
}

}

TEST(Connector, OpensAnIpv6SocketWithoutDelayUnlessThePoolHasAConnection)
{
    Descriptor listener(::socket(AF_INET, SOCK_STREAM, 0));
    sockaddr_in place { .sin_family = AF_INET, .sin_port = 0, .sin_addr = { htonl(INADDR_LOOPBACK) }, .sin_zero = {} };
    socklen_t length = sizeof place;
    must(::bind(listener, reinterpret_cast<sockaddr*>(&place), length));
    must(::getsockname(listener, reinterpret_cast<sockaddr*>(&place), &length));
    must(::listen(listener, 1));
    auto address = concat(u"http://127.0.0.1:", ntohs(place.sin_port), u"/");

    auto idle = scripted_connection(address).connection;
    auto* pooled = idle.get();
    keep_alive_pool().put(std::move(idle), 1000);

    int next_descriptor = Descriptor(::dup(listener));
    auto fresh = take_connection(parse_address(address), PoolUse::Skipped);
    EXPECT_EQ(option_of(next_descriptor, SOL_SOCKET, SO_DOMAIN), AF_INET6);
    EXPECT_EQ(option_of(next_descriptor, IPPROTO_TCP, TCP_NODELAY), 1);

    EXPECT_EQ(take_connection(parse_address(address), PoolUse::Allowed).get(), pooled);
}

}
