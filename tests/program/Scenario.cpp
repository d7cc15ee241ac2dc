#include "tests/program/Scenario.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <netdb.h>
#include <poll.h>
#include <sstream>

namespace Quindle {

namespace {

using Listeners = std::map<Place, Descriptor>;

// Keeps a failed comparison of megabytes readable.
std::string abridged(const std::string& text)
{
    constexpr size_t kept = 300;
    if (text.size() <= 2 * kept)
        return text;
    auto hash = std::to_string(std::hash<std::string> {}(text));
    return text.substr(0, kept) + "[... hash " + hash + " ...]" + text.substr(text.size() - kept);
}

void set_option(int socket, int option, auto value)
{
    must(::setsockopt(socket, SOL_SOCKET, option, &value, sizeof value));
}

auto socket_address_of(const Place& place)
{
    addrinfo* answer = nullptr;
    ::getaddrinfo(place.address.c_str(), std::to_string(place.port).c_str(), nullptr, &answer);
    return std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)>(answer, ::freeaddrinfo);
}

Descriptor listen_at(const Place& place)
{
    auto address = socket_address_of(place);
    Descriptor listener(::socket(address->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
    set_option(listener, SO_REUSEADDR, 1);
    must(::bind(listener, address->ai_addr, address->ai_addrlen));
    must(::listen(listener, 8));
    return listener;
}

// Where the next connection comes in; nothing once the program has ended without one.
std::optional<Place> next_visit(const Listeners& listeners, Process& program)
{
    std::optional<Place> visited;
    eventually([&] {
        bool has_ended = program.exit_status().has_value();
        for (auto& [place, listener] : listeners) {
            if (pollfd waiting { listener, POLLIN, 0 }; ::poll(&waiting, 1, 0) > 0)
                visited = place;
        }
        return visited || has_ended;
    });
    return visited;
}

// Anything else would be a second report, or a sanitizer's.
void expect_one_report(const std::string& errors, const std::string& first_line)
{
    std::istringstream lines(errors);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(abridged(line), abridged(first_line));
    while (std::getline(lines, line))
        EXPECT_TRUE(line.starts_with('\t') || line.starts_with("Caused by: ")) << abridged(line);
}

void converse(Peer peer, const std::vector<Step>& steps)
{
    set_option(peer.socket, SO_RCVTIMEO, timeval { patience.count(), 0 });
    set_option(peer.socket, SO_SNDTIMEO, timeval { patience.count(), 0 });
    for (auto& step : steps)
        step(peer);
    ::shutdown(peer.socket, SHUT_WR);
    stays_open()(peer);
}

}

std::string Peer::receive(size_t count) const
{
    std::string bytes(count, '\0');
    auto received = ::recv(socket, bytes.data(), count, MSG_WAITALL);
    EXPECT_FALSE(received < 0 && errno == EAGAIN) << "the program neither sends nor closes";
    bytes.resize(static_cast<size_t>(std::max<ssize_t>(received, 0)));
    return bytes;
}

bool Peer::send(std::string_view bytes) const
{
    return ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

Step receives(std::string bytes)
{
    return [=](Peer& peer) { EXPECT_EQ(abridged(peer.receive(bytes.size())), abridged(bytes)); };
}

Step sends(std::string bytes)
{
    return [=](Peer& peer) { peer.send(bytes); };
}

Step sends_without_end(std::string bytes)
{
    while (bytes.size() < 65536)
        bytes += bytes;
    return [=](Peer& peer) {
        for (size_t sent = 0; peer.send(bytes); sent += bytes.size())
            ASSERT_LT(sent, size_t { 1 } << 30) << "the program never stops taking more";
    };
}

Step resets()
{
    return [](Peer& peer) {
        set_option(peer.socket, SO_LINGER, linger { .l_onoff = 1, .l_linger = 0 });
        peer.socket.close();
    };
}

Step stays_open()
{
    return [](Peer& peer) { EXPECT_EQ(peer.receive(200), "") << "the program sends more than it should"; };
}

std::string play(const Scenario& scenario)
{
    SCOPED_TRACE(scenario.name);
    Listeners listeners;
    for (auto& [steps, place] : scenario.connections) {
        if (!listeners.contains(place))
            listeners.emplace(place, listen_at(place));
    }

    auto command = scenario.arguments;
    command.insert(command.begin(), scenario.executable);
    Process program(command, scenario.preparation);

    for (auto& [steps, place] : scenario.connections) {
        if (next_visit(listeners, program) != place) {
            ADD_FAILURE() << "no connection to " << place.address << ':' << place.port << '\n' << program.errors();
            return "";
        }
        converse({ Descriptor(::accept(listeners.at(place), nullptr, nullptr)), program }, steps);
    }
    EXPECT_FALSE(next_visit(listeners, program)) << "one connection too many";

    auto errors = program.errors();
    EXPECT_EQ(abridged(program.output()), abridged(scenario.output));
    expect_one_report(errors, scenario.report);
    EXPECT_EQ(program.exit_status(), scenario.status) << abridged(errors);
    return errors;
}

void play_all(const std::vector<Scenario>& scenarios)
{
    for (auto& scenario : scenarios)
        play(scenario);
}

std::optional<Descriptor> connect_to(const Place& place)
{
    auto address = socket_address_of(place);
    Descriptor socket(::socket(address->ai_family, SOCK_STREAM, 0));
    if (::connect(socket, address->ai_addr, address->ai_addrlen) != 0)
        return std::nullopt;
    return socket;
}

std::string request(const std::string& target, const std::string& host, const std::string& last_lines)
{
    return "GET " + target + " HTTP/1.1\r\nUser-Agent: Mozilla/5.0\r\nHost: " + host
        + "\r\nAccept: text/html, image/gif, image/jpeg, *; q=.2, */*; q=.2\r\n" + last_lines + "\r\n";
}

std::string redirect(const std::string& location, int status)
{
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nLocation: " + location + "\r\nContent-Length: 5\r\n\r\nmoved";
}

Connection answers(std::string response, std::string expected_request, Place place)
{
    return { { receives(std::move(expected_request)), sends(std::move(response)) }, std::move(place) };
}

std::string overlong_path()
{
    return "/" + std::string(12 << 20, 'p');
}

Connection breaks_the_write(Place place)
{
    return { { receives("GET "), resets() }, std::move(place) };
}

}
