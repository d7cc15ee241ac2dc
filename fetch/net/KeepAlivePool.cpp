#include "fetch/net/KeepAlivePool.h"

#include <pthread.h>
#include <system_error>

namespace Quindle {

namespace {

constexpr size_t default_stack_limit = 5;
constexpr std::chrono::milliseconds default_lifetime { 5000 };

size_t stack_limit(const Settings& settings)
{
    auto limit = settings.integer(u"http.maxConnections").value_or(0);
    return limit > 0 ? static_cast<size_t>(limit) : default_stack_limit;
}

std::chrono::milliseconds lifetime_for(int32_t timeout_seconds)
{
    if (timeout_seconds <= 0)
        return default_lifetime;
    // Lifetimes are 32-bit: a timeout of more than 24 days wraps round.
    return std::chrono::milliseconds(static_cast<int32_t>(int64_t { timeout_seconds } * 1000));
}

void name_this_thread(std::string_view name)
{
    std::array<char, 16> as_much_as_linux_keeps {};
    name.copy(as_much_as_linux_keeps.data(), as_much_as_linux_keeps.size() - 1);
    ::pthread_setname_np(::pthread_self(), as_much_as_linux_keeps.data());
}

}

KeepAlivePool::KeepAlivePool(const Settings& settings, Clock clock, std::chrono::milliseconds sweep_interval)
    : m_stack_limit(stack_limit(settings))
    , m_clock(std::move(clock))
    , m_sweep_interval(sweep_interval)
{
}

void KeepAlivePool::put(std::unique_ptr<ServerConnection> connection, int32_t timeout_seconds)
{
    std::scoped_lock lock(m_mutex);
    if (!ensure_sweeper())
        return;

    auto [place, is_new] = m_stacks.try_emplace(key_of(connection->address()));
    auto& stack = place->second;
    if (is_new)
        stack.lifetime = lifetime_for(timeout_seconds);
    if (stack.entries.size() < m_stack_limit)
        stack.entries.push_back({ std::move(connection), m_clock() });
}

std::unique_ptr<ServerConnection> KeepAlivePool::take(const Address& address, const ProxyDescriptor& proxy)
{
    std::scoped_lock lock(m_mutex);
    auto place = m_stacks.find(key_of(address));
    if (place == m_stacks.end())
        return nullptr;

    auto& stack = place->second;
    stack.close_expired(m_clock());
    if (stack.entries.empty())
        return nullptr;

    auto connection = std::move(stack.entries.back().connection);
    stack.entries.pop_back();
    if (connection->proxy() != proxy)
        return nullptr;
    connection->set_address(address);
    return connection;
}

void KeepAlivePool::IdleStack::close_expired(Instant now)
{
    while (!entries.empty() && now - entries.front().since > lifetime)
        entries.pop_front();
}

KeepAlivePool::Key KeepAlivePool::key_of(const Address& address)
{
    return { address.scheme(), address.host, address.port };
}

// False when the system refuses a thread. That costs an idle connection, and is no reason to fail the page.
bool KeepAlivePool::ensure_sweeper()
{
    try {
        if (!m_sweeping)
            m_sweeper = std::jthread([this](std::stop_token stop) { sweep_until_empty(stop); });
        m_sweeping = true;
    } catch (const std::system_error&) {
    }
    return m_sweeping;
}

void KeepAlivePool::sweep_until_empty(std::stop_token stop)
{
    name_this_thread("Keep-Alive-Timer");

    std::unique_lock lock(m_mutex);
    do {
        if (m_sleep.wait_for(lock, stop, m_sweep_interval, [&] { return stop.stop_requested(); }))
            break;
        for (auto& [key, stack] : m_stacks)
            stack.close_expired(m_clock());
        std::erase_if(m_stacks, [](auto& place) { return place.second.entries.empty(); });
    } while (!m_stacks.empty());
    m_sweeping = false;
}

KeepAlivePool& keep_alive_pool()
{
    // Never destroyed, so that the exit neither waits for the sweeper nor pulls the pool from under it.
    static auto& pool = *new KeepAlivePool(process_settings());
    return pool;
}

}
