/*
 * Walks a fixed table of programs and stops at the first whose executable is in the folder, so the
 * order of the rows decides when several are installed. The result goes into the shared globals,
 * where IsZentyrC later compares the recorded name.
 */
#include "zentyrtray/core/MainAppSearch.h"

#include <QDir>
#include <QFileInfo>

namespace zentyr::tray {
namespace {

constexpr MainAppCandidate kCandidates[] = {
    {"ZentyrAVantri", "zentyravantri"},
    {"ZentyrABrann", "zentyrabrann"},
    {"ZentyrAKestel", "zentyrakestel"},
    {"ZentyrBVantri", "zentyrbvantri"},
    {"ZentyrBVantri HD", "zentyrbvantrihd"},
    {"ZentyrBBrann", "zentyrbbrann"},
    {"ZentyrBKestel", "zentyrbkestel"},
    {"ZentyrCal", "zentyrcal"},
    {"ZentyrCBrann", "zentyrcbrann"},
    {"ZentyrCKestel", "zentyrckestel"},
    {"ZentyrDVantri", "zentyrdvantri"},
    {"ZentyrDBrann", "zentyrdbrann"},
    {"ZentyrDKestel", "zentyrdkestel"},
    {"ZentyrE", "zentyre"},
    {"Zentyr", "zentyr"},
};

// An executable regular file, or a link to one (then its target).
QString found(const QString& folder, const char* executable)
{
    const QFileInfo file(folder + QLatin1Char('/') + QLatin1String(executable));
    // Both tests follow a link, so a link whose target is gone counts as not found.
    if (!file.isFile() || !file.isExecutable())
        return {};
    return file.isSymLink() ? file.symLinkTarget() : file.absoluteFilePath();
}

}  // namespace

std::span<const MainAppCandidate> mainAppCandidates() { return kCandidates; }

void SetMainAppName(Globals& globals, const QString& folder)
{
    globals.gMainApp.clear();
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        for (const MainAppCandidate& row : kCandidates) {
            globals.gMainAppName = QString::fromLatin1(row.name);
            globals.gMainApp = found(folder, row.executable);
            if (!globals.gMainApp.isEmpty())
                break;
        }
    }
    // This copy must come before the fallback name is set. When no row matches, gLaunchAppName
    // keeps "Zentyr", the last row tried, while gMainAppName becomes "ZentyrApplication".
    globals.gLaunchAppName = globals.gMainAppName;
    if (globals.gMainApp.isEmpty())
        globals.gMainAppName = QStringLiteral("ZentyrApplication");
}

}  // namespace zentyr::tray
