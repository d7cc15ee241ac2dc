// The two signals whose disposition the process changes. All others stay as it inherited them.

#pragma once

namespace Quindle {

// A segmentation fault then writes a crash report and ends the process with the status of a fault.
void install_crash_handler();

// Writing to a pipe or socket whose reader has gone then fails, instead of ending the process.
void ignore_broken_pipes();

}
