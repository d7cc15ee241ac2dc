// One run of the real binary against scripted peers: the connections that it must make, in order and no others, every
// byte that it must send on them, and how it must end.

#pragma once

#include "tests/program/Process.h"

namespace Quindle {

struct Place {
    std::string address = "127.0.0.1";
    uint16_t port = 80;

    auto operator<=>(const Place&) const = default;
};

// The peer's side of one connection.
struct Peer {
    Descriptor socket;
    Process& program;

    // Fewer bytes come only when the program closes first.
    std::string receive(size_t count) const;
    // False when the program has closed.
    bool send(std::string_view bytes) const;
};

using Step = std::function<void(Peer&)>;

Step receives(std::string bytes);
Step sends(std::string bytes);
Step sends_without_end(std::string bytes);
Step resets();
// Leaves the closing to the program. Otherwise a peer closes after its last step.
Step stays_open();

struct Connection {
    std::vector<Step> steps;
    Place place = {};
};

struct Scenario {
    std::string name;
    std::vector<Connection> connections;
    std::string output = "";
    std::string report = ""; // the first line on standard error
    std::vector<std::string> arguments = {};
    int status = report.empty() ? 0 : 1;
    std::function<void()> preparation = {};
    std::string executable = QUINDLE_EXECUTABLE;
};

// Gives all that was written to standard error.
std::string play(const Scenario&);
void play_all(const std::vector<Scenario>&);

// A connection of the test's own, if anyone listens.
std::optional<Descriptor> connect_to(const Place&);

// What most scenarios have in common

inline const std::string page_path = "/education/research-projects/";
inline const std::string page_address = "http://localhost" + page_path;
inline const std::string ok = "HTTP/1.1 200 OK\r\n";
inline const std::string chunked = ok + "Transfer-Encoding: chunked\r\n\r\n";
inline const std::string page = ok + "Content-Length: 8\r\n\r\none two\n";
inline const std::string listing = "one\ntwo\nNumber of tokens: 2\n";
inline const std::string unhandled = "Exception in thread \"main\" ";
inline const std::string out_of_memory = unhandled + "OutOfMemoryError: Garbage-collected heap size exceeded.";

std::string request(const std::string& target = page_path, const std::string& host = "localhost",
    const std::string& last_lines = "Connection: keep-alive\r\n");
std::string redirect(const std::string& location, int status = 302);
Connection answers(std::string response, std::string expected_request = request(), Place = {});

// A path that makes a request too long for the socket's buffers, so that a reset meets it while it is being written.
std::string overlong_path();
Connection breaks_the_write(Place = {});

}
