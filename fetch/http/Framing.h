// Chooses how the end of a body is found: it is empty, chunked, of a fixed length, or lasts until the server closes.

#pragma once

#include "fetch/http/BodyStream.h"

namespace Quindle {

// The body behind a head that has just been read from the connection. The head must outlive it.
std::unique_ptr<BodyStream> open_body(std::unique_ptr<ServerConnection>, ResponseHead&);

}
