#pragma once
// The coded picture sizes of HEVC: a sequence parameter set's, and those of the sets in an
// 'hvcC' configuration box, which the decoder allocates at whatever the image-size box says.
#include "zentyrcal/proof/import/HeifBoxes.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <utility>

namespace zentyr::proof::import::heif {

// The sizes come within a sequence parameter set's first bytes, however long the rest of it.
inline constexpr int64_t kSpsHeadBytes = 512;

// Whether the NAL unit (with its two-byte head) is a sequence parameter set.
bool isSps(const QByteArray& nal);
// Its coded picture's width x height; nothing when it is cut short.
std::optional<int64_t> spsPixels(const QByteArray& nal);
// The largest coded picture of the sets in an 'hvcC' box, and the length of the size fields
// before each NAL unit in the item's data; nothing when the box or a set is cut short.
std::optional<std::pair<int64_t, int>> hvcCPixels(const QByteArray& bytes, const Box& hvcC);

}  // namespace zentyr::proof::import::heif
