// The lines of a request or of a response head, in order. Names compare without regard to letter case, and where a
// name repeats, its last entry counts.

#pragma once

#include "base/Text.h"

#include <span>

namespace Quindle {

// A request line is a name without a value; a status line is a value without a name.
struct Header {
    std::optional<Text> name;
    std::optional<Text> value;

    bool operator==(const Header&) const = default;
};

class HeaderList {
public:
    std::span<const Header> entries() const { return m_entries; }
    std::optional<TextView> find_value(TextView name) const;

    void append(Header);
    void prepend(Header);
    // These three append where there is no entry to change.
    void set_at_position(size_t position, Header);
    void set_by_name(TextView name, TextView value);
    void set_if_absent(TextView name, TextView value);

    // The named entries as they go on the wire, in UTF-8, and the empty line that ends them.
    std::string printed() const;

private:
    std::optional<size_t> last_position_of(TextView name) const;

    std::vector<Header> m_entries;
};

}
