// Removes "." and ".." from a path that was merged from a base and a relative text. Unlike in RFC 3986, a ".." above
// the root stays. A peer chooses the path, so the time taken is linear in its length.

#pragma once

#include "base/Text.h"

namespace Quindle {

Text without_dot_segments(TextView path);

}
