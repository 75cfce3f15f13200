#pragma once
// Errors of the process services (named mutexes, launching), with their texts.
namespace zentyr::process {

enum class ProcessError {
    None = 0,
    BadName,       ///< a mutex name that is empty, too long or not a plain file name
    Busy,          ///< another holder has the mutex
    NoFolder,      ///< the private lock folder cannot be made or is not ours
    Io,            ///< the lock file cannot be written or removed
    NotFound,      ///< no executable program at that path
    LaunchFailed,  ///< the program exists but did not start
};
const char* processErrorText(ProcessError error);

}  // namespace zentyr::process
