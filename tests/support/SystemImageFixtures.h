#pragma once
// HEIC and camera RAW files the tests make themselves: a four-colour HEIC encoded losslessly
// (4:4:4) with libheif, and a small linear DNG written with libtiff.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace zentyr::test::images {

// Four quadrants, each one of these colours (8-bit sRGB).
inline const std::array<QColor, 4> kQuadrantColours = {QColor(200, 40, 30), QColor(30, 180, 60), QColor(40, 60, 210),
                                                       QColor(128, 128, 128)};
QImage quadrantImage(int width, int height);

// Empty when this libheif cannot encode HEVC. With `nclx`: BT.709 primaries, sRGB transfer.
QByteArray writeHeic(const QImage& image, bool nclx);

// A linear DNG (16-bit, three samples, DNGVersion, ColorMatrix1, AsShotNeutral): the left half
// a neutral grey, the right half a reddish patch.
QByteArray writeLinearDng(int width, int height);
// The same with each pixel's linear camera samples given.
using LinearSamples = std::function<std::array<uint16_t, 3>(int x, int y)>;
QByteArray writeLinearDng(int width, int height, const LinearSamples& samples);

// A sound HEIC whose primary is a 1 x 1 grid over one hidden 64 x 64 tile, beside
// `hiddenItems` hidden 'hvc1' items (the tile's configuration and size), each of `extentsEach`
// extents that span the whole file; a 'free' box makes the file `fileBytes` long where the
// boxes take fewer. Empty when this libheif cannot encode HEVC.
QByteArray heicGridBesideSpanningItems(int hiddenItems, int extentsEach, qsizetype fileBytes);
// A sound HEIC whose primary is a 1 x 1 grid over one hidden tile of that size, whose data
// begins with `tileDataPrefix` (NAL units after 4-byte lengths, read before the tile's own).
QByteArray heicGridOverTile(int width, int height, const QByteArray& tileDataPrefix = {});
// The HEVC sequence parameter set (the NAL unit with its head) in a HEIC's configuration box.
QByteArray sequenceParameterSetOf(const QByteArray& heic);

// The named hostile HEIC and RAW inputs: "heic-ispe-65536x65536.heic" (the primary's size box
// claiming 65536 x 65536), "heic-cut-in-mdat.heic", "dng-truncated-strip.dng".
QStringList hostileSystemImageNames();
QByteArray hostileSystemImage(const QString& name);

}  // namespace zentyr::test::images
