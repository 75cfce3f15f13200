/*
 * Works out where the program's fixed folders lie and keeps the paths in the shared AppState, then
 * reads the debug flags into the globals. FoldersInit must run before FlagsInit, which looks for
 * the flag file in fAppFolder. resourcesFolder keeps its own cached path and does not depend on
 * either.
 */
#include "zentyrcal/app/AppFoldersFlags.h"

#include "common/base/RegularFile.h"
#include "common/texts/App.h"
#include "common/ui/DialogService.h"
#include "zentyrcal/app/AppIdentity.h"
#include "zentyrcal/app/Globals.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace zentyr::app {

QString AppFoldersFlags::applicationDir() const
{
    return m_env.applicationDir.isEmpty() ? QCoreApplication::applicationDirPath() : m_env.applicationDir;
}

void AppFoldersFlags::FoldersInit()
{
    const base::AppFolders located = base::AppFolders::locate(applicationDir());
    m_state.fAppFolder = located.appFolder;
    m_state.fSupportFolder = base::childOf(located.appFolder, QStringLiteral("Support"));
    // Leaving here keeps the earlier values of all the fields set below, the data, proof and
    // sample profile folders included, although those hang off fAppFolder.
    if (!m_state.fSupportFolder)
        return;
    m_state.fHelpFolder = base::childOf(m_state.fSupportFolder, QStringLiteral("Help Files"));
    m_state.fResourcesFolder = base::childOf(m_state.fSupportFolder, QStringLiteral("Resources"));
    if (m_state.fResourcesFolder)
        m_state.fWorkingSpacesFolder = base::childOf(m_state.fResourcesFolder, QStringLiteral("Defs"));
    m_state.fDataFolder = base::childOf(m_state.fAppFolder, QStringLiteral("Data"));
    if (m_state.fDataFolder)
        m_state.fProofFolder = base::childOf(m_state.fDataFolder, QStringLiteral("Proof"));

    // Only the test image is looked for on disk; the proof folder stands in for it.
    const base::Folder testImage = base::childOf(base::childOf(m_state.fAppFolder, QStringLiteral("Test Image")),
                                                 QStringLiteral("MatrixLarge.jpg"));
    // Needs fProofFolder from the step above. With MatrixLarge.jpg on disk the item is that file,
    // otherwise it is a folder, so a user of this field must be ready for both.
    m_state.fSoftProofFolderItem = testImage && QFileInfo(*testImage).exists() ? testImage : m_state.fProofFolder;
    m_state.fSampleProfilesFolder = base::childOf(m_state.fAppFolder, QStringLiteral("Sample Profiles"));
}

// Flags are switched on here and never off: a word taken out of the file has no effect on a flag
// that is already 1.
void AppFoldersFlags::FlagsInit()
{
    Globals& globals = m_env.globals;
    if (const base::Folder file = base::childOf(m_state.fAppFolder, QStringLiteral("xyzzy.txt"))) {
        const base::Result<QByteArray> read = base::readRegularFile(*file, base::kMaxFlagsFileBytes);
        // A file that cannot be read within the size limit is passed over without a message.
        if (read.ok()) {
            // The pair comes first in the pattern, so a Windows line end counts as one break.
            static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
            for (const QString& line : QString::fromUtf8(read.value()).split(lineEnd)) {
                // The whole line must match apart from case: "Replay" sets gReplay, "replay " with
                // a trailing blank does not.
                const QString word = line.toLower();
                if (word == QLatin1String("replay"))
                    globals.gReplay = 1;
                else if (word == QLatin1String("realcrt"))
                    globals.gRealCRT = 1;
                else if (word == QLatin1String("alwaysrestore"))
                    globals.gAlwaysRestore = 1;
            }
        }
    }
    QString message;
    // The globals are tested, not the words just read, so a flag set elsewhere is listed too.
    if (globals.gReplay == 1)
        message += texts::App::kFlagReplay();
    if (globals.gRealCRT == 1)
        message += texts::App::kFlagRealCRT();
    if (globals.gAlwaysRestore == 1)
        message += texts::App::kFlagAlwaysRestore();
    if (!message.isEmpty()) {
        ui::MessageRequest box;
        box.message = message;
        m_env.dialogs.message(box);
    }
}

base::Folder AppFoldersFlags::resourcesFolder()
{
    // The resources the build copies beside the program stand for the bundle's resources.
    if (!m_resources || !QFileInfo(*m_resources).isDir())
        m_resources = base::AppFolders::locate(applicationDir()).appFolder;
    // May be empty when nothing was located; the next call then looks again.
    return m_resources;
}

QString AppFoldersFlags::writableAppFolder() { return base::dataFolder(QString::fromLatin1(kApplicationName)); }

}  // namespace zentyr::app
