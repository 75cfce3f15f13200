#include "zentyrcal/proof/viewer/ProofFullScreenWindow.h"

#include "zentyrcal/app/InteractiveHelp.h"
#include "zentyrcal/app/WizardSheet.h"
#include "zentyrcal/proof/viewer/WizardProofer.h"

#include <QKeyEvent>
#include <QPainter>

namespace zentyr::proof {

ProofFullScreenWindow::ProofFullScreenWindow(WizardProofer& viewer)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), m_viewer(viewer)
{
    setObjectName(QStringLiteral("ProofFullScreenWindow"));
    setFocusPolicy(Qt::StrongFocus);
}

void ProofFullScreenWindow::runOn(const QRect& bounds)
{
    // No help page changes behind the full-screen picture; help comes back only if it was on.
    app::InteractiveHelp* help = m_viewer.sheet() ? m_viewer.sheet()->helpIfWired() : nullptr;
    const bool helpWasOn = help && help->IsEnabled();
    if (help)
        help->Disable();
    setGeometry(bounds);
    show();
    raise();
    activateWindow();
    setFocus();
    m_loop.exec();
    hide();
    if (helpWasOn)
        help->Enable();
}

void ProofFullScreenWindow::close() { m_loop.quit(); }

void ProofFullScreenWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QImage image = imageOf(m_viewer.pictureShown(m_viewer.showsCalibratedView()));
    if (image.isNull())
        return;
    QSize fitted = image.size();
    fitted.scale(size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), image);
}

void ProofFullScreenWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        m_viewer.DoSwitchButton();
        update();
        return;
    }
    close();
}

void ProofFullScreenWindow::mousePressEvent(QMouseEvent*) { close(); }

}  // namespace zentyr::proof
