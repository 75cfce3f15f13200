/*
 * Turns a display name, a version, a stage code or a path into text. The functions keep no state
 * and take what they need as arguments, so the caller supplies the Control key's state and the
 * home path.
 */
#include "zentyrtray/core/VersionInfo.h"

#include "common/texts/STRs.h"

namespace zentyr::tray {

namespace VersionInfo {

QString GetApplicationName(const QString& displayName)
{
    QStringList fields = displayName.split(QLatin1Char('.'));
    // A name without a dot is a single field and stays whole.
    if (fields.size() > 1)
        fields.removeLast();
    return fields.join(QString());
}

QString GetApplicationNameForPrefsFolder() { return GetApplicationName(); }

QString GetApplicationVersion(const TrayVersion& version) { return version.shortText(); }

QString GetVersionString(const QString& prefix, const TrayVersion& version, bool controlDown)
{
    const QString majorMinor = QStringLiteral("%1.%2").arg(version.major).arg(version.minor);
    QString tail;
    // Version 3.1 with patch 2 and build 45 gives the tail ".2-45" with Control and ".2" without;
    // patch 0 adds nothing.
    if (version.patch > 0)
        tail += QLatin1Char('.') + QString::number(version.patch);
    if (controlDown)
        tail += QLatin1Char('-') + QString::number(version.build);
    QString text;
    if (prefix.contains(QLatin1String("##"))) {
        text = prefix;
        text.replace(QLatin1String("##"), majorMinor);
        text += tail;
        text.remove(QLatin1String("@@"));
    } else {
        // An empty prefix leaves a leading blank here, which the final trim removes.
        text = prefix + QLatin1Char(' ') + majorMinor + tail;
    }
    return text.trimmed();
}

void GetStageStrings(int stage, QString& shortWord, QString& longWord)
{
    switch (stage) {
    case kStageDevelopment: shortWord = QStringLiteral("d"), longWord = QStringLiteral("Dev"); break;
    case kStageAlpha: shortWord = QStringLiteral("a"), longWord = QStringLiteral("Alpha"); break;
    case kStageBeta: shortWord = QStringLiteral("b"), longWord = texts::STRs::kStageBetaLong(); break;
    // Clears both words, so a caller's earlier text does not remain; the default case leaves it.
    case kStageFinal: shortWord.clear(), longWord.clear(); break;
    default: break;
    }
}

QString resourcesFolder(const QString& applicationFolder)
{
    return applicationFolder + QStringLiteral("/ZentyrTrayResources");
}

QString GetOSUserName(const QString& home)
{
    if (home.isEmpty())
        return {};
    // "/home/user1" splits into "", "home" and "user1", and the last is taken.
    return home.split(QLatin1Char('/')).last().left(20);
}

}  // namespace VersionInfo
}  // namespace zentyr::tray
