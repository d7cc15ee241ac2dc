// Idle server connections, kept for another request until they expire. A background thread, the sweeper, closes the
// expired ones and lives only while the pool holds any.

#pragma once

#include "base/Settings.h"
#include "fetch/net/Clock.h"
#include "fetch/net/ServerConnection.h"

#include <condition_variable>
#include <deque>
#include <thread>
#include <tuple>

namespace Quindle {

class KeepAlivePool {
public:
    explicit KeepAlivePool(const Settings&, Clock = std::chrono::steady_clock::now,
        std::chrono::milliseconds sweep_interval = std::chrono::seconds(5));

    // The timeout is the idle time that the server grants; 0 or less means that it named none.
    void put(std::unique_ptr<ServerConnection>, int32_t timeout_seconds);

    // The newest live connection to the address's server, if that one was made through the given proxy.
    std::unique_ptr<ServerConnection> take(const Address&, const ProxyDescriptor&);

private:
    // Scheme, host and port exactly as written.
    using Key = std::tuple<TextView, Text, std::optional<int32_t>>;

    struct IdleConnection {
        std::unique_ptr<ServerConnection> connection;
        Instant since;
    };

    struct IdleStack {
        std::chrono::milliseconds lifetime;
        std::deque<IdleConnection> entries; // oldest first

        void close_expired(Instant now);
    };

    static Key key_of(const Address&);
    bool ensure_sweeper();
    void sweep_until_empty(std::stop_token);

    size_t m_stack_limit;
    Clock m_clock;
    std::chrono::milliseconds m_sweep_interval;

    std::mutex m_mutex;
    std::map<Key, IdleStack> m_stacks;
    bool m_sweeping = false;
    std::condition_variable_any m_sleep;
    std::jthread m_sweeper; // last, so that it is stopped before what it uses is destroyed
};

KeepAlivePool& keep_alive_pool();

}
