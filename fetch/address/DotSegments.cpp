#include "fetch/address/DotSegments.h"

namespace Quindle {

namespace {

// Cuts the path behind the last slash that stands before the position, if one does.
void cut_behind_slash_before(Text& path, size_t position)
{
    auto slash = TextView(path).substr(0, position).rfind(u'/');
    if (slash != TextView::npos)
        path.erase(slash + 1);
}

// A ".." removes the segment before it, even another "..". Only a ".." that stands first, above the root, is never
// removed: "/../../" stays, and "/../../../" becomes "/../".
Text without_inner_segments(TextView path)
{
    constexpr TextView same = u"/./";
    constexpr TextView parent = u"/../";

    Text result;
    for (auto unit : path) {
        result += unit;
        if (result.ends_with(same))
            result.erase(result.size() - same.size() + 1);
        else if (result.ends_with(parent) && result != u"/../../")
            cut_behind_slash_before(result, result.size() - parent.size());
    }
    return result;
}

}

Text without_dot_segments(TextView path)
{
    auto result = without_inner_segments(path);
    // The cut is made at the first "/..", even where that only begins a name such as "/..a".
    if (result.ends_with(u"/.."))
        cut_behind_slash_before(result, result.find(u"/.."));
    if (result.starts_with(u"./") && result.size() > 2)
        result.erase(0, 2);
    if (result.ends_with(u"/."))
        result.pop_back();
    return result;
}

}
