// Lets one column of a table hold either a result or a failure, as a string.

#pragma once

#include "base/Failure.h"
#include "base/Utf8.h"

#include <type_traits>

namespace Quindle {

inline std::string first_line_of(const Failure& failure)
{
    return to_utf8(failure.kind_name()) + (failure.message() ? ": " + to_utf8(*failure.message()) : "");
}

// What the action gives ("" if that is void), or else the first line that its failure would be reported with.
std::string outcome_of(auto action)
{
    try {
        if constexpr (std::is_void_v<decltype(action())>)
            return action(), "";
        else
            return action();
    } catch (const Failure& failure) {
        return first_line_of(failure);
    }
}

inline std::string repeated(std::string_view piece, size_t count)
{
    std::string whole;
    while (count-- > 0)
        whole += piece;
    return whole;
}

}
