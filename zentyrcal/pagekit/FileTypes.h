#pragma once
// The program's five file type sets, one table of thirteen types built and registered once at
// start-up (after the plug-ins, before the application object): target files and profiles,
// curve files, CSV text, the device preview's images and folders. Every question of what kind
// a file is goes through these records and the registry of common/ui. Before the building an
// accessor answers none; the two filter texts are there at any time.
#include "common/ui/FileType.h"

#include <QString>

#include <functional>

namespace zentyr::app {

struct FileTypeTarget {
    static const ui::FileType* TargetFile();
    static const ui::FileType* ICCProfile();
    static const ui::FileType* ICMProfile();
    static const ui::FileType* AllFiles();
    /// "Target File;ICC Profile;ICM Profile;All Files".
    static QString All();
    static void _Initialize();
};

struct FileTypeCurve {
    static const ui::FileType* CurveFile();
    /// "Curve File".
    static QString All();
    static void _Initialize();
};

struct FileTypeCSV {
    static const ui::FileType* CurveFile();  // the CSV type, under the curve set's accessor name
    static void _Initialize();
};

struct FileTypeImages {
    static const ui::FileType* ImageJpeg();
    static const ui::FileType* ImageTiff();
    static const ui::FileType* ImageAll();
    static const ui::FileType* ImagePNG();
    static const ui::FileType* ImageHEIC();
    static const ui::FileType* ImageRAW();
    static void _Initialize();
};

struct FileTypeFolder {
    static const ui::FileType* SpecialFolder();
    static void _Initialize();
};

/// Builds the five sets in order (target, curve, CSV, images, folder). A failure ends that
/// set and the later ones: false, with nothing shown. `beforeSet` (tests) runs before each
/// set with its name and may throw.
bool buildFileTypes(const std::function<void(const char* set)>& beforeSet = {});

// What the program asks of the types.
/// The registered type name of a file (see ui::FileTypeRegistry::typeOf), empty for none.
QString reportedFileType(const QString& path);
/// Filters of a file dialog for a ";"-list of type names, as FileTypeTarget::All() is.
QStringList dialogFiltersFor(const QString& typeNames);
/// The device preview's drop list: the five image types and the folder type.
QString previewDropTypes();
/// The before/after canvas's drop list: the five image types.
QString imageDropTypes();

enum class ImageKind { None, Tiff, Jpeg, Png, Heic, Raw };

// The kind of `file` by its image file type (letter case ignored); None for any other name.
ImageKind imageKindOf(const QString& file);

}  // namespace zentyr::app
