/*
 * Finds the help page for a control or a wizard page in one language, and builds the matching
 * colon-separated path as text. The lookups chain childOf, so a none at one step carries through
 * to the result; the text builders do not ask whether the file stands.
 */
#include "common/base/HelpFiles.h"

#include "common/texts/TextLookup.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace zentyr::base {
namespace {

const QString kInteractive = QStringLiteral("Interactive");

Folder interactiveFolder(const HelpLocation& location)
{
    return childOf(childOf(location.helpFolder, location.language), kInteractive);
}

// The support folder in the colon form of the hint: its path's names joined by ":", ending ":".
QString colonPath(const Folder& folder)
{
    if (!folder)
        return {};
    // SkipEmptyParts drops the empty name before the leading slash: "/opt/app/Support" becomes
    // "opt:app:Support:".
    const QStringList names =
        QDir::cleanPath(QFileInfo(*folder).absoluteFilePath()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return names.join(QLatin1Char(':')) + QLatin1Char(':');
}

}  // namespace

QString withoutExtension(const QString& name)
{
    // Only the last dot and what follows it go: "a.b.htm" gives "a.b", and a name without a dot
    // stays whole.
    static const QRegularExpression kExtension(QStringLiteral("\\.[^\\.]*$"));
    return QString(name).remove(kExtension);
}

namespace Utils {

Folder helpPageFile(const HelpLocation& location, const QString& name)
{
    return childOf(childOf(location.helpFolder, location.language), name);
}

QString helpFileMissingMessage(const HelpLocation& location, const QString& name)
{
    return texts::catalogueText(u"ZentyrStrings.IDS_HelpFileMissing") + location.language + QLatin1Char('/') + name +
        QLatin1Char('.');
}

Folder GetControlHelpFile(const HelpLocation& location, const QString& pageHelpFileName, const QString& controlName)
{
    if (!location.helpFolder)
        return std::nullopt;
    const Folder interactive = interactiveFolder(location);
    const QString fileName = controlName + QStringLiteral(".htm");
    const Folder candidate = childOf(childOf(interactive, withoutExtension(pageHelpFileName)), fileName);
    // The page's own file wins only when it stands on disk; for page "Gain.htm" and control
    // "Level" that is "Interactive/Gain/Level.htm". Otherwise "Interactive/Level.htm" is the
    // answer, unchecked, so the caller must test whether it exists.
    if (candidate && QFileInfo::exists(*candidate))
        return candidate;
    return interactive ? childOf(interactive, fileName) : candidate;
}

QString GetControlHelpPath(const HelpLocation& location, const QString& pageHelpFileName, const QString& controlName)
{
    // The text names the page's own folder even where GetControlHelpFile falls back to the file
    // directly in Interactive.
    return colonPath(location.supportFolder) + QStringLiteral("Help Files:") + location.language + QLatin1Char(':') +
        kInteractive + QLatin1Char(':') + withoutExtension(pageHelpFileName) + QLatin1Char(':') + controlName +
        QStringLiteral(".htm");
}

Folder GetWizardPageHelpFile(const HelpLocation& location, const QString& name)
{
    return childOf(interactiveFolder(location), name);
}

QString GetWizardPageHelpPath(const HelpLocation& location, const QString& name)
{
    return colonPath(location.supportFolder) + QStringLiteral("Help Files:") + location.language + QLatin1Char(':') +
        kInteractive + QLatin1Char(':') + name;
}

}  // namespace Utils
}  // namespace zentyr::base
