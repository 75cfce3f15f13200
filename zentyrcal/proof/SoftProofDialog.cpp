#include "zentyrcal/proof/SoftProofDialog.h"

#include <QDir>

namespace zentyr::proof {

SoftProofDialog::SoftProofDialog(QString imageFolder, QWidget* parent)
    : QWidget(parent), m_imageFolder(std::move(imageFolder))
{
}

void SoftProofDialog::DoInitialLoad()
{
    static const QStringList kImages = {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png"),
                                        QStringLiteral("*.tif"), QStringLiteral("*.tiff")};
    m_images = m_imageFolder.isEmpty()
        ? QStringList{}
        : QDir(m_imageFolder).entryList(kImages, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

void SoftProofDialog::SetPreviewVisibility(bool, bool) {}
void SoftProofDialog::ProgressSetMax(int64_t, int64_t, int64_t) {}
void SoftProofDialog::ProgressShow() {}
bool SoftProofDialog::ProgressIncrementBy(int64_t) { return false; }
void SoftProofDialog::ProgressHide() {}

}  // namespace zentyr::proof
