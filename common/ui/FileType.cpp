#include "common/ui/FileType.h"

#include "common/base/RegularFile.h"

#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

namespace zentyr::ui {
namespace {

// Enough of a file's start for every signature the content rule knows (the ICC one is at 36).
constexpr qint64 kSniffBytes = 4096;

QString joined(const QString& left, const QString& right)
{
    QString text = left + QLatin1Char(';') + right;
    while (text.contains(QLatin1String(";;")))
        text.replace(QLatin1String(";;"), QLatin1String(";"));
    return text;
}

QStringList namesOf(const QString& typeNames) { return typeNames.split(QLatin1Char(';'), Qt::SkipEmptyParts); }

// The extension with its dot, or empty: a name without one, or one that is only a dot-name.
QString extensionOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.mid(dot) : QString();
}

}  // namespace

QStringList FileType::extensionList() const { return Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts); }

QString FileType::toText() const
{
    FileTypeRegistry::instance().add(*this);
    return Name;
}

QString operator+(const FileType& left, const FileType& right)
{
    const QString first = left.toText();  // registered left to right
    return joined(first, right.toText());
}
QString operator+(const FileType& left, const QString& right) { return joined(left.toText(), right); }
QString operator+(const QString& left, const FileType& right) { return joined(left, right.toText()); }

FileTypeRegistry& FileTypeRegistry::instance()
{
    static FileTypeRegistry registry;
    return registry;
}

void FileTypeRegistry::add(const FileType& type)
{
    for (FileType& known : m_types)
        if (known.Name == type.Name) {
            known = type;
            return;
        }
    m_types.push_back(type);
}

const FileType* FileTypeRegistry::find(const QString& name) const
{
    for (const FileType& type : m_types)
        if (type.Name == name)
            return &type;
    return nullptr;
}

QString FileTypeRegistry::typeOf(const QString& path) const
{
    const QFileInfo file(path);
    const QString name = file.fileName();
    const QString extension = extensionOf(name);
    // A leading dot hides a file without taking its kind away: ".png" alone is a PNG too; a
    // hidden name that names no kind is looked into like any name without an extension.
    const QString named = extension.isEmpty() && name.size() > 1 && name.startsWith(QLatin1Char('.')) ? name : extension;
    for (const FileType& type : m_types)
        for (const QString& listed : type.extensionList())
            if (!named.isEmpty() && named.compare(listed, Qt::CaseInsensitive) == 0)
                return type.Name;
    if (!extension.isEmpty())
        return {};
    // Only a regular file is read; a pipe or device under the name is refused without opening.
    const base::Result<QByteArray> start = base::readRegularFileStart(path, kSniffBytes);
    if (!start.ok() || start.value().isEmpty())
        return {};
    static const QMimeDatabase database;
    const QMimeType content = database.mimeTypeForData(start.value());
    for (const FileType& type : m_types)
        for (const QString& listed : type.extensionList())
            if (content.suffixes().contains(listed.mid(1), Qt::CaseInsensitive))
                return type.Name;
    return {};
}

QStringList FileTypeRegistry::dialogFilters(const QString& typeNames) const
{
    QStringList filters;
    for (const QString& name : namesOf(typeNames)) {
        const FileType* type = find(name);
        if (!type)
            continue;
        QStringList patterns;
        for (const QString& extension : type->extensionList())
            patterns << QLatin1Char('*') + extension;
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        filters << QStringLiteral("%1 (%2)").arg(type->Name, patterns.join(QLatin1Char(' ')));
    }
    return filters;
}

bool FileTypeRegistry::acceptsDrop(const QString& typeNames, const QMimeData& data) const
{
    const QStringList names = namesOf(typeNames);
    const bool folders = names.contains(QLatin1String(kFolderTypeName));
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        if (QFileInfo(path).isDir()) {
            if (folders)
                return true;
            continue;
        }
        const QString type = typeOf(path);
        if (!type.isEmpty() && names.contains(type))
            return true;
    }
    return false;
}

}  // namespace zentyr::ui
