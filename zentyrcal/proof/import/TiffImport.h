#pragma once
// TIFF import over libtiff: the reader a caller keeps (the first directory of a file opened
// through our own stream, libtiff's messages kept off stderr, no single allocation above
// 256 MiB), the header probe and the band loader. libtiff's RGBA reader does every colour
// model, layout and depth it knows; the loader copies its rows into the picture unchanged.
#include "common/base/Result.h"
#include "zentyrcal/proof/import/ImportFrame.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace zentyr::proof::import {

inline constexpr int64_t kTiffMaxSingleAllocation = int64_t{256} << 20;

// The TIFF loader's own refusals, each with its alert (beside TooLarge, the allocation's).
enum class TiffError {
    UnsupportedBitDepth = 3000,  ///< bits per sample above 8 and not 16
    NoBandRead,                  ///< libtiff's RGBA reader refuses the image
    UnsupportedCompression,      ///< a compression scheme libtiff has no decoder for
};

struct TiffInfo {
    int64_t width = 0, height = 0;
    bool fourSamples = false;  ///< four colour samples: separated (CMYK) inks, alpha not counted
    bool lab = false;          ///< CIELab, ICCLab or ITULab
};

class TiffReader {
public:
    TiffReader();
    ~TiffReader();
    TiffReader(const TiffReader&) = delete;
    TiffReader& operator=(const TiffReader&) = delete;

    // Opens the file (or bytes) and reads the first directory; false when it is no readable TIFF.
    bool OpenFile(const QString& path);
    bool OpenData(QByteArray bytes);
    bool isOpen() const;
    void Close();

    int64_t Width() const { return m_width; }
    int64_t Height() const { return m_height; }
    int64_t BitsPerSample() const { return m_bitsPerSample; }
    int64_t SamplesPerPixel() const { return m_samplesPerPixel; }
    int64_t Compression() const { return m_compression; }
    TiffInfo info() const;

    // The band read: Begin false (and `error` libtiff's reason) when the image cannot be read
    // as RGBA. Step fills `band` with `rows` rows from `firstRow`, bottom-up, four bytes a pixel.
    bool ReadRGBMemoryBegin(QString& error);
    bool ReadRGBMemoryStep(int64_t firstRow, int64_t rows, uint32_t* band);
    void ReadRGBMemoryEnd();
    // The embedded ICC profile; empty when there is none.
    QByteArray GetColorProfile() const;
    // libtiff's last error or warning (never printed).
    QString lastMessage() const;

    struct State;

private:
    bool open(bool fromBytes, const QString& path, QByteArray bytes);

    std::unique_ptr<State> m_state;
    int64_t m_width = 0, m_height = 0, m_bitsPerSample = 0, m_samplesPerPixel = 0, m_compression = 0;
};

// The probe on a reader of its own, closed afterwards; `info` zero unless the header was read.
bool probeTiff(const std::function<bool(TiffReader&)>& open, TiffInfo& info);

// The rows in bands: B = H / 10 rows each, N = H / B full bands and a final one of H mod B.
// Images under ten rows are one band of H rows.
struct TiffBands {
    explicit TiffBands(int64_t height);
    int64_t bandRows = 0, bandCount = 0, finalRows = 0;
};

// The whole load: the caller's reader is replaced (the old one dropped, not closed) by one
// opened with `open`, its depth and compression checked, its rows read in bands. NotDecodable
// when it does not open (nothing shown); UnsupportedBitDepth, UnsupportedCompression and
// NoBandRead with `picture` untouched; TooLarge
// with `picture` empty; Corrupt or Aborted with the band read ended, progress hidden, picture
// released. `profileData` is the file's profile on success and untouched otherwise.
base::Status loadTiff(std::shared_ptr<TiffReader>& reader, const std::function<bool(TiffReader&)>& open,
                      LoadTarget& target);
// The band loader alone, over a reader already open.
base::Status loadTiffBands(const std::shared_ptr<TiffReader>& reader, LoadTarget& target);

inline bool isTiffError(const base::Status& status, TiffError code)
{
    return !status.ok() && status.code() == static_cast<int>(code);
}

}  // namespace zentyr::proof::import
