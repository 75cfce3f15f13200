#include "zentyrcal/proof/SoftProofItemRecord.h"

namespace zentyr::proof {

SoftProofItemRecord::SoftProofItemRecord(base::Folder file, bool calibrated, bool dodadedAror,
                                         std::shared_ptr<const QImage> picture, QString contrast, QString saturation)
{
    Assign(std::move(file), calibrated, dodadedAror, std::move(picture), std::move(contrast), std::move(saturation));
}

void SoftProofItemRecord::Assign(base::Folder file, bool calibrated, bool dodadedAror,
                                 std::shared_ptr<const QImage> picture, QString contrast, QString saturation)
{
    contrastValue = std::move(contrast);
    imageFileFolderItem = std::move(file);
    isCalibrated = calibrated;
    isDODadedAror = dodadedAror;
    saturationValue = std::move(saturation);
    thumbnail = std::move(picture);
}

}  // namespace zentyr::proof
