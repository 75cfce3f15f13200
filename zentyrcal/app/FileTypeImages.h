#pragma once
// The application's image file types, each a type name and its extension list. A file's type
// name is that of the type whose list holds its extension, letter case ignored.
#include <QString>
#include <QStringList>

namespace zentyr::app {

struct ImageFileType {
    QString name;
    QStringList extensions;  ///< with their dots, as ".tif"
    bool holds(const QString& fileName) const;
};

struct FileTypeImages {
    static const ImageFileType& ImageTiff();
    static const ImageFileType& ImageJpeg();
    static const ImageFileType& ImagePNG();
    static const ImageFileType& ImageHEIC();
    static const ImageFileType& ImageRAW();
    // The type name of `fileName`; empty when no image type lists its extension.
    static QString typeNameOf(const QString& fileName);
};

}  // namespace zentyr::app
