// Where the process begins: makes it fit to run, then hands over to the start-up routine.

#include "output/FailureReport.h"
#include "startup/MemoryLimit.h"
#include "startup/StartUp.h"

#include <algorithm>
#include <exception>
#include <fcntl.h>
#include <unistd.h>

using namespace Quindle;

namespace {

// A closed descriptor 1 would be handed to the next socket, and the tokens with it. A descriptor opened with O_PATH
// holds the number and refuses writes just as a closed one does.
bool occupy_closed_standard_descriptors()
{
    for (int descriptor : { STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO }) {
        if (::fcntl(descriptor, F_GETFD) < 0 && ::open("/", O_PATH) != descriptor)
            return false;
    }
    return true;
}

[[noreturn]] void end_process(ExitStatus status, TextView reason)
{
    write_fatal_error_line(reason);
    ::_exit(static_cast<int>(status));
}

[[noreturn]] void end_for_want_of_memory()
{
    end_process(ExitStatus::SetUpFailed, u"not enough memory to start");
}

}

int main(int argc, char** argv)
{
    if (!occupy_closed_standard_descriptors())
        end_process(ExitStatus::SetUpFailed, u"cannot reserve the standard descriptors");

    // There may be too little memory even to throw.
    std::set_terminate(end_for_want_of_memory);
    prepare_out_of_memory_errors();

    std::set_terminate([] { end_process(ExitStatus::Fault, u"internal fault"); });
    return static_cast<int>(start_up({ argv + std::min(argc, 1), argv + argc }));
}
