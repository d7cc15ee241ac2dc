/*
 * Hands out copies made under the lock, so a value stays valid for its caller even when the key is
 * set again.
 */
#include "base/Settings.h"

#include "base/Numbers.h"

namespace Quindle {

void Settings::set(TextView key, TextView value)
{
    std::scoped_lock lock(m_mutex);
    m_values.insert_or_assign(Text(key), Text(value));
}

std::optional<Text> Settings::text(TextView key) const
{
    std::scoped_lock lock(m_mutex);
    auto entry = m_values.find(key);
    if (entry == m_values.end())
        return std::nullopt;
    return entry->second;
}

std::optional<int32_t> Settings::integer(TextView key) const
{
    // The lock is taken inside text(); holding it here as well would lock a non-recursive mutex
    // twice.
    auto value = text(key);
    return value ? parse_integer_literal(*value) : std::nullopt;
}

Settings& process_settings()
{
    static Settings settings;
    return settings;
}

}
