#include "fetch/address/SchemeTable.h"

#include "base/Failure.h"

namespace Quindle {

SchemeHandler look_up_scheme(TextView scheme)
{
    for (auto& handler : { http_handler, file_handler }) {
        if (handler.scheme == scheme)
            return handler;
    }

    if (scheme == u"https") {
        throw UnsupportedSchemeError(concat(u"The URL protocol ", scheme, u" is not currently supported. ",
            u"Supported URL protocols enabled by default: ", file_handler.scheme,
            u". Additional supported URL protocols: ", http_handler.scheme, u"."));
    }
    throw UnsupportedSchemeError(concat(u"Accessing an URL protocol that was not enabled. The URL protocol ", scheme,
        u" is not tested and might not work as expected. It can be enabled by adding the ", u"scheme ", scheme,
        u" to fetch/address/SchemeTable.cpp, writing the code that fetches it, and building again with CMake."));
}

}
