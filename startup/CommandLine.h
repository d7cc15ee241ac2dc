// The two forms of argument that start-up takes for itself: "--runtime:option=value" and "-Dkey=value".

#pragma once

#include "base/Settings.h"

namespace Quindle {

struct RuntimeOptions {
    size_t max_memory = size_t { 512 } << 20;
    bool crash_handler = true;
};

struct MalformedRuntimeOption {
    Text complaint; // one line
};

// Both remove the arguments that they take. Where one is repeated, the last counts.
RuntimeOptions take_runtime_options(std::vector<Text>& arguments);
void take_settings(std::vector<Text>& arguments, Settings&);

}
