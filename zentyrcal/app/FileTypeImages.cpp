/*
 * Sorts image files into types by the last extension of their name alone; the file itself is not
 * opened. Each type is a function-local static built on first use from a semicolon-separated list,
 * so the references handed out stay valid for the rest of the run.
 */
#include "zentyrcal/app/FileTypeImages.h"

namespace zentyr::app {

bool ImageFileType::holds(const QString& fileName) const
{
    // The extension keeps its dot, as the lists do: "scan.v2.TIF" gives ".TIF", which matches
    // ".tif".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString extension = fileName.mid(dot);
    for (const QString& listed : extensions)
        if (extension.compare(listed, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace {

ImageFileType typeOf(const char* name, const char* extensions)
{
    return {QString::fromLatin1(name), QString::fromLatin1(extensions).split(QLatin1Char(';'))};
}

}  // namespace

const ImageFileType& FileTypeImages::ImageTiff()
{
    static const ImageFileType type = typeOf("image/tiff", ".tif;.tiff");
    return type;
}

const ImageFileType& FileTypeImages::ImageJpeg()
{
    static const ImageFileType type = typeOf("image/jpeg", ".jpe;.jpeg;.jpg");
    return type;
}

const ImageFileType& FileTypeImages::ImagePNG()
{
    static const ImageFileType type = typeOf("image/png", ".png");
    return type;
}

const ImageFileType& FileTypeImages::ImageHEIC()
{
    static const ImageFileType type = typeOf("image/heic", ".heic");
    return type;
}

const ImageFileType& FileTypeImages::ImageRAW()
{
    static const ImageFileType type = typeOf("image/raw", ".CR2;.CR3;.DNG;.NEF;.ARW");
    return type;
}

QString FileTypeImages::typeNameOf(const QString& fileName)
{
    // No extension stands in two lists, so the order here does not affect the answer.
    for (const ImageFileType* type : {&ImageTiff(), &ImageJpeg(), &ImagePNG(), &ImageHEIC(), &ImageRAW()})
        if (type->holds(fileName))
            return type->name;
    return {};
}

}  // namespace zentyr::app
