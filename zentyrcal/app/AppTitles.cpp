/*
 * Builds version texts from a template and version numbers, and hands the title suffix and the
 * icon to shared code. GetVersionString takes the stage's words from GetStageStrings and by
 * default works on applicationVersionNumbers, which leaves the stage at its default of 3.
 */
#include "zentyrcal/app/AppTitles.h"

#include "common/texts/ArchitectureTitle.h"
#include "common/texts/Kzm_21_Strings.h"
#include "common/ui/ZentyrIcon.h"
#include "zentyrcal/app/AppIdentity.h"

namespace zentyr::app {

VersionNumbers applicationVersionNumbers()
{
    const AppVersion version = applicationVersion();
    VersionNumbers numbers;
    numbers.major = version.major;
    numbers.minor = version.minor;
    numbers.revision = version.revision;
    numbers.build = version.nonRelease;
    return numbers;
}

namespace AppTitles {

void GetStageStrings(int stage, QString& shortWord, QString& longWord)
{
    switch (stage) {
    case 0: shortWord = QStringLiteral("d"), longWord = QStringLiteral("Dev"); break;
    case 1: shortWord = QStringLiteral("a"), longWord = QStringLiteral("Alpha"); break;
    case 2: shortWord = QStringLiteral("b"), longWord = QStringLiteral("Beta"); break;
    // The final stage has no short word, so GetVersionString puts no letter after its numbers.
    case 3: shortWord.clear(), longWord = texts::Kzm_21_Strings::kStageReleaseLong(); break;
    default: break;
    }
}

// With version 2.1, revision 3, stage 2 and build 45, the template "Tool ##" becomes "Tool
// 2.1.3b-45", and so does plain "Tool". With revision 0 both give "Tool 2.1b-45".
QString GetVersionString(const QString& templateText, const VersionNumbers& version)
{
    QString shortWord, longWord;
    GetStageStrings(version.stage, shortWord, longWord);
    const QString majorMinor = QStringLiteral("%1.%2").arg(version.major).arg(version.minor);
    const QString revision = version.revision > 0 ? QStringLiteral(".%1").arg(version.revision) : QString();
    QString text = templateText;
    if (text.contains(QLatin1String("##"))) {
        text.replace(QLatin1String("##"), majorMinor);
        text += revision + shortWord;
        text.replace(QLatin1String("@@"), longWord);
    } else {
        text += QLatin1Char(' ') + majorMinor + revision + shortWord;
    }
    return text + QLatin1Char('-') + QString::number(version.build);
}

void AddArchitecureToTitle(QString& title) { base::AddArchitecureToTitle(title); }

QPixmap GetZentyrIcon() { return ui::drawZentyrCIcon(); }

}  // namespace AppTitles
}  // namespace zentyr::app
