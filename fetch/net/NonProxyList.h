// The hosts that are reached without a proxy, from a setting such as "intranet|*.example.org|10.*". This machine's own
// names are always among them, unless the setting is empty.

#pragma once

#include "base/Settings.h"

namespace Quindle {

class NonProxyList {
public:
    NonProxyList(const Settings&, TextView key);

    // Without regard to letter case.
    bool matches(TextView host);

private:
    const Settings& m_settings;
    Text m_key;

    std::mutex m_mutex;
    Text m_compiled_text;
    std::vector<Text> m_patterns;
};

}
