// What the fuzzers share. Each catches only the failure kinds that its subject may raise, so any other is a crash.

#pragma once

#include "tests/support/ScriptedChannel.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace Quindle {

inline void require(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "Property broken: %s\n", property);
    std::abort();
}

// Cut in places that depend on the bytes alone, so that a find can be replayed.
inline Pieces cut_at_random(std::string_view bytes)
{
    std::minstd_rand random(std::hash<std::string_view> {}(bytes));
    Pieces pieces;
    for (; !bytes.empty(); bytes.remove_prefix(pieces.back().size()))
        pieces.emplace_back(bytes.substr(0, 1 + random() % 24));
    return pieces;
}

void require_same_result_however_split(std::string_view bytes, auto result_of)
{
    auto whole = result_of(Pieces { std::string(bytes) });
    require(result_of(one_by_one(bytes)) == whole && result_of(cut_at_random(bytes)) == whole,
        "the result is the same however the input is split");
}

void fuzz(std::string_view bytes);

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Quindle::fuzz({ reinterpret_cast<const char*>(data), size });
    return 0;
}
