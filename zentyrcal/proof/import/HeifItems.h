#pragma once
// What a HEIF file gives the decoder, read from its boxes apart from libheif. libheif bounds
// each side of the image-size box ('ispe') and nothing else; it allocates a grid's or an
// overlay's canvas at the size the item's own data gives ('grid', 'iovl'), and a coded image at
// the size its HEVC sequence parameters give, whatever 'ispe' says; and on opening a file it
// copies the data of every item, as often as the item's extents name the bytes, so that a small
// file of many items whose extents each span the whole file takes it minutes to open.
#include <QByteArray>

#include <cstdint>
#include <optional>

namespace zentyr::proof::import {

struct HeifForDecoding {
    // The most pixels any one image the primary's decode makes takes: each one's 'ispe', each
    // HEVC configuration's and each sequence parameter set's coded picture in its data, each
    // grid's and overlay's canvas.
    int64_t largestPixels = 0;
    // The file as libheif is to be given it: only the items decoding the primary reads (the
    // primary, the images it is derived from, their auxiliary images) in its item list, so that
    // the others are never read. The file itself when there are no others.
    QByteArray bytes;
};

// Nothing when the boxes cannot be read (a size cut short, a grid whose data is not there), or
// when decoding the primary would read its data more than a bound on the file's size over, or
// checking it would.
std::optional<HeifForDecoding> heifForDecoding(const QByteArray& file);

}  // namespace zentyr::proof::import
