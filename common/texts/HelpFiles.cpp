#include "common/texts/HelpFiles.h"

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

// The hint's path up to the language's "Interactive/": the support folder's absolute path (when
// it is known), "Help Files", the language, "Interactive", joined by "/".
QString interactivePathText(const HelpLocation& location)
{
    const QString support = location.supportFolder
        ? QDir::cleanPath(QFileInfo(*location.supportFolder).absoluteFilePath()) + QLatin1Char('/')
        : QString();
    return support + QStringLiteral("Help Files/") + location.language + QLatin1Char('/') + kInteractive +
        QLatin1Char('/');
}

}  // namespace

QString withoutExtension(const QString& name)
{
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
    if (candidate && QFileInfo::exists(*candidate))
        return candidate;
    return interactive ? childOf(interactive, fileName) : candidate;
}

QString GetControlHelpPath(const HelpLocation& location, const QString& pageHelpFileName, const QString& controlName)
{
    return interactivePathText(location) + withoutExtension(pageHelpFileName) + QLatin1Char('/') + controlName +
        QStringLiteral(".htm");
}

Folder GetWizardPageHelpFile(const HelpLocation& location, const QString& name)
{
    return childOf(interactiveFolder(location), name);
}

QString GetWizardPageHelpPath(const HelpLocation& location, const QString& name)
{
    return interactivePathText(location) + name;
}

}  // namespace Utils
}  // namespace zentyr::base
