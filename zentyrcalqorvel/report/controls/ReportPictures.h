#pragma once
// Our own drawings of the report controls' pictures, by resource name, for a PictureCache:
// the zoom panel's 16 x 16 magnifiers. Null for any other name.
#include <QPixmap>
#include <QString>

namespace zentyr::qorvel::report {

inline constexpr const char* kZoomInPicture = "ZoomInMagnifier";
inline constexpr const char* kZoomOutPicture = "ZoomOutMagnifier";
inline constexpr const char* kZoomNonePicture = "ZoomActualSizeMagnifier";

QPixmap reportControlPicture(const QString& name);

}  // namespace zentyr::qorvel::report
