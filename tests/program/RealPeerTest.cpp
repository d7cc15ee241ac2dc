// A web server and proxies that others wrote, each started and stopped by its test.

#include "tests/program/Scenario.h"
#include "tests/support/Outcome.h"

#include <arpa/inet.h>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>

namespace Quindle {

class RealPeer : public testing::Test {
protected:
    RealPeer() { std::filesystem::create_directory(m_directory); }
    ~RealPeer() override { std::filesystem::remove_all(m_directory); }

    std::string write_file(const std::string& name, const std::string& content) const
    {
        std::ofstream(m_directory + name) << content;
        return m_directory + name;
    }

    // The proxies are told to call from this address, so that a run that quietly went direct fails.
    static constexpr auto proxy_source = "127.0.0.9";

    static Connection serves_only_the_proxy()
    {
        auto checks_caller = [](Peer& peer) {
            sockaddr_in caller {};
            socklen_t length = sizeof caller;
            must(::getpeername(peer.socket, reinterpret_cast<sockaddr*>(&caller), &length));
            EXPECT_STREQ(::inet_ntoa(caller.sin_addr), proxy_source);
        };
        auto receives_any_request_for_the_page = [](Peer& peer) {
            std::string head;
            for (std::string byte; !head.ends_with("\r\n\r\n") && !(byte = peer.receive(1)).empty();)
                head += byte;
            EXPECT_TRUE(head.starts_with("GET " + page_path + " HTTP/1.")) << head;
        };
        return { { checks_caller, receives_any_request_for_the_page, sends(page) } };
    }

    static void wait_for_port(uint16_t port, Process& server)
    {
        eventually([&] { return connect_to({ .port = port }) || server.exit_status(); });
        ASSERT_TRUE(connect_to({ .port = port })) << server.errors();
    }

    std::string m_directory = testing::TempDir() + "quindle-peer-" + std::to_string(::getpid()) + "/";
};

TEST_F(RealPeer, Nginx)
{
    write_file("page", repeated("naïve 😀\r\n", 20000));
    const std::pair<std::string, std::string> ways[] {
        { "Content-Length: 260000", "" },
        { "Transfer-Encoding: chunked", "ssi on;" }, // nginx cannot know the length of a page that it may edit
        { "Location: ", "return 302 /moved;" },
    };
    for (auto& [header, directives] : ways) {
        Process nginx({ QUINDLE_ROOT "/scripts/serve", m_directory, "80", directives });
        wait_for_port(80, nginx);
        Peer probe { connect_to({}).value(), nginx };
        probe.send(request());
        EXPECT_THAT(probe.receive(250), testing::HasSubstr(header));

        play({ header, {}, repeated("naïve\n😀\n", 20000) + "Number of tokens: 40000\n" });
    }
}

TEST_F(RealPeer, Tinyproxy)
{
    Process proxy({ "tinyproxy", "-d", "-c",
        write_file(
            "proxy.conf", "Listen 127.0.0.1\nPort 8888\nTimeout 60\nBind " + std::string(proxy_source) + "\n") });
    wait_for_port(8888, proxy);
    play({ "HTTP", { serves_only_the_proxy() }, listing, "",
        { "-Dhttp.proxyHost=localhost", "-Dhttp.proxyPort=8888", "-Dhttp.nonProxyHosts=" } });
}

TEST_F(RealPeer, Microsocks)
{
    Process proxy({ "microsocks", "-i", "127.0.0.1", "-p", "1080", "-b", proxy_source });
    wait_for_port(1080, proxy);
    play({ "SOCKS", { serves_only_the_proxy() }, listing, "",
        { "-DsocksProxyHost=localhost", "-Dhttp.nonProxyHosts=" } });
}

}
