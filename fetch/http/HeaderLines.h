// Reads the lines of one response head, the status line first. It is more lenient than RFC 9112: a line may end in
// CR, LF or CR LF, may be folded, and need not have a name. Each byte becomes the character of the same code.

#pragma once

#include "fetch/http/HeaderList.h"
#include "fetch/net/BufferedInput.h"

namespace Quindle {

enum class HeadEnd { EmptyLine, EndOfInput };

struct HeaderLines {
    HeaderList headers;
    HeadEnd end;
};

// Gives at least one entry, and leaves the input at the first byte of the body.
HeaderLines read_header_lines(BufferedInput&);

}
