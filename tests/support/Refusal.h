// Brings about errors that the system gives only on a bad day.

#pragma once

#include "tests/support/Descriptor.h"

#include <cstddef>
#include <future>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

namespace Quindle {

// For the rest of this thread's life.
inline void refuse_system_call(uint32_t number, uint32_t error)
{
    sock_filter steps[] {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, number, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | error),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog filter { std::size(steps), steps };
    must(::prctl(PR_SET_NO_NEW_PRIVS, 1L, 0L, 0L, 0L));
    must(::prctl(PR_SET_SECCOMP, long { SECCOMP_MODE_FILTER }, &filter));
}

// Runs the action on a thread of its own, on which the system calls fail with the error.
auto while_refusing(std::initializer_list<uint32_t> system_calls, uint32_t error, auto action)
{
    auto refuse_and_act = [&] {
        for (auto number : system_calls)
            refuse_system_call(number, error);
        return action();
    };
    return std::async(std::launch::async, refuse_and_act).get();
}

}
