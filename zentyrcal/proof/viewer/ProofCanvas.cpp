/*
 * Paints the viewer's picture scaled to fit and turns presses and dropped files into calls on the
 * viewer. Two converted copies, plain and matched, are kept between paints; pictureChanged marks
 * both stale and schedules a repaint, and drawnPicture remakes a copy when it is next needed. The
 * viewer pointer is not owned and may be null, so the code that uses it tests it first.
 */
#include "zentyrcal/proof/viewer/ProofCanvas.h"

#include "zentyrcal/app/FileTypes.h"
#include "zentyrcal/proof/viewer/WizardProofer.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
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
    // A null result is kept as well, so a picture that was missing is looked up again only after
    // pictureChanged.
    if (!m_drawnValid[slot]) {
        m_drawn[slot] = QImage();
        if (m_viewer) {
            const import::LargeImage* picture = m_viewer->pictureShown(calibrated);
            m_drawn[slot] = imageOf(picture);
            // The matched bytes are already in the display's space: tagged, and drawn as they are.
            const auto& space = m_viewer->fDisplayProfileColorSpace;
            // Comparing the pointers keeps the tag off a plain picture that pictureShown returned
            // in place of the matched one.
            if (picture && calibrated && picture == m_viewer->PictureToDrawMBS(true) && space && space->space.isValid())
                m_drawn[slot].setColorSpace(space->space);
        }
        m_drawnValid[slot] = true;
    }
    return m_drawn[slot];
}

QRect ProofCanvas::pictureRect() const
{
    // The unmatched picture gives the size for both views, so the place does not jump when Shift
    // is pressed. A 300 x 200 picture in a 600 x 600 canvas becomes 600 x 400 at (0, 100).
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

int64_t ProofCanvas::quadrantOf(double x, double y, double width, double height)
{
    // In a 400 x 300 canvas (100, 150) gives 1, and (200, 151) gives 2 + 2 = 4.
    const bool left = 0 <= x && x < width / 2;
    const bool bottom = y > height / 2;
    return (left ? 1 : 2) + (bottom ? 2 : 0);
}

bool ProofCanvas::Event_MouseDown(int x, int y)
{
    if (!m_viewer || m_viewer->IsCustomImage() || !m_viewer->takesQuadrantClicks())
        return false;
    // The whole canvas is divided, not the picture's rectangle, so presses on the margins count
    // too. The step may load another picture, hence the pictureChanged after it.
    m_viewer->DoMouseClickInQuadrant(m_viewer->viewerGamma(), quadrantOf(x, y, width(), height()));
    pictureChanged();
    return false;
}

void ProofCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    Event_MouseDown(at.x(), at.y());
}

void ProofCanvas::Event_DropObject(const QString& file)
{
    if (!fAcceptingDrops || !m_viewer)
        return;
    // The viewer is told only when the open succeeded.
    if (m_viewer->DoOpenImage(file))
        m_viewer->userImageDropped();
}

void ProofCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    // The five image types; folders are not among them.
    if (fAcceptingDrops && ui::FileTypeRegistry::instance().acceptsDrop(app::imageDropTypes(), *event->mimeData()))
        event->acceptProposedAction();
}

void ProofCanvas::dropEvent(QDropEvent* event)
{
    if (!ui::FileTypeRegistry::instance().acceptsDrop(app::imageDropTypes(), *event->mimeData()))
        return;
    event->acceptProposedAction();
    // The picture is one file: the first dropped item of an image type.
    const QStringList types = app::imageDropTypes().split(QLatin1Char(';'));
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile() && types.contains(app::reportedFileType(url.toLocalFile()))) {
            Event_DropObject(url.toLocalFile());
            return;
        }
}

}  // namespace zentyr::proof
