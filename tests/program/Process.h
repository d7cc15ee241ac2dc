// A child process whose output is collected. It does not outlive its owner.

#pragma once

#include "tests/support/Descriptor.h"
#include "tests/support/Eventually.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Quindle {

class Process {
public:
    // The preparation runs in the child, just before the command.
    explicit Process(std::vector<std::string> command, const std::function<void()>& preparation = {});
    ~Process();

    void send_signal(int signal) const;

    // As a shell gives it: 128 and the number of the signal, if one ended the process. Nothing while it runs.
    std::optional<int> exit_status();
    std::optional<int> wait();

    // So far.
    std::string output() const;
    std::string errors() const;

private:
    Descriptor m_output;
    Descriptor m_errors;
    pid_t m_id;
    std::optional<int> m_exit_status;
};

}
