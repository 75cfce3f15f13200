#pragma once
// The texts that name the program and its maker and dress its windows: the version text built
// from a template, the release stage's words, the processor suffix of a title, the colorimeter
// picture of the dialogs and the three name constants (translated like catalogue texts; the
// company folder itself is the fixed name of AppIdentity.h).
#include <QPixmap>
#include <QString>

namespace zentyr::app {

struct VersionNumbers {
    int major = 0, minor = 0, revision = 0;
    int stage = 3;  ///< 0 development, 1 alpha, 2 beta, 3 final
    int build = 0;  ///< the non-release number
};
// This build's: its version and the final stage.
VersionNumbers applicationVersionNumbers();

namespace AppTitles {

// Stages outside 0-3 leave both words as they were.
void GetStageStrings(int stage, QString& shortWord, QString& longWord);
// "##" becomes major.minor, with the revision and the stage letter at the end and "@@" the long
// stage word; without "##" the numbers follow the template after a blank. Then "-" and the build.
QString GetVersionString(const QString& templateText, const VersionNumbers& version = applicationVersionNumbers());
void AddArchitecureToTitle(QString& title);
QPixmap GetZentyrIcon();

}  // namespace AppTitles
}  // namespace zentyr::app
