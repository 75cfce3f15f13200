#pragma once
// PNG import over libpng: the reader object a caller keeps (it owns libpng's state and
// releases it when dropped), the header probe and the loader core. Every colour type and depth
// comes out as rows of four bytes a pixel (R, G, B, A); an interlaced file is assembled in the
// picture itself, so no second full-size copy is made.
#include "common/base/Result.h"
#include "zentyrcal/proof/import/ImportFrame.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace zentyr::proof::import {

// libpng's own defaults for chunk memory, never raised: a compressed iCCP or text chunk
// cannot inflate without bound.
inline constexpr size_t kPngChunkMallocMax = 8'000'000;
inline constexpr uint32_t kPngChunkCacheMax = 1000;

class PngReader {
public:
    // The decoder's memory comes from `memory` (none: the heap).
    explicit PngReader(ImageMemory* memory = nullptr);
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // Opens the file (or bytes) and reads the header chunks; false when it is not a readable PNG.
    bool OpenFile(const QString& path);
    bool OpenData(QByteArray bytes);
    bool ReadHeader() const { return m_opened; }
    void setAllowDamaged(bool allow) { m_allowDamaged = allow; }
    void setExpandGrayToRGB(bool expand) { m_expandGray = expand; }
    // Sets the row layout; gamma correction only when both values are positive.
    bool ApplyOptions(double gamma, double screenGamma);
    // The embedded profile; false (and the outputs left) when the file has none.
    bool ReadICCProfile(QByteArray& name, int& compression, QByteArray& profile);
    // Writes the next row into `picture` at `row` in format 2 (format 1 for an opaque file
    // without interlacing, decoded in place when the picture is in memory). An interlaced
    // file's earlier passes are gathered in the picture at the first row.
    base::Status ReadRowInto(LargeImage& picture, int64_t row);

    int64_t Width() const { return m_width; }
    int64_t Height() const { return m_height; }

    struct State;

private:
    bool open(bool fromBytes, const QString& path, QByteArray bytes);
    base::Status gatherEarlierPasses(LargeImage& picture);

    std::unique_ptr<State> m_state;
    bool m_opened = false;
    bool m_allowDamaged = false;
    bool m_expandGray = false;
    int64_t m_width = 0, m_height = 0;
};

// The probe on a reader of its own; width and height 0 unless the header was read.
bool probePng(PngReader& reader, int64_t& width, int64_t& height);
// Opens the reader with `open` (OpenFile or OpenData) and loads the image into the target. The
// caller's `reader` and picture are looked at afresh for every row. NotDecodable (picture
// untouched), TooLarge (picture empty: the allocation alert), Corrupt or Aborted (released).
base::Status loadPng(std::unique_ptr<PngReader>& reader, const std::function<bool(PngReader&)>& open,
                     LoadTarget& target);

}  // namespace zentyr::proof::import
