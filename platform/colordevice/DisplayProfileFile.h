#pragma once
// Whether a file is a display profile, asked one way wherever a file named from outside (the
// user's choice, colord's Filename of a device's default) is used as one: read as a regular
// file within the profiles' size bound, and its ICC header checked before anything else reads
// or copies the bytes (its size, the 'acsp' signature, the display device class).
#include "common/base/Result.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace zentyr::colordevice {

// The ICC header's fields that the folder reads or changes.
inline constexpr qsizetype kIccHeaderBytes = 128;
inline constexpr qsizetype kIccDeviceClassOffset = 12;
inline constexpr qsizetype kIccSignatureOffset = 36;
inline constexpr qsizetype kIccCreationSecondsOffset = 35;  // the low byte of the creation time's seconds
inline constexpr qsizetype kIccProfileIdOffset = 84;
inline constexpr qsizetype kIccProfileIdSize = 16;

struct DisplayProfileFile {
    QByteArray bytes;
    mode_t mode = 0;  ///< the file's permission bits
};

/// The file's bytes when it is a display profile; a failure naming the file and what it lacks.
base::Result<DisplayProfileFile> readDisplayProfile(const QString& path);
/// The same for the descriptor base::openRegularFile gave for the path (taken and closed).
base::Result<DisplayProfileFile> readOpenedDisplayProfile(const QString& path, const base::Result<int>& opened);

}  // namespace zentyr::colordevice
