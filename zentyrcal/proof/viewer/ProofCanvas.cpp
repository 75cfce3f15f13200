#include "zentyrcal/proof/viewer/ProofCanvas.h"

#include "zentyrcal/proof/viewer/WizardProofer.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

namespace zentyr::proof {

ProofCanvas::ProofCanvas(QWidget* parent) : QWidget(parent), m_keys(systemKeys())
{
    setAcceptDrops(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

void ProofCanvas::HookInto(WizardProofer* viewer)
{
    m_viewer = viewer;
    fDirty = false;
    pictureChanged();
}

void ProofCanvas::pictureChanged()
{
    m_drawnValid[0] = m_drawnValid[1] = false;
    update();
}

const QImage& ProofCanvas::drawnPicture(bool calibrated)
{
    const int slot = calibrated ? 1 : 0;
    if (!m_drawnValid[slot]) {
        m_drawn[slot] = m_viewer ? imageOf(m_viewer->PictureToDrawMBS(calibrated)) : QImage();
        m_drawnValid[slot] = true;
    }
    return m_drawn[slot];
}

QRect ProofCanvas::pictureRect() const
{
    const import::LargeImage* picture = m_viewer ? m_viewer->PictureToDrawMBS(false) : nullptr;
    if (!picture || picture->width() <= 0 || picture->height() <= 0)
        return {};
    QSize fitted(static_cast<int>(picture->width()), static_cast<int>(picture->height()));
    fitted.scale(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void ProofCanvas::paintEvent(QPaintEvent*)
{
    if (!m_viewer)
        return;
    const bool shift = m_keys && m_keys().shift;
    const QImage& picture = drawnPicture(m_viewer->showsCalibratedView() && !shift);
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), picture);
}

void ProofCanvas::Event_DropObject(const QString& file)
{
    if (!fAcceptingDrops || !m_viewer)
        return;
    if (m_viewer->DoOpenImage(file))
        m_viewer->userImageDropped();
}

void ProofCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    if (fAcceptingDrops && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void ProofCanvas::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    Event_DropObject(urls.first().toLocalFile());
}

}  // namespace zentyr::proof
