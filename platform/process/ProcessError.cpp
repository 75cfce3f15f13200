/*
 * Maps each ProcessError to a fixed English sentence that launchers can join with the name of the
 * program concerned.
 */
#include "platform/process/ProcessError.h"

namespace zentyr::process {

const char* processErrorText(ProcessError error)
{
    // Without a default case the compiler can warn when an enumerator has no text.
    switch (error) {
    case ProcessError::None: return "no error";
    case ProcessError::BadName: return "the mutex name is not a plain name";
    case ProcessError::Busy: return "another process holds the mutex";
    case ProcessError::NoFolder: return "the private lock folder cannot be used";
    case ProcessError::Io: return "the lock file cannot be written";
    case ProcessError::NotFound: return "no executable program at that path";
    case ProcessError::LaunchFailed: return "the program did not start";
    }
    // Reached only by a number cast to ProcessError that matches no enumerator.
    return "unknown error";
}

}  // namespace zentyr::process
