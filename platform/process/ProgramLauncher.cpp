#include "platform/process/ProgramLauncher.h"

#include <QFileInfo>
#include <QProcess>

namespace zentyr::process {
namespace {

base::Error launchFailure(ProcessError code, const QString& program)
{
    return base::Error{static_cast<int>(code), std::string(processErrorText(code)) + ": " + program.toStdString()};
}

}  // namespace

base::Result<qint64> DetachedLauncher::launch(const QString& program, const QStringList& arguments,
                                              const QString& workingDirectory)
{
    // A relative name would be looked up on PATH; the suite starts its programs by path only.
    const QFileInfo info(program);
    if (!info.isAbsolute() || !info.isFile() || !info.isExecutable())
        return launchFailure(ProcessError::NotFound, program);
    qint64 pid = 0;
    const QString folder = workingDirectory.isEmpty() ? info.absolutePath() : workingDirectory;
    if (!QProcess::startDetached(info.absoluteFilePath(), arguments, folder, &pid))
        return launchFailure(ProcessError::LaunchFailed, program);
    return pid;
}

}  // namespace zentyr::process
