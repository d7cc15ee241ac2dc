/*
 * Records the active calls while a failure is being built, and puts error numbers into words.
 */
#include "base/Failure.h"

#include "base/Utf8.h"

#include <cstring>

namespace Quindle {

// The copied cause is cut down to a Failure, which keeps its kind name because that is a field of
// this class.
Failure::Failure(std::optional<Text> message, const Failure* cause)
    : m_message(std::move(message))
    , m_cause(cause ? std::make_shared<const Failure>(*cause) : nullptr)
{
    m_call_list = CallList::record();
}

OutOfMemoryError::OutOfMemoryError(std::optional<Text> message)
    : FatalError(std::move(message))
{
    set_kind_name(u"OutOfMemoryError");
    forget_calls();
}

Text error_text(int error_number, TextView fallback)
{
    auto text = from_utf8(std::strerror(error_number));
    return text.empty() ? Text(fallback) : text;
}

}
