// The statuses with which the process ends.

#pragma once

namespace Quindle {

enum class ExitStatus {
    Success = 0,
    Failure = 1,     // a report was written, or a runtime option is malformed
    SetUpFailed = 2, // the process could not be made ready for start-up
    Fault = 99,      // a crash, or a failure of start-up itself
};

}
