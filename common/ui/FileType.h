#pragma once
// File types as the programs name them: a record per type (name, extensions, the other
// platform's type and creator codes kept as data) and the process's registry of the records
// converted to text. The registry answers which registered type a file is of, makes the
// filters of file dialogs from type names and decides what a drop target takes.
#include <QIcon>
#include <QString>
#include <QStringList>

#include <vector>

class QMimeData;

namespace zentyr::ui {

struct FileType {
    QString Name;
    QString Extensions;  ///< each with its dot, ";"-separated: ".jpe;.jpeg;.jpg"
    QString MacType;     ///< no meaning here, kept as data
    QString MacCreator;  ///< no meaning here, kept as data
    QString MIMEType;
    bool Imported = false;
    QString ConformsTo;
    QString UTI;
    QIcon Icon;

    QStringList extensionList() const;
    /// The name; registers the type with the registry (as the platform learns it there).
    QString toText() const;
    operator QString() const { return toText(); }
};

/// Joined names, ";" between them, every ";;" made one ";"; records are registered.
QString operator+(const FileType& left, const FileType& right);
QString operator+(const FileType& left, const QString& right);
QString operator+(const QString& left, const FileType& right);

// The names of the profile types the shared open dialog offers in its profile mode.
inline constexpr char kIccProfileTypeName[] = "ICC Profile";
inline constexpr char kIcmProfileTypeName[] = "ICM Profile";

class FileTypeRegistry {
public:
    static FileTypeRegistry& instance();

    /// Adds the type at the end, or refreshes the one of that name in its place.
    void add(const FileType& type);
    const FileType* find(const QString& name) const;
    /// Every type in registration order.
    const std::vector<FileType>& types() const { return m_types; }

    /// The name of the file's type: the first registered type, in registration order, whose
    /// extensions hold the file's extension in any letter case. A regular file without an
    /// extension goes by its content (an ICC profile, a JPEG, TIFF or PNG signature) to the
    /// first type that lists one of that content's extensions. A folder, pipe, device or socket
    /// is never opened and has no type; neither has an unreadable file. Empty: none.
    QString typeOf(const QString& path) const;
    /// Dialog filters for ";"-separated type names: "Target File (*.tgt)", and "(*)" for a type
    /// without extensions; unknown names are left out.
    QStringList dialogFilters(const QString& typeNames) const;
    /// Whether a drop target listing these ";"-separated type names takes the drag: at least
    /// one local item is a folder (with "special/folder" listed) or a file of a listed type.
    bool acceptsDrop(const QString& typeNames, const QMimeData& data) const;

    /// Forgets every type (tests).
    void clear() { m_types.clear(); }

private:
    std::vector<FileType> m_types;
};

/// "special/folder": the name under which drop lists take folders.
inline constexpr char kFolderTypeName[] = "special/folder";

}  // namespace zentyr::ui
