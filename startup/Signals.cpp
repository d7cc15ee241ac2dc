#include "startup/Signals.h"

#include "base/Failure.h"
#include "startup/ExitStatus.h"

#include <array>
#include <csignal>
#include <unistd.h>

namespace Quindle {

namespace {

// Bypasses the output streams, whose state may be what has gone wrong.
void report_crash(int)
{
    constexpr std::string_view report = "Fatal error: segmentation fault\n";
    [[maybe_unused]] auto written = ::write(STDERR_FILENO, report.data(), report.size());
    ::_exit(static_cast<int>(ExitStatus::Fault));
}

}

void install_crash_handler()
{
    // The fault may be an overflow of the ordinary stack.
    static std::array<char, 64 * 1024> handler_stack;
    stack_t stack { .ss_sp = handler_stack.data(), .ss_flags = 0, .ss_size = handler_stack.size() };

    struct sigaction action {};
    action.sa_handler = report_crash;
    action.sa_flags = SA_ONSTACK;
    if (::sigaltstack(&stack, nullptr) != 0 || ::sigaction(SIGSEGV, &action, nullptr) != 0)
        throw FatalError(u"cannot install the crash handler");
}

void ignore_broken_pipes()
{
    if (std::signal(SIGPIPE, SIG_IGN) == SIG_ERR)
        throw FatalError(u"cannot ignore SIGPIPE");
}

}
