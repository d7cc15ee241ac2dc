#include "fetch/http/HeaderList.h"

#include "base/Utf8.h"

namespace Quindle {

std::optional<TextView> HeaderList::find_value(TextView name) const
{
    auto position = last_position_of(name);
    if (!position)
        return std::nullopt;
    return m_entries[*position].value;
}

void HeaderList::append(Header header)
{
    m_entries.push_back(std::move(header));
}

void HeaderList::prepend(Header header)
{
    m_entries.insert(m_entries.begin(), std::move(header));
}

void HeaderList::set_at_position(size_t position, Header header)
{
    if (position < m_entries.size())
        m_entries[position] = std::move(header);
    else
        append(std::move(header));
}

void HeaderList::set_by_name(TextView name, TextView value)
{
    if (auto position = last_position_of(name))
        m_entries[*position].value = value;
    else
        append({ Text(name), Text(value) });
}

void HeaderList::set_if_absent(TextView name, TextView value)
{
    if (!find_value(name))
        append({ Text(name), Text(value) });
}

std::string HeaderList::printed() const
{
    Text text;
    for (auto& [name, value] : m_entries) {
        if (name)
            text += value ? concat(*name, u": ", *value, u"\r\n") : concat(*name, u"\r\n");
    }
    text += u"\r\n";
    return to_utf8(text);
}

std::optional<size_t> HeaderList::last_position_of(TextView name) const
{
    for (size_t position = m_entries.size(); position-- > 0;) {
        if (auto& candidate = m_entries[position].name; candidate && equal_ignoring_case(*candidate, name))
            return position;
    }
    return std::nullopt;
}

}
