#include "base/CallList.h"

#include "base/Utf8.h"

#include <array>
#include <backtrace.h>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Quindle {

namespace {

// The strings belong to libbacktrace and last as long as the process.
struct Frame {
    const char* symbol = nullptr;
    const char* path = nullptr;
    int line = 0;
};

// Missing debugging information only shortens the list.
void ignore_error(void*, const char*, int) { }

backtrace_state* debugging_information()
{
    static auto* state = backtrace_create_state(nullptr, /* threaded */ 1, ignore_error, nullptr);
    return state;
}

// One frame for each routine inlined at the address, then one for the routine that holds them.
std::vector<Frame> frames_at(uintptr_t address)
{
    std::vector<Frame> frames;
    auto add_frame = [](void* list, uintptr_t, const char* path, int line, const char* symbol) {
        if (symbol)
            static_cast<std::vector<Frame>*>(list)->push_back({ symbol, path, line });
        return 0;
    };
    auto add_bare_symbol = [](void* list, uintptr_t, const char* symbol, uintptr_t, uintptr_t) {
        if (symbol)
            static_cast<std::vector<Frame>*>(list)->push_back({ symbol });
    };

    backtrace_pcinfo(debugging_information(), address, add_frame, ignore_error, &frames);
    if (frames.empty())
        backtrace_syminfo(debugging_information(), address, add_bare_symbol, ignore_error, &frames);
    return frames;
}

Text demangled(const char* symbol)
{
    if (!std::string_view(symbol).starts_with("_Z"))
        return from_utf8(symbol);
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr), std::free);
    return from_utf8(name ? name.get() : symbol);
}

// Drops parameter lists, template arguments, tags and "(anonymous namespace)".
Text without_brackets(TextView signature)
{
    Text rest;
    int depth = 0;
    for (auto unit : signature) {
        if (contains(u"(<[{", unit))
            ++depth;
        else if (contains(u")>]}", unit))
            --depth;
        else if (depth == 0)
            rest += unit;
    }
    return rest;
}

// "void Quindle::Socket::connect(int) const" gives "Socket" and "connect".
std::vector<Text> scopes_and_name(TextView signature)
{
    auto bare = without_brackets(signature);
    std::vector<Text> names;
    for (auto piece : split(bare, u':')) {
        if (piece.ends_with(u" const"))
            piece = piece.substr(0, piece.rfind(u' '));
        piece = trimmed(piece);
        piece = piece.substr(piece.rfind(u' ') + 1);
        if (piece == u"Quindle")
            names.clear();
        else if (!piece.empty())
            names.emplace_back(piece);
    }
    return names;
}

// The innermost scope qualifies the name; a free function has none, and takes the name of its unit.
Text qualified_name(const std::vector<Text>& names, TextView unit)
{
    if (names.empty())
        return Text(unit);
    return concat(names.size() > 1 ? TextView(names[names.size() - 2]) : unit, u".", names.back());
}

Call call_of(const Frame& frame)
{
    Call call;
    if (frame.path)
        call.file = Text(split(from_utf8(frame.path), u'/').back());
    if (frame.line > 0)
        call.line = frame.line;

    auto unit = call.file ? split_at_first(*call.file, u'.').before : u"Quindle";
    call.routine = qualified_name(scopes_and_name(demangled(frame.symbol)), unit);
    return call;
}

}

CallList CallList::record()
{
    // Gathered without allocating, so that nothing is thrown through the unwinder. No call in the program recurses.
    struct Walk {
        std::array<uintptr_t, 128> addresses;
        size_t count = 0;
    } walk;
    auto add_address = [](void* data, uintptr_t address) -> int {
        auto& [addresses, count] = *static_cast<Walk*>(data);
        addresses[count++] = address;
        return count == addresses.size();
    };
    if (auto* state = debugging_information())
        backtrace_simple(state, /* skip this frame */ 1, add_address, ignore_error, &walk);

    CallList list;
    list.m_addresses.assign(walk.addresses.data(), walk.addresses.data() + walk.count);
    return list;
}

std::vector<Call> CallList::look_up() const
{
    std::vector<Call> calls;
    for (auto address : m_addresses) {
        for (auto& frame : frames_at(address)) {
            if (frame.symbol == std::string_view("main"))
                return calls;
            calls.push_back(call_of(frame));
        }
    }
    // Without the process entry to end it, the list would be the C library's frames alone.
    return {};
}

}
