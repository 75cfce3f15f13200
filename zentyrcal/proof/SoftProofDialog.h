#pragma once
// The device preview window, as far as the image loaders reach it: the progress operations
// they call while a slow load runs. The window's layout and behaviour stand in their own files
// as they arrive; for now the operations change nothing on screen.
#include "zentyrcal/proof/import/ImportProgress.h"

#include <QWidget>

namespace zentyr::proof {

class SoftProofDialog : public QWidget, public import::ImportProgress {
    Q_OBJECT
public:
    explicit SoftProofDialog(QWidget* parent = nullptr);

    void SetPreviewVisibility(bool visible, bool refresh) override;
    void ProgressSetMax(int64_t maximum, int64_t step, int64_t cancelStep) override;
    void ProgressShow() override;
    bool ProgressIncrementBy(int64_t n) override;
    void ProgressHide() override;
};

}  // namespace zentyr::proof
