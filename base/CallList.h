// The calls that were active at one moment, read from the machine stack. Recording keeps only code addresses, which is
// cheap; looking up their names can take a tenth of a second and is left until a report needs them.

#pragma once

#include "base/Text.h"

#include <cstdint>

namespace Quindle {

struct Call {
    Text routine; // "Unit.routine": the unit is the class, or the source file of a free function
    std::optional<Text> file;
    std::optional<int> line;

    bool operator==(const Call&) const = default;
};

class CallList {
public:
    // The list starts in the caller of this function.
    [[gnu::noinline]] static CallList record();

    // Innermost first, inlined calls included, without the process entry. Empty when the binary is stripped, or
    // cannot be opened and mapped.
    std::vector<Call> look_up() const;

private:
    std::vector<uintptr_t> m_addresses;
};

}
