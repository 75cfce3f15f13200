// Writes the image fuzzers' seeds: image_fixture_writer <jpeg folder> <png folder> [<tiff folder>
// [<heic folder> <raw folder>]] puts a few fixtures of each kind and the named hostile inputs
// into the folders.
#include "tests/support/HostileImages.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/SystemImageFixtures.h"
#include "tests/support/TiffFixtures.h"

#include <QDir>

#include <cstdio>

using namespace zentyr::test::images;

int main(int argc, char** argv)
{
    // argc includes the program name, so two, three or five folders are accepted. An argc of 5
    // would be a HEIC folder without its raw folder.
    if (argc < 3 || argc == 5 || argc > 6) {
        std::fprintf(stderr,
                     "usage: image_fixture_writer <jpeg folder> <png folder> [<tiff folder> [<heic folder> "
                     "<raw folder>]]\n");
        return 2;
    }
    const QDir jpegs(QString::fromLocal8Bit(argv[1])), pngs(QString::fromLocal8Bit(argv[2]));
    // Cleared by the first failed write and never set again. The &= always evaluates its right
    // side, so one failure does not keep the remaining files from being written.
    bool written = true;
    const struct {
        const char* name;
        JpegKind kind;
        JpegOptions options;
    } jpegSeeds[] = {
        {"seed-gray.jpg", JpegKind::Gray, {}},
        {"seed-rgb.jpg", JpegKind::RgbAsRgb, {.profile = fakeProfile("RGB ")}},
        {"seed-ycbcr-restarts.jpg", JpegKind::YCbCr, {.restartRows = 1}},
        {"seed-progressive.jpg", JpegKind::YCbCr, {.progressive = true}},
        {"seed-cmyk-profile.jpg", JpegKind::CmykPlain, {.profile = fakeProfile("CMYK")}},
        {"seed-ycck.jpg", JpegKind::YcckAdobe, {}},
        {"seed-two-components.jpg", JpegKind::TwoComponents, {}},
    };
    // The folders must already exist, because opening a file for writing does not create them.
    for (const auto& seed : jpegSeeds)
        written &= writeFileBytes(jpegs.filePath(seed.name), writeJpeg(seed.kind, seed.options));
    const struct {
        const char* name;
        PngKind kind;
        PngOptions options;
    } pngSeeds[] = {
        {"seed-gray1.png", PngKind::Gray1, {}},
        {"seed-gray16.png", PngKind::Gray16, {}},
        {"seed-gray-alpha.png", PngKind::GrayAlpha, {}},
        {"seed-palette-trns.png", PngKind::PaletteTrns, {}},
        {"seed-rgb16-profile.png", PngKind::Rgb16, {.profile = fakeProfile("RGB ")}},
        {"seed-rgba.png", PngKind::Rgba, {}},
        {"seed-rgb-adam7.png", PngKind::Rgb8, {.interlaced = true}},
    };
    for (const auto& seed : pngSeeds)
        written &= writeFileBytes(pngs.filePath(seed.name), writePng(seed.kind, seed.options));
    // The names serve both as keys for hostileImage and as file names, which keeps a seed
    // traceable to the builder that made it.
    for (const QString& name : hostileJpegNames())
        written &= writeFileBytes(jpegs.filePath(name), hostileImage(name));
    for (const QString& name : hostilePngNames())
        written &= writeFileBytes(pngs.filePath(name), hostileImage(name));
    // An argc of 4 or 6 both bring a TIFF folder; with 3 this block is skipped and argv[3] is not
    // read.
    if (argc >= 4) {
        const QDir tiffs(QString::fromLocal8Bit(argv[3]));
        const struct {
            const char* name;
            TiffKind kind;
            TiffOptions options;
        } tiffSeeds[] = {
            {"seed-rgb-lzw.tif", TiffKind::Rgb8Strips, {}},
            {"seed-rgb-tiled.tif", TiffKind::Rgb8Tiled, {}},
            {"seed-rgb-planar.tif", TiffKind::Rgb8Planar, {}},
            {"seed-rgb16-deflate.tif", TiffKind::Rgb16Deflate, {}},
            {"seed-palette4.tif", TiffKind::Palette4, {}},
            {"seed-bilevel.tif", TiffKind::Bilevel1, {}},
            {"seed-cmyk-profile.tif", TiffKind::Cmyk8, {.profile = fakeProfile("CMYK")}},
            {"seed-lab.tif", TiffKind::Lab8, {}},
            {"seed-two-pages.tif", TiffKind::Rgba8, {.secondPage = true}},
        };
        for (const auto& seed : tiffSeeds)
            written &= writeFileBytes(tiffs.filePath(seed.name), writeTiff(seed.kind, seed.options));
        // These names go through hostileImage too, which recognises them by their .tif ending.
        for (const QString& name : hostileTiffNames())
            written &= writeFileBytes(tiffs.filePath(name), hostileImage(name));
    }
    // The HEIC and raw folders come as a pair, so both arguments are present here.
    if (argc == 6) {
        const QDir heics(QString::fromLocal8Bit(argv[4])), raws(QString::fromLocal8Bit(argv[5]));
        written &= writeFileBytes(heics.filePath("seed-untagged.heic"), writeHeic(quadrantImage(64, 48), false));
        written &= writeFileBytes(heics.filePath("seed-nclx.heic"), writeHeic(quadrantImage(64, 48), true));
        written &= writeFileBytes(raws.filePath("seed-linear.dng"), writeLinearDng(40, 24));
        // One list holds both kinds: names ending in .dng go to the raw folder and the rest to the
        // HEIC folder.
        for (const QString& name : hostileSystemImageNames())
            written &= writeFileBytes((name.endsWith(".dng") ? raws : heics).filePath(name), hostileSystemImage(name));
    }
    // Exit code 1 means that at least one write failed, as distinct from 2 for wrong arguments.
    return written ? 0 : 1;
}
