#pragma once
// Starts another program of the suite with its own arguments, detached from this process.
// The arguments go to the program one by one, never through a shell, so no text in them is
// ever read as a command. Tests put a recording launcher in the place of DetachedLauncher.
#include "common/base/Result.h"
#include "platform/process/ProcessError.h"

#include <QString>
#include <QStringList>

namespace zentyr::process {

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    /// Starts `program` (an absolute path to an executable file) with `arguments`, in
    /// `workingDirectory` (the program's own folder when empty); answers the process id.
    virtual base::Result<qint64> launch(const QString& program, const QStringList& arguments,
                                        const QString& workingDirectory = {}) = 0;
};

class DetachedLauncher : public ProgramLauncher {
public:
    base::Result<qint64> launch(const QString& program, const QStringList& arguments,
                                const QString& workingDirectory = {}) override;
};

}  // namespace zentyr::process
