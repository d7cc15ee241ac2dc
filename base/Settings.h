// The process-wide settings: texts by key, which start-up fills from the "-Dkey=value" arguments.

#pragma once

#include "base/Text.h"

#include <cstdint>
#include <map>
#include <mutex>

namespace Quindle {

class Settings {
public:
    void set(TextView key, TextView value);

    std::optional<Text> text(TextView key) const;
    // Absent also when the value is no integer literal.
    std::optional<int32_t> integer(TextView key) const;

private:
    mutable std::mutex m_mutex;
    std::map<Text, Text, std::less<>> m_values;
};

Settings& process_settings();

}
