// Replaces operator new with one that counts, so that a peer that sends without end meets an out-of-memory error
// before the kernel has to kill the process.

#pragma once

#include <cstddef>

namespace Quindle {

// Makes the errors while there is still memory for them.
void prepare_out_of_memory_errors();

// Until this is called there is no limit.
void set_memory_limit(size_t bytes);

}
