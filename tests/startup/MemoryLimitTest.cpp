/*
 * Sets a limit on allocated memory, then allocates through the global operators and compares the
 * outcome as text or a null pointer. The limit outlasts a test, so both end by setting it to
 * SIZE_MAX.
 */
#include "startup/MemoryLimit.h"
#include "tests/support/Outcome.h"

#include <gtest/gtest.h>

namespace Quindle {

constexpr size_t mebibyte = 1 << 20;

TEST(MemoryLimit, CountsWhatIsInUseAndTellsThreeKindsOfExhaustionApart)
{
    auto allocating = [](size_t size) { return outcome_of([&] { ::operator delete(::operator new(size)); }); };
    prepare_out_of_memory_errors();

    set_memory_limit(16 * mebibyte);
    {
        std::string held(10 * mebibyte, 'x');
        // The string already holds 10 of the 16 MiB; once it is gone, the same request fits.
        EXPECT_EQ(allocating(10 * mebibyte), "OutOfMemoryError: Garbage-collected heap size exceeded.");
    }
    EXPECT_EQ(allocating(10 * mebibyte), "");
    // The size is refused as such, before the 16 MiB limit is blamed.
    EXPECT_EQ(allocating(size_t { 1 } << 62), "OutOfMemoryError: Array allocation too large.");

    set_memory_limit(SIZE_MAX);
    EXPECT_EQ(allocating(size_t { 1 } << 56), "OutOfMemoryError");
}

TEST(MemoryLimit, TheNonThrowingFormsShareTheLimitAndPairWithThePlainOnes)
{
    set_memory_limit(16 * mebibyte);
    void* held = ::operator new(10 * mebibyte, std::nothrow);
    EXPECT_NE(held, nullptr);
    EXPECT_EQ(::operator new(10 * mebibyte, std::nothrow), nullptr);
    ::operator delete(held);
    ::operator delete(::operator new(10 * mebibyte), std::nothrow);
    set_memory_limit(SIZE_MAX);
}

}
