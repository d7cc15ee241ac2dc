// Owns a file descriptor.

#pragma once

#include <cerrno>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Quindle {

// Passes on the result of a system call that a test cannot do without.
auto must(auto result)
{
    if (result < 0)
        throw std::system_error(errno, std::generic_category());
    return result;
}

class Descriptor {
public:
    explicit Descriptor(int number)
        : m_number(must(number))
    {
    }

    Descriptor(Descriptor&& other)
        : m_number(std::exchange(other.m_number, -1))
    {
    }

    ~Descriptor() { close(); }

    operator int() const { return m_number; }
    void close() { ::close(std::exchange(m_number, -1)); }

private:
    int m_number;
};

}
