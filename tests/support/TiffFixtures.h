#pragma once
// Small deterministic TIFFs the tests write themselves with libtiff (the same samples as the
// JPEG and PNG fixtures: every row different, a flat patch top-left), and libtiff's own RGBA
// decode of a file to compare against.
#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace zentyr::test::images {

enum class TiffKind {
    Rgb8Strips,  ///< LZW, several strips
    Rgb8Tiled,   ///< LZW, 16 x 16 tiles
    Rgb8Planar,  ///< planar-separate strips
    Rgb16Deflate,
    Gray8,
    Bilevel1,
    Palette4,
    Rgba8,  ///< RGB with an associated alpha extra sample
    Cmyk8,
    Lab8,        ///< CIELab
    Separated3,  ///< three ink channels: libtiff's RGBA reader refuses it
    Bits12,
    Bits32,
};

struct TiffOptions {
    int width = 37;
    int height = 19;
    QByteArray profile{};     ///< TIFFTAG_ICCPROFILE when not empty
    bool secondPage = false;  ///< a second directory of other pixels and size after the first
};

QByteArray writeTiff(TiffKind kind, const TiffOptions& options = {});
// libtiff's TIFFReadRGBAImageOriented of the first directory, top-left, alpha dropped: width x
// height x 3 bytes; empty on failure.
std::vector<uint8_t> decodeTiff(const QByteArray& file);

// The named hostile TIFFs ("strip-offset-past-end.tif", ...), built byte by byte so that each
// carries exactly its one fault; hostileImage() answers them by name.
QStringList hostileTiffNames();
QByteArray hostileTiff(const QString& name);

}  // namespace zentyr::test::images
