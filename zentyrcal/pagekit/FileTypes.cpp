#include "zentyrcal/pagekit/FileTypes.h"

#include <array>
#include <exception>
#include <memory>
#include <vector>

namespace zentyr::app {
namespace {

enum class Set { Target, Curve, CSV, Images, Folder };
constexpr int kSetCount = 5;

struct TypeRow {
    Set set;
    const char* accessor;
    const char* name;
    const char* extensions;
    const char* macType;
    const char* macCreator;
};

// In the order of building and registration.
constexpr TypeRow kTypes[] = {
    {Set::Target, "TargetFile", "Target File", ".tgt", "trgt", "Nkzt"},
    {Set::Target, "ICCProfile", "ICC Profile", ".icc", "prof", "sync"},
    {Set::Target, "ICMProfile", "ICM Profile", ".icm", "", ""},
    {Set::Target, "AllFiles", "All Files", "", "????", ""},
    {Set::Curve, "CurveFile", "Curve File", ".crv", "curv", "Nkzt"},
    {Set::CSV, "CurveFile", "CSV File", ".csv", "TEXT", "Nkzt"},
    {Set::Images, "ImageJpeg", "image/jpeg", ".jpe;.jpeg;.jpg", "JPEG", "????"},
    {Set::Images, "ImageTiff", "image/tiff", ".tif;.tiff", "TIFF", "????"},
    {Set::Images, "ImageAll", "image/All", ".tif;.tiff;.jpe;.jpeg;.jpg", "????", "????"},
    {Set::Images, "ImagePNG", "image/png", ".png", "PNG", ""},
    {Set::Images, "ImageHEIC", "image/heic", ".heic", "HEIC", ""},
    {Set::Images, "ImageRAW", "image/raw", ".CR2;.CR3;.DNG;.NEF;.ARW", "RAW", ""},
    {Set::Folder, "SpecialFolder", "special/folder", "", "fold", "MACS"},
};
constexpr int kTypeCount = static_cast<int>(std::size(kTypes));

constexpr bool sameText(const char* a, const char* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

constexpr int rowOf(Set set, const char* accessor)
{
    for (int i = 0; i < kTypeCount; ++i)
        if (kTypes[i].set == set && sameText(kTypes[i].accessor, accessor))
            return i;
    return -1;
}

// The sets' private properties: one record per row (its p-property) and, per set, the list
// of its records in building order (its pAllFileTypes).
struct Records {
    std::array<std::shared_ptr<const ui::FileType>, kTypeCount> p;
    std::array<std::vector<std::shared_ptr<const ui::FileType>>, kSetCount> pAllFileTypes;
};

Records& records()
{
    static Records held;
    return held;
}

template <int Row>
const ui::FileType* record()
{
    static_assert(Row >= 0, "no such type in the table");
    return records().p[Row].get();
}

void initialize(Set set)
{
    Records& held = records();
    for (int i = 0; i < kTypeCount; ++i) {
        const TypeRow& row = kTypes[i];
        if (row.set != set)
            continue;
        auto type = std::make_shared<ui::FileType>();
        type->Name = QString::fromLatin1(row.name);
        type->Extensions = QString::fromLatin1(row.extensions);
        type->MacType = QString::fromLatin1(row.macType);
        type->MacCreator = QString::fromLatin1(row.macCreator);
        type->MIMEType.clear();
        type->Imported = true;
        type->ConformsTo = QStringLiteral(", public.data");
        held.p[i] = type;
        held.pAllFileTypes[static_cast<int>(set)].push_back(type);
        (void)held.p[i]->toText();  // registers it
    }
}

}  // namespace

const ui::FileType* FileTypeTarget::TargetFile() { return record<rowOf(Set::Target, "TargetFile")>(); }
const ui::FileType* FileTypeTarget::ICCProfile() { return record<rowOf(Set::Target, "ICCProfile")>(); }
const ui::FileType* FileTypeTarget::ICMProfile() { return record<rowOf(Set::Target, "ICMProfile")>(); }
const ui::FileType* FileTypeTarget::AllFiles() { return record<rowOf(Set::Target, "AllFiles")>(); }
QString FileTypeTarget::All() { return QStringLiteral("Target File;ICC Profile;ICM Profile;All Files"); }
void FileTypeTarget::_Initialize() { initialize(Set::Target); }

const ui::FileType* FileTypeCurve::CurveFile() { return record<rowOf(Set::Curve, "CurveFile")>(); }
QString FileTypeCurve::All() { return QStringLiteral("Curve File"); }
void FileTypeCurve::_Initialize() { initialize(Set::Curve); }

const ui::FileType* FileTypeCSV::CurveFile() { return record<rowOf(Set::CSV, "CurveFile")>(); }
void FileTypeCSV::_Initialize() { initialize(Set::CSV); }

const ui::FileType* FileTypeImages::ImageJpeg() { return record<rowOf(Set::Images, "ImageJpeg")>(); }
const ui::FileType* FileTypeImages::ImageTiff() { return record<rowOf(Set::Images, "ImageTiff")>(); }
const ui::FileType* FileTypeImages::ImageAll() { return record<rowOf(Set::Images, "ImageAll")>(); }
const ui::FileType* FileTypeImages::ImagePNG() { return record<rowOf(Set::Images, "ImagePNG")>(); }
const ui::FileType* FileTypeImages::ImageHEIC() { return record<rowOf(Set::Images, "ImageHEIC")>(); }
const ui::FileType* FileTypeImages::ImageRAW() { return record<rowOf(Set::Images, "ImageRAW")>(); }
void FileTypeImages::_Initialize() { initialize(Set::Images); }

const ui::FileType* FileTypeFolder::SpecialFolder() { return record<rowOf(Set::Folder, "SpecialFolder")>(); }
void FileTypeFolder::_Initialize() { initialize(Set::Folder); }

bool buildFileTypes(const std::function<void(const char* set)>& beforeSet)
{
    const struct {
        const char* name;
        void (*build)();
    } sets[] = {{"FileTypeTarget", &FileTypeTarget::_Initialize},
                {"FileTypeCurve", &FileTypeCurve::_Initialize},
                {"FileTypeCSV", &FileTypeCSV::_Initialize},
                {"FileTypeImages", &FileTypeImages::_Initialize},
                {"FileTypeFolder", &FileTypeFolder::_Initialize}};
    try {
        for (const auto& set : sets) {
            if (beforeSet)
                beforeSet(set.name);
            set.build();
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

QString reportedFileType(const QString& path) { return ui::FileTypeRegistry::instance().typeOf(path); }

QStringList dialogFiltersFor(const QString& typeNames)
{
    return ui::FileTypeRegistry::instance().dialogFilters(typeNames);
}

QString imageDropTypes()
{
    QString names;
    for (const ui::FileType* type :
         {FileTypeImages::ImageJpeg(), FileTypeImages::ImageTiff(), FileTypeImages::ImagePNG(),
          FileTypeImages::ImageHEIC(), FileTypeImages::ImageRAW()})
        if (type)
            names = names.isEmpty() ? type->toText() : names + *type;
    return names;
}

QString previewDropTypes()
{
    const ui::FileType* folder = FileTypeFolder::SpecialFolder();
    return folder ? imageDropTypes() + *folder : imageDropTypes();
}

ImageKind imageKindOf(const QString& file)
{
    // The reader goes by the reported type's name: a TIFF is "image/tiff", never "image/All".
    const struct {
        const ui::FileType* type;
        ImageKind kind;
    } kinds[] = {
        {FileTypeImages::ImageJpeg(), ImageKind::Jpeg}, {FileTypeImages::ImageTiff(), ImageKind::Tiff},
        {FileTypeImages::ImagePNG(), ImageKind::Png},   {FileTypeImages::ImageHEIC(), ImageKind::Heic},
        {FileTypeImages::ImageRAW(), ImageKind::Raw},
    };
    const QString type = reportedFileType(file);
    if (type.isEmpty())
        return ImageKind::None;
    for (const auto& entry : kinds)
        if (entry.type && type == entry.type->Name)
            return entry.kind;
    return ImageKind::None;
}

}  // namespace zentyr::app
