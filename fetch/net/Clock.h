// The time by which cached names and idle connections expire. Its users take a function, so that a test can turn it.

#pragma once

#include <chrono>
#include <functional>

namespace Quindle {

using Instant = std::chrono::steady_clock::time_point;
using Clock = std::function<Instant()>;

}
