#include "fetch/net/KeepAlivePool.h"
#include "tests/support/Connections.h"
#include "tests/support/Eventually.h"
#include "tests/support/Refusal.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace Quindle {

namespace {

using namespace std::chrono_literals;

class Rig {
public:
    explicit Rig(const Settings& settings = {}, std::chrono::milliseconds sweep_interval = 1h)
        : m_pool(settings, [this] { return m_now.load(); }, sweep_interval)
    {
    }

    ScriptedConnection put(TextView address, int32_t timeout_seconds = 0, const ProxyDescriptor& proxy = {})
    {
        auto scripted = scripted_connection(address, proxy);
        m_pool.put(std::move(scripted.connection), timeout_seconds);
        return scripted;
    }

    std::unique_ptr<ServerConnection> take(TextView address, const ProxyDescriptor& proxy = {})
    {
        return m_pool.take(parse_address(address), proxy);
    }

    void let_pass(std::chrono::milliseconds time) { m_now = m_now.load() + time; }

private:
    std::atomic<Instant> m_now;
    KeepAlivePool m_pool;
};

bool sweeper_is_running()
{
    for (auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        if (std::string name; std::ifstream(thread.path() / "comm") >> name && name == "Keep-Alive-Time")
            return true;
    }
    return false;
}

}

TEST(KeepAlivePool, GivesTheNewestConnectionToTheServerAsItWasWritten)
{
    Rig rig;
    auto older = rig.put(u"http://h/1");
    auto newer = rig.put(u"http://h/2");
    EXPECT_FALSE(rig.take(u"http://H/"));
    EXPECT_FALSE(rig.take(u"http://h:80/"));

    EXPECT_EQ(rig.take(u"http://h/3")->address().path, u"/3");
    EXPECT_TRUE(newer.is_closed());
    EXPECT_FALSE(older.is_closed());
}

TEST(KeepAlivePool, ClosesAConnectionThatWentAnotherWay)
{
    Rig rig;
    auto first = rig.put(u"http://h/", 0, ProxyDescriptor::http({ u"proxy", 1 }));
    rig.put(u"http://h/", 0, ProxyDescriptor::http({ u"proxy", 1 }));
    EXPECT_TRUE(rig.take(u"http://h/", ProxyDescriptor::http({ u"PROXY", 1 })));
    EXPECT_FALSE(rig.take(u"http://h/", ProxyDescriptor::socks({ u"proxy", 1 })));
    EXPECT_TRUE(first.is_closed());
}

TEST(KeepAlivePool, TheFirstConnectionSetsTheLifetime)
{
    const std::pair<int32_t, std::chrono::milliseconds> cases[] {
        { 0, 5s }, { INT32_MIN, 5s }, { 7, 7s }, { 4294968, 704ms }, // wraps round
    };
    for (auto [timeout_seconds, lifetime] : cases) {
        Rig rig;
        auto first = rig.put(u"http://h/", timeout_seconds);
        rig.put(u"http://h/", 1000);
        rig.put(u"http://h/", 1000);
        rig.let_pass(lifetime);
        EXPECT_TRUE(rig.take(u"http://h/")) << timeout_seconds;
        rig.let_pass(1ms);
        EXPECT_FALSE(rig.take(u"http://h/")) << timeout_seconds;
        EXPECT_TRUE(first.is_closed());
    }
}

TEST(KeepAlivePool, KeepsNoMoreThanTheLimit)
{
    const std::pair<TextView, int> cases[] { { u"0x2", 2 }, { u"0", 5 }, { u"-1", 5 }, { u"many", 5 } };
    for (auto [setting, limit] : cases) {
        Settings settings;
        settings.set(u"http.maxConnections", setting);
        Rig rig(settings);
        for (int count = 1; count <= limit + 1; ++count)
            EXPECT_EQ(rig.put(u"http://h/").is_closed(), count > limit);
    }
}

TEST(KeepAlivePool, ARefusedSweeperCostsOnlyTheConnection)
{
    Rig rig;
    auto refused = while_refusing({ SYS_clone, SYS_clone3 }, EAGAIN, [&] { return rig.put(u"http://h/"); });
    EXPECT_TRUE(refused.is_closed());
    EXPECT_FALSE(rig.put(u"http://h/").is_closed());
}

TEST(KeepAlivePool, TheSweeperClosesWhatHasExpiredAndLivesOnlyWhileItHasWork)
{
    Rig rig({}, 1ms);
    for (int round = 0; round < 2; ++round) {
        auto brief = rig.put(u"http://brief/", 1);
        auto lasting = rig.put(u"http://lasting/", 10);
        EXPECT_TRUE(eventually(sweeper_is_running));

        rig.let_pass(2s);
        EXPECT_TRUE(eventually([&] { return brief.is_closed(); }));
        EXPECT_FALSE(lasting.is_closed());

        rig.let_pass(9s);
        EXPECT_TRUE(eventually([&] { return lasting.is_closed() && !sweeper_is_running(); }));
    }
}

}
