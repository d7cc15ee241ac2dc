// The start-up routine: reads the command line, runs the entry routine once, and decides the exit status.

#pragma once

#include "startup/ExitStatus.h"

#include <span>

namespace Quindle {

ExitStatus start_up(std::span<const char* const> arguments);

}
