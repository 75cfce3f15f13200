#include "zentyrcal/proof/SoftProofDialog.h"

namespace zentyr::proof {

SoftProofDialog::SoftProofDialog(QWidget* parent) : QWidget(parent) {}

void SoftProofDialog::SetPreviewVisibility(bool, bool) {}
void SoftProofDialog::ProgressSetMax(int64_t, int64_t, int64_t) {}
void SoftProofDialog::ProgressShow() {}
bool SoftProofDialog::ProgressIncrementBy(int64_t) { return false; }
void SoftProofDialog::ProgressHide() {}

}  // namespace zentyr::proof
