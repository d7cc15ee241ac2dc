/*
 * Repeats the read into the unfilled part of one buffer, since a single read may store fewer
 * bytes.
 */
#include "base/ByteSource.h"

namespace Quindle {

std::optional<std::string> read_exactly(ByteSource& source, size_t count)
{
    std::string bytes(count, '\0');
    for (std::span<char> rest = bytes; !rest.empty();) {
        auto stored = source.read(rest);
        if (!stored)
            return std::nullopt;
        rest = rest.subspan(*stored);
    }
    return bytes;
}

}
