#pragma once
// JPEG import over libjpeg-turbo: the reader object a caller keeps (it owns its decompressor
// and releases it when dropped), the header probe and the loader core that fills a picture row
// by row. Nothing here shows a window; the application's entries add the alert and progress.
#include "common/base/Result.h"
#include "zentyrcal/proof/import/ImportFrame.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <span>

namespace zentyr::proof::import {

// Output modes of the reader.
inline constexpr int kJpegModeRGB = 11;   ///< three bytes a pixel
inline constexpr int kJpegModeCMYK = 12;  ///< four bytes a pixel, C, M, Y, K with 0 meaning no ink
inline constexpr int kJpegModeGray = 13;  ///< one byte a pixel
// A progressive file is ended after this many scans; libjpeg's own working memory is bounded.
inline constexpr int kJpegMaxScans = 500;
inline constexpr long kJpegMaxWorkingMemory = 256L * 1024 * 1024;

class JpegReader {
public:
    JpegReader();
    ~JpegReader();
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;

    void setFile(const QString& path);
    void setData(QByteArray bytes);  ///< read from memory instead of a file
    void setMode(int mode) { m_mode = mode; }
    void setReadProfileData(bool read) { m_readProfile = read; }

    // The header alone; Width, Height and ColorSpace then hold its values.
    bool ReadHeader();
    // Reads the header and starts decoding in the chosen mode. A header whose size is over
    // the pixel cap is read but not started, so that the picture's allocation refuses it.
    bool InitJPEG(const ImportLimits& limits);
    // 0 when the next row is in PictureData; any other value when no row came (status()
    // tells a decoder failure from the end of the rows).
    int LoopJPEG();
    // LoopJPEG with the row decoded straight into `target`, which holds PictureData's size;
    // PictureData then stays as it was.
    int LoopJPEGInto(uint8_t* target);
    // Ends decoding; the reader can be started again.
    void FinishJPEG();

    int64_t Width() const { return m_width; }
    int64_t Height() const { return m_height; }
    int ColorSpace() const { return m_colorSpace; }  ///< 1 gray, 2 RGB, 3 YCbCr, 4 CMYK, 5 YCCK, else other
    const QByteArray& ProfileData() const { return m_profile; }
    std::span<const uint8_t> PictureData() const;
    const base::Status& status() const { return m_status; }
    // The decoding went past the end of the file: the rows from there on are grey, made up by
    // the decoder. A file that lacks only its end marker is whole.
    bool CutShort() const;

    struct State;

private:
    bool begin(bool saveProfile);
    void fail();

    std::unique_ptr<State> m_state;
    QString m_path;
    QByteArray m_bytes;
    bool m_fromBytes = false;
    int m_mode = 0;
    bool m_readProfile = false;
    int64_t m_width = 0, m_height = 0;
    int m_colorSpace = 0;
    QByteArray m_profile;
    base::Status m_status;
};

struct JpegInfo {
    int64_t width = 0, height = 0;
    int64_t colorModel = -1;  ///< 0 gray, 1 RGB, 2 YCbCr, 3 CMYK, 4 YCCK, -1 other
};

// The colour model of a reader ColorSpace: 1-5 give 0-4, anything else -1.
int64_t jpegColorModel(int colorSpace);
// The probe on a reader of its own whose source the caller set; false when no header was read.
bool probeJpeg(JpegReader& reader, JpegInfo& info);
// Loads the file the reader was pointed at, in `colorModel`'s treatment, into the target.
// NotDecodable (nothing touched), TooLarge (picture empty: the allocation alert), Corrupt
// or Aborted (picture released); the profile is the target's as soon as decoding has started.
base::Status loadJpeg(JpegReader& reader, int64_t colorModel, LoadTarget& target);

}  // namespace zentyr::proof::import
