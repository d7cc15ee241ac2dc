// The entry routine: fetches the page, lists its tokens and counts them.

#pragma once

#include "base/Text.h"

#include <span>

namespace Quindle {

// Reports an ordinary failure and returns; a fatal error leaves it. No argument changes what it does.
void main(std::span<const Text> arguments);

}
