/*
 * Decides whether a tool is there, whether its absence is a failure, and how that is worded.
 */
#include "tests/support/RigTools.h"

#include <QStandardPaths>
#include <QString>
#include <QtGlobal>

namespace zentyr::test {

// Only the exact text "1" counts; unset, empty, "0" or "true" leave skipping on.
bool rigRequired() { return qEnvironmentVariable("ZENTYR_REQUIRE_RIG") == QLatin1String("1"); }

bool onPath(const char* program) { return !QStandardPaths::findExecutable(QString::fromUtf8(program)).isEmpty(); }

std::string missingToolText(const RigTool& tool, const std::string& detail)
{
    std::string text = std::string("needs ") + tool.name + " (Debian package " + tool.package + ")";
    if (!detail.empty())
        text += ": " + detail;
    return text;
}

}  // namespace zentyr::test
