#pragma once
// One image entry of the device preview's list. A value: copies never share their flags, so the
// list rebuilt from every entry can be changed without touching the entries; the file and the
// thumbnail are shared by all copies that hold them.
#include "common/base/AppFolders.h"

#include <QImage>
#include <QString>

#include <memory>

namespace zentyr::proof {

struct SoftProofItemRecord {
    QString contrastValue;             // carried only
    base::Folder imageFileFolderItem;  // the image file
    bool isCalibrated = false;
    bool isDODadedAror = false;
    QString saturationValue;                  // carried only
    std::shared_ptr<const QImage> thumbnail;  // carried only

    SoftProofItemRecord() = default;
    SoftProofItemRecord(base::Folder file, bool calibrated, bool dodadedAror, std::shared_ptr<const QImage> picture,
                        QString contrast, QString saturation);
    // The destructor drops the thumbnail with the other fields.

    // Replaces all six fields; a missing file or picture replaces the one held.
    void Assign(base::Folder file, bool calibrated, bool dodadedAror, std::shared_ptr<const QImage> picture,
                QString contrast, QString saturation);
};

}  // namespace zentyr::proof
