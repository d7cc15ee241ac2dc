#include "startup/MemoryLimit.h"

#include "base/Failure.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <limits>
#include <malloc.h>
#include <new>

namespace Quindle {

namespace {

// With five-level paging, the most that x86-64 offers.
constexpr size_t largest_address_space = size_t { 1 } << 57;

std::atomic<size_t> s_limit = std::numeric_limits<size_t>::max();
std::atomic<size_t> s_in_use = 0;

std::exception_ptr s_limit_passed;
std::exception_ptr s_block_too_large;
std::exception_ptr s_system_refused;

[[noreturn]] void raise_prepared(const std::exception_ptr& error)
{
    if (!error)
        throw std::bad_alloc();
    std::rethrow_exception(error);
}

// What a block really takes. With many small blocks, the allocator's rounding and its own word are a large share.
size_t footprint_of(void* block)
{
    return ::malloc_usable_size(block) + sizeof(size_t);
}

void* allocate(size_t size)
{
    if (size >= largest_address_space)
        raise_prepared(s_block_too_large);
    if (s_in_use + size > s_limit)
        raise_prepared(s_limit_passed);

    void* block = std::malloc(std::max<size_t>(size, 1));
    if (!block)
        raise_prepared(s_system_refused);
    s_in_use += footprint_of(block);
    return block;
}

void release(void* block)
{
    if (!block)
        return;
    s_in_use -= footprint_of(block);
    std::free(block);
}

}

void prepare_out_of_memory_errors()
{
    s_limit_passed = std::make_exception_ptr(OutOfMemoryError(u"Garbage-collected heap size exceeded."));
    s_block_too_large = std::make_exception_ptr(OutOfMemoryError(u"Array allocation too large."));
    s_system_refused = std::make_exception_ptr(OutOfMemoryError());
}

void set_memory_limit(size_t bytes)
{
    s_limit = bytes;
}

}

// Every form that can allocate or free a plain single object is replaced, since a sanitizer's own forms would not call
// ours. The array and aligned forms pair only among themselves; the standard library's array forms call these.

void* operator new(size_t size)
{
    return Quindle::allocate(size);
}

void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Quindle::allocate(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* block) noexcept
{
    Quindle::release(block);
}

void operator delete(void* block, size_t) noexcept
{
    Quindle::release(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    Quindle::release(block);
}
