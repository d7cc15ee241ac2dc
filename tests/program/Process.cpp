#include "tests/program/Process.h"

#include <csignal>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

namespace Quindle {

namespace {

std::string content_of(int file)
{
    struct stat status {};
    must(::fstat(file, &status));
    std::string content(static_cast<size_t>(status.st_size), '\0');
    must(::pread(file, content.data(), content.size(), 0));
    return content;
}

}

Process::Process(std::vector<std::string> command, const std::function<void()>& preparation)
    : m_output(::memfd_create("output", MFD_CLOEXEC))
    , m_errors(::memfd_create("errors", MFD_CLOEXEC))
    , m_id(must(::fork()))
{
    if (m_id != 0)
        return;

    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    rlimit no_core_file {};
    ::setrlimit(RLIMIT_CORE, &no_core_file);
    ::dup2(m_output, STDOUT_FILENO);
    ::dup2(m_errors, STDERR_FILENO);
    if (preparation)
        preparation();

    std::vector<char*> words;
    for (auto& word : command)
        words.push_back(word.data());
    words.push_back(nullptr);
    ::execvp(words.front(), words.data());
    std::perror(words.front());
    ::_exit(127);
}

Process::~Process()
{
    if (!exit_status()) {
        send_signal(SIGKILL);
        wait();
    }
}

void Process::send_signal(int signal) const
{
    ::kill(m_id, signal);
}

std::optional<int> Process::exit_status()
{
    if (int status = 0; !m_exit_status && ::waitpid(m_id, &status, WNOHANG) == m_id)
        m_exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return m_exit_status;
}

std::optional<int> Process::wait()
{
    eventually([this] { return exit_status().has_value(); });
    return m_exit_status;
}

std::string Process::output() const
{
    return content_of(m_output);
}

std::string Process::errors() const
{
    return content_of(m_errors);
}

}
