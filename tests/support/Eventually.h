// Waiting for another thread or process.

#pragma once

#include <chrono>
#include <thread>

namespace Quindle {

// No test judges speed. This only keeps one that hangs from hanging for ever.
constexpr std::chrono::seconds patience { 60 };

// False when patience runs out first.
bool eventually(auto condition)
{
    auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}
