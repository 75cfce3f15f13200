#pragma once
// Small deterministic images the tests write themselves with libjpeg-turbo and libpng (every
// row different, a gradient beside a flat patch in the top-left corner), and the libraries' own
// plain decodes of them to compare against. The seed corpora of the image fuzzers are written
// from the same makers (ImageFixtureWriter).
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace zentyr::test::images {

// The flat patch: columns and rows below this, in the top-left corner. Its colour is mid gray
// in RGB and gray fixtures and "no ink" (all channels 0) in CMYK ones.
inline constexpr int kPatchSize = 8;

enum class JpegKind {
    Gray,
    RgbAsRgb,  ///< stored as RGB (no colour transform)
    YCbCr,
    CmykPlain,      ///< CMYK samples as they are, no Adobe marker
    CmykAdobe,      ///< Adobe marker, samples stored inverted
    YcckAdobe,      ///< Adobe marker, YCCK transform of inverted CMYK
    TwoComponents,  ///< colour space unknown
};

struct JpegOptions {
    int width = 37;
    int height = 19;
    bool progressive = false;
    int restartRows = 0;   ///< restart markers every this many MCU rows; 0: none
    QByteArray profile{};  ///< embedded through APP2 when not empty
};

// Sample c of pixel (x, y) of a fixture with `channels` samples a pixel.
uint8_t sample(int x, int y, int c, int channels);

QByteArray writeJpeg(JpegKind kind, const JpegOptions& options = {});
// libjpeg's own decode into `outSpace` (JCS_ value), rows one after another; empty on failure.
std::vector<uint8_t> decodeJpeg(const QByteArray& file, int outSpace, bool* adobe = nullptr);

enum class PngKind { Gray1, Gray2, Gray4, Gray8, Gray16, GrayAlpha, Palette, PaletteTrns, Rgb8, Rgb16, Rgba };

struct PngOptions {
    int width = 23;
    int height = 17;
    bool interlaced = false;
    QByteArray profile{};  ///< an iCCP chunk when not empty
};

QByteArray writePng(PngKind kind, const PngOptions& options = {});
// libpng's own row-by-row read with the import's transformations (expand, scale 16 to 8, gray
// to RGB, opaque filler), alpha dropped: width x height x 3 bytes; empty on failure.
std::vector<uint8_t> decodePng(const QByteArray& file);

// An ICC-looking block of `size` bytes (at least 132) whose header names `space` ("RGB ", "CMYK").
QByteArray fakeProfile(const char* space, int size = 560);

bool writeFileBytes(const QString& path, const QByteArray& bytes);

}  // namespace zentyr::test::images
