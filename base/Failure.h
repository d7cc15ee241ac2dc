// The kinds of failure, as exception classes. A failure carries all that its report shows: the name of its kind, a
// message, a cause and the calls that were active when it was created.

#pragma once

#include "base/CallList.h"
#include "base/Text.h"

#include <memory>
#include <new>

namespace Quindle {

class Failure {
public:
    explicit Failure(std::optional<Text> message = {}, const Failure* cause = nullptr);

    TextView kind_name() const { return m_kind_name; }
    const std::optional<Text>& message() const { return m_message; }
    const Failure* cause() const { return m_cause.get(); }
    const CallList& call_list() const { return m_call_list; }

protected:
    void set_kind_name(TextView name) { m_kind_name = name; }
    void forget_calls() { m_call_list = {}; }

private:
    TextView m_kind_name = u"Failure";
    std::optional<Text> m_message;
    std::shared_ptr<const Failure> m_cause;
    CallList m_call_list;
};

// Every kind has a constructor of its own: an inherited one would show in call lists under its parent's name.
#define FAILURE_KIND(Kind, Parent)                                                      \
    class Kind : public Parent {                                                        \
    public:                                                                             \
        explicit Kind(std::optional<Text> message = {}, const Failure* cause = nullptr) \
            : Parent(std::move(message), cause)                                         \
        {                                                                               \
            set_kind_name(u"" #Kind);                                                   \
        }                                                                               \
    }

FAILURE_KIND(OrdinaryFailure, Failure);

FAILURE_KIND(IoFailure, OrdinaryFailure);
FAILURE_KIND(NotFoundFailure, IoFailure);
FAILURE_KIND(ProtocolFailure, IoFailure);
FAILURE_KIND(UnknownHostFailure, IoFailure);
FAILURE_KIND(InterruptedFailure, IoFailure);
FAILURE_KIND(MalformedAddressFailure, IoFailure);
FAILURE_KIND(SocketFailure, IoFailure);
FAILURE_KIND(ConnectFailure, SocketFailure);
FAILURE_KIND(NoRouteFailure, SocketFailure);

FAILURE_KIND(UsageFailure, OrdinaryFailure);
FAILURE_KIND(NullReferenceFailure, UsageFailure);
FAILURE_KIND(IllegalStateFailure, UsageFailure);
FAILURE_KIND(NoSuchElementFailure, UsageFailure);
FAILURE_KIND(IllegalArgumentFailure, UsageFailure);
FAILURE_KIND(NumberFormatFailure, IllegalArgumentFailure);

FAILURE_KIND(FatalError, Failure);
FAILURE_KIND(UnsupportedSchemeError, FatalError);

#undef FAILURE_KIND

// Made before the run and kept ready, so it lists no calls. Operator new may only throw a std::bad_alloc.
class OutOfMemoryError : public FatalError, public std::bad_alloc {
public:
    explicit OutOfMemoryError(std::optional<Text> message = {});
};

// The C library's words for an error number, or the fallback when it has none.
Text error_text(int error_number, TextView fallback);

}
