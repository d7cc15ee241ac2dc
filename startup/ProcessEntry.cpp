// Where the process begins: makes it fit to run, then hands over to the start-up routine.

#include "output/OutputStream.h"
#include "startup/MemoryLimit.h"
#include "startup/StartUp.h"

#include <algorithm>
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

int fail_set_up(TextView reason)
{
    standard_error().write_line({ u"Fatal error: ", reason });
    return static_cast<int>(ExitStatus::SetUpFailed);
}

}

int main(int argc, char** argv)
{
    if (!occupy_closed_standard_descriptors())
        return fail_set_up(u"cannot reserve the standard descriptors");
    if (!prepare_out_of_memory_errors())
        return fail_set_up(u"not enough memory to start");
    return static_cast<int>(start_up({ argv + std::min(argc, 1), argv + argc }));
}
