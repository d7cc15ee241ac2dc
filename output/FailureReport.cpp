#include "output/FailureReport.h"

#include "output/OutputStream.h"

#include <algorithm>
#include <atomic>
#include <span>

namespace Quindle {

namespace {

std::atomic<bool> s_failure_was_reported = false;

void write_first_line(TextView lead, const Failure& failure)
{
    if (auto& message = failure.message())
        standard_error().write_line({ lead, failure.kind_name(), u": ", *message });
    else
        standard_error().write_line({ lead, failure.kind_name() });
}

// Leaves out the outermost calls, as far as the enclosing failure's lines have shown them already.
void write_call_lines(std::span<const Call> calls, std::span<const Call> enclosing)
{
    auto parting = std::mismatch(calls.rbegin(), calls.rend(), enclosing.rbegin(), enclosing.rend()).first;
    auto shared = static_cast<size_t>(parting - calls.rbegin());

    for (auto& call : calls.first(calls.size() - shared))
        standard_error().write_line(call_line(call));
    if (shared > 0)
        standard_error().write_line(concat(u"\t... ", shared, u" more"));
}

Text source_position(const Call& call)
{
    if (!call.file)
        return u"Unknown Source";
    return call.line ? concat(*call.file, u":", *call.line) : *call.file;
}

}

void write_failure_report(const Failure& failure)
{
    s_failure_was_reported = true;
    auto held = standard_error().lock();

    std::vector<Call> enclosing;
    for (auto* link = &failure; link; link = link->cause()) {
        write_first_line(link == &failure ? u"" : u"Caused by: ", *link);
        auto calls = link->call_list().look_up();
        write_call_lines(calls, enclosing);
        enclosing = std::move(calls);
    }
}

void write_unhandled_error_report(const Failure& failure)
{
    standard_error().write({ u"Exception in thread \"main\" " });
    write_failure_report(failure);
}

void write_fatal_error_line(TextView reason)
{
    standard_error().write_line({ u"Fatal error: ", reason });
}

bool failure_was_reported()
{
    return s_failure_was_reported;
}

Text call_line(const Call& call)
{
    return concat(u"\tat ", call.routine, u"(", source_position(call), u")");
}

}
