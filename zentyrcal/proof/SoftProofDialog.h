#pragma once
// The device preview window, as far as the image loaders reach it: the progress operations
// they call while a slow load runs, and its image list from the default image folder. The
// window's layout and behaviour stand in their own files as they arrive; for now the
// operations change nothing on screen.
#include "zentyrcal/proof/import/ImportProgress.h"

#include <QStringList>
#include <QWidget>

namespace zentyr::proof {

class SoftProofDialog : public QWidget, public import::ImportProgress {
    Q_OBJECT
public:
    explicit SoftProofDialog(QString imageFolder = {}, QWidget* parent = nullptr);

    /// Fills the image list from the default image folder, before the dialog is shown.
    void DoInitialLoad();
    /// The image files listed, by name.
    const QStringList& images() const { return m_images; }

    void SetPreviewVisibility(bool visible, bool refresh) override;
    void ProgressSetMax(int64_t maximum, int64_t step, int64_t cancelStep) override;
    void ProgressShow() override;
    bool ProgressIncrementBy(int64_t n) override;
    void ProgressHide() override;

private:
    QString m_imageFolder;
    QStringList m_images;
};

}  // namespace zentyr::proof
