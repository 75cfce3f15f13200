#pragma once
// HEIC and camera RAW import, the kinds a system image framework decodes: HEIC over libheif (the
// primary image), RAW over LibRaw. Both render into one RGB space, our Adobe RGB (1998), as an
// 8-bit RGB picture of the image's own size; there are no slices and no progress.
#include "common/base/Result.h"
#include "zentyrcal/proof/import/ImportFrame.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace zentyr::proof::import {

struct SystemImageSize {
    int64_t width = 0, height = 0;
};

// The size as the decoder reports it, for a file it can open; nothing otherwise.
std::optional<SystemImageSize> probeSystemImage(const QString& path, const ImportLimits& limits);
std::optional<SystemImageSize> probeSystemImageData(const QByteArray& bytes, const ImportLimits& limits);

// The whole image rendered into our Adobe RGB (Format_RGB888), or why not: over the pixel cap
// (checked on the reported size, and for a HEIC on the largest image its boxes declare, before
// anything is decoded), not decodable, or stopped. The decode touches nothing but its own: it
// may run on any thread.
struct SystemDecode {
    std::optional<QImage> image;
    bool overCap = false;
    bool stopped = false;                 // asked to stop: no image, whatever the file holds
    std::optional<SystemImageSize> size;  // as the decoder reports it; none: the file does not open
};
SystemDecode stoppedDecode();

// Asked by a decode between its steps, along its rows and inside LibRaw's stages: true once
// nobody will show the result, and the decode ends at that check, its memory given back. A
// decode inside libheif runs to libheif's end first. Empty: never asked to stop.
using DecodeStop = std::function<bool()>;

SystemDecode decodeSystemImage(const QString& path, const ImportLimits& limits, const DecodeStop& stop = {});
SystemDecode decodeSystemImageData(const QByteArray& bytes, const ImportLimits& limits, const DecodeStop& stop = {});

// The load: NotDecodable (nothing changed, no alert), TooLarge (over the cap or no picture to be
// had: picture empty, the caller's allocation alert), or the picture allocated at the image's
// size in format 1 and filled.
// `profileData` is never written; `progressShown` is always false.
base::Status loadSystemImage(const QString& path, LoadTarget& target);
base::Status loadSystemImageData(const QByteArray& bytes, LoadTarget& target);
// The same with the decode done already (on another thread, say).
base::Status loadDecodedSystemImage(const SystemDecode& decoded, LoadTarget& target);

}  // namespace zentyr::proof::import
