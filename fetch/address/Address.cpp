/*
 * Joins the stored elements into text again; an empty authority is left out together with its two
 * slashes.
 */
#include "fetch/address/Address.h"

namespace Quindle {

Text Address::file() const
{
    return query ? concat(path, u"?", *query) : path;
}

Text Address::text_form() const
{
    auto text = concat(scheme(), u":");
    if (has_nonempty_authority())
        text += concat(u"//", *authority);
    text += file();
    if (fragment)
        text += concat(u"#", *fragment);
    return text;
}

}
