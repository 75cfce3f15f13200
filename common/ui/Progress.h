#pragma once
// The download progress window: a bar counting bytes, "Update N / 100" (percent rounded
// down) and Cancel (Escape), which closes the transfer and then the window. It is fed by a
// net::ProgressSource.
#include "common/net/ProgressSource.h"
#include "common/ui/DialogContext.h"
#include "common/ui/HackWindow.h"
#include "common/ui/builder/ControlTable.h"

#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace zentyr::ui {

using net::ProgressSource;

// "Update N / 100" for received of total: rounded down; 0 for a total of 0 or less.
int progressPercent(qint64 received, qint64 total);

class Progress : public PaintedDialog {
    Q_OBJECT
public:
    explicit Progress(const DialogContext& context, QWidget* parent = nullptr);

    /// Keeps the source, replacing an earlier one, and follows its progress and end.
    void SetSocket(ProgressSource* source);
    void SetValue(qint64 received, qint64 total);

    QProgressBar* m_Progress() const;
    QLabel* m_Status() const;
    QPushButton* m_Cancel() const;

    void m_Cancel_Action();

private:
    const DialogContext& m_context;
    builder::ControlTable m_controls;
    QPointer<ProgressSource> m_source;
    QMetaObject::Connection m_onProgress, m_onEnd;
};

}  // namespace zentyr::ui
