// The whole-program tests run on a loopback of their own, where port 80 is free and only etc/hosts resolves names.

#include "tests/support/Descriptor.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

using namespace Quindle;

namespace {

void start_again_in_private_network(std::vector<const char*> command)
{
    command.insert(command.begin(), QUINDLE_ROOT "/scripts/private-network");
    command.push_back(nullptr);
    must(::execv(command.front(), const_cast<char**>(command.data())));
}

void use_own_names()
{
    // The whole directory, since a single file can be mounted only where the machine has one.
    must(::mount(QUINDLE_ROOT "/tests/program/etc", "/etc", "none", MS_BIND, nullptr));
    constexpr std::string_view name = "own.test";
    must(::sethostname(name.data(), name.size()));
}

}

int main(int argc, char** argv)
{
    std::vector<const char*> command(argv, argv + argc);
    testing::InitGoogleTest(&argc, argv);
    if (!testing::GTEST_FLAG(list_tests)) {
        if (!std::getenv("QUINDLE_PRIVATE_NETWORK"))
            start_again_in_private_network(command);
        use_own_names();
    }
    return RUN_ALL_TESTS();
}
