#include "fetch/net/NonProxyList.h"

#include <algorithm>

namespace Quindle {

namespace {

constexpr TextView this_machine = u"localhost|127.*|[::1]|0.0.0.0|[::0]";

Text with_this_machine(const std::optional<Text>& setting)
{
    if (!setting)
        return Text(this_machine);
    return setting->empty() ? Text() : concat(*setting, u"|", this_machine);
}

std::vector<Text> patterns_in(TextView list)
{
    std::vector<Text> patterns;
    for (auto pattern : split(list, u'|')) {
        if (!pattern.empty())
            patterns.push_back(lower_cased(pattern));
    }
    return patterns;
}

// A pattern has at most one wildcard. Any further "*" stands for itself.
bool fits(TextView host, TextView pattern)
{
    if (pattern.starts_with(u'*'))
        return host.ends_with(pattern.substr(1));
    if (pattern.ends_with(u'*'))
        return host.starts_with(pattern.substr(0, pattern.size() - 1));
    return host == pattern;
}

}

NonProxyList::NonProxyList(const Settings& settings, TextView key)
    : m_settings(settings)
    , m_key(key)
{
}

bool NonProxyList::matches(TextView host)
{
    std::scoped_lock lock(m_mutex);
    if (auto text = with_this_machine(m_settings.text(m_key)); text != m_compiled_text) {
        m_patterns = patterns_in(text);
        m_compiled_text = std::move(text);
    }

    auto name = lower_cased(host);
    return !name.empty() && std::ranges::any_of(m_patterns, [&](TextView pattern) { return fits(name, pattern); });
}

}
