// The reports on standard error that end a failed run:
//
//     MalformedAddressFailure: For input string: "x"
//         at Failure.Failure(Failure.cpp:13)
//         ...
//     Caused by: NumberFormatFailure: For input string: "x"
//         at Failure.Failure(Failure.cpp:13)
//         ... 5 more

#pragma once

#include "base/Failure.h"

namespace Quindle {

void write_failure_report(const Failure&);
// For a failure that has left the entry routine.
void write_unhandled_error_report(const Failure&);

// For what ends the process outside the entry routine.
void write_fatal_error_line(TextView reason);

// Whether a failure report was begun, even one that standard error refused.
bool failure_was_reported();

Text call_line(const Call&);

}
