#pragma once
// The sizes a HEIF file declares for its images, read from its boxes apart from libheif: libheif
// bounds each side of the image-size box ('ispe') and nothing else, and allocates a grid's or
// an overlay's canvas at the size the item's own data gives ('grid', 'iovl'), and a coded
// image at the size its HEVC sequence parameters give, whatever 'ispe' says.
#include <QByteArray>

#include <cstdint>
#include <optional>

namespace zentyr::proof::import {

// The most pixels any one image of the file takes when decoded: each item's 'ispe', each grid's
// and overlay's canvas, each HEVC configuration's coded picture. Nothing when the boxes cannot be
// read (a size cut short, a grid whose data is not there).
std::optional<int64_t> heifLargestDeclaredPixels(const QByteArray& file);

}  // namespace zentyr::proof::import
