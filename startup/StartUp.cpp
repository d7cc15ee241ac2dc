#include "startup/StartUp.h"

#include "Quindle.h"
#include "base/Utf8.h"
#include "output/FailureReport.h"
#include "output/OutputStream.h"
#include "startup/CommandLine.h"
#include "startup/MemoryLimit.h"
#include "startup/Signals.h"

#include <algorithm>

namespace Quindle {

ExitStatus start_up(std::span<const char* const> raw_arguments)
{
    try {
        std::vector<Text> arguments(raw_arguments.size());
        std::ranges::transform(raw_arguments, arguments.begin(), from_utf8);
        auto options = take_runtime_options(arguments);
        take_settings(arguments, process_settings());

        if (options.crash_handler)
            install_crash_handler();
        ignore_broken_pipes();
        set_memory_limit(options.max_memory);

        try {
            Quindle::main(arguments);
        } catch (const Failure& failure) {
            write_unhandled_error_report(failure);
        }
        return failure_was_reported() ? ExitStatus::Failure : ExitStatus::Success;
    } catch (const MalformedRuntimeOption& option) {
        standard_error().write_line({ u"error: ", option.complaint });
        return ExitStatus::Failure;
    } catch (const Failure& failure) {
        write_fatal_error_line(failure.message() ? TextView(*failure.message()) : failure.kind_name());
        return ExitStatus::Fault;
    }
}

}
