/*
 * Turns one rectangle of the preview's picture into two images of screen size and draws one of
 * them at each paint. HookIntoSoftProof copies the preview's settings and sets fCanRefresh,
 * without which Event_Paint does nothing. The first paint with a picture runs buildViews and then
 * convertViews; later paints go straight to drawView until the pixel size changes.
 * ToggleDisplayMode changes only fOperation, so a switch costs a draw and no new conversion.
 */
#include "zentyrcal/proof/SimpleFullscreenCanvasV2.h"

#include "common/texts/DallowStrings.h"
#include "common/ui/builder/KindRegistry.h"
#include "zentyrcal/proof/ProofFullScreenWindowV2.h"
#include "zentyrcal/proof/SoftProofColour.h"
#include "zentyrcal/proof/SoftProofDialog.h"
#include "zentyrcal/proof/canvas/BoxScaler.h"
#include "zentyrcal/proof/canvas/CanvasPictures.h"
#include "zentyrcal/proof/import/ImportFrame.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>

#include <optional>

namespace zentyr::proof {

SimpleFullscreenCanvasV2::SimpleFullscreenCanvasV2(QWidget* parent)
    : ui::builder::Canvas(parent), CanvasGeometry(static_cast<QWidget&>(*this))
{
    fCanRefresh = false;
    fApplyCalibration = false;
    fHasBothPictures = false;
    fIsCached = false;
    fIsDODadedAror = false;
}

SimpleFullscreenCanvasV2::SimpleFullscreenCanvasV2(bool, QWidget* parent) : SimpleFullscreenCanvasV2(parent) {}

SimpleFullscreenCanvasV2::~SimpleFullscreenCanvasV2() = default;

bool SimpleFullscreenCanvasV2::IsEventImplemented(const QString& eventName)
{
    return eventName == u"Open" || eventName == u"Close" || eventName == u"Paint" || eventName == u"MouseDown";
}

QSize SimpleFullscreenCanvasV2::pixelSize() const
{
    // Truncated, not rounded: 1001 points at a scale of 1.5 are 1501.5, giving 1501 pixels.
    // Event_Paint compares this size with the built one, so both must come from here.
    const double scale = m_backingScale ? m_backingScale() : devicePixelRatioF();
    return {static_cast<int>(truncated(width() * scale)), static_cast<int>(truncated(height() * scale))};
}

void SimpleFullscreenCanvasV2::handleFirst(ui::builder::Event event)
{
    if (event == ui::builder::Event::Open)
        Event_Open();
}

void SimpleFullscreenCanvasV2::Event_Open()
{
    SaveShape();
    SetAspectRatio();
}

void SimpleFullscreenCanvasV2::Event_Close()
{
    // Dropped, not closed: the views are the canvas's, the picture stays the device preview's.
    fCachedCalibratedPicture = QImage();
    fCachedUncalibratedPicture = QImage();
    // A paint that still arrives finds no picture and fills black before it looks at the views.
    fPictureToDrawMBS = nullptr;
}

// Leaves each press unhandled, so mousePressEvent ignores it and Qt passes it to the parent.
bool SimpleFullscreenCanvasV2::Event_MouseDown(int64_t, int64_t) { return false; }

void SimpleFullscreenCanvasV2::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (!Event_MouseDown(at.x(), at.y()))
        event->ignore();  // clicks are the window's
}

void SimpleFullscreenCanvasV2::FreePictureMBS(import::Picture& picture) { import::freePicture(picture); }

void SimpleFullscreenCanvasV2::Hookinto(ProofFullScreenWindowV2* window) { fOwner = window; }

import::LargeImage* SimpleFullscreenCanvasV2::HookIntoSoftProof(SoftProofDialog* window){fSoftProofOwner = window;
// Without a preview nothing below is copied, and a fresh canvas stays one that paints nothing.
if (!window)
    return nullptr;
fSX = window->fSX;
fSY = window->fSY;
fSW = window->fSW;
fSH = window->fSH;
// Read once: ticking the box in the preview later does not change the view here.
fOperation = window->PreviewBox()->isChecked() ? kSoftProofView : kUnproofedView;
// Borrowed, so the picture must stay alive until Event_Close clears the pointer or another is
// bound.
fPictureToDrawMBS = window->PictureToDrawMBS();
fEmbeddedProfile = window->fEmbeddedProfile;
fIsJPEG = window->fIsJPEG;
fIsTIFF = window->fIsTIFF;
// These flags are set even if the preview has no picture: the canvas then paints black, and Space
// and Tab still act as view keys.
fCanRefresh = true;
fApplyCalibration = true;
fHasBothPictures = true;
fDisplayProfile = window->fDisplayProfile;
fDisplayProfileColorSpace = window->fDisplayProfileColorSpace;
return fPictureToDrawMBS;
}  // namespace zentyr::proof

QString SimpleFullscreenCanvasV2::LabelForDisplay() const
{
    if (!fHasBothPictures)
        return {};
    return fOperation == kUnproofedView ? texts::DallowStrings::kOriginalFullScreenText()
                                        : texts::DallowStrings::kSoftProofFullScreenText();
}

void SimpleFullscreenCanvasV2::ToggleDisplayMode()
{
    if (fHasBothPictures)
        fOperation = fOperation == kUnproofedView ? kSoftProofView : kUnproofedView;
}

// ---------------------------------------------------------------- paint

void SimpleFullscreenCanvasV2::showAlert(const QString& message)
{
    // With neither a service nor a bound window the message is dropped.
    if (m_services.alert)
        m_services.alert(message);
    else if (fSoftProofOwner)
        alertNow(*fSoftProofOwner, message);
}

void SimpleFullscreenCanvasV2::fail(const char* message)
{
    // Posted after the paint and once for the canvas's life: while the view covers the screen,
    // an alert at every paint would be all the user could reach.
    m_alert.post(this, QString::fromLatin1(message), [this](const QString& text) { showAlert(text); });
}

bool SimpleFullscreenCanvasV2::buildViews(int64_t width, int64_t height)
{
    // Counts attempts, so failed builds are included.
    ++m_builds;
    ResampleStart start = startResample(*fPictureToDrawMBS, fSX, fSY, fSW, fSH, width, height, m_limits);
    std::optional<PictureClip>& clip = start.clip;
    import::Picture& screen = start.screen;
    if (start.failed == ResampleStart::Failed::Clip)
        fail(kClipFailed);
    else if (start.failed == ResampleStart::Failed::Screen)
        fail(kScreenFailed);
    // The clip and the screen picture may be used only if both were made; the test below relies on
    // this before it dereferences them.
    bool ok = start.failed == ResampleStart::Failed::None;
    if (ok && !boxScaleInto(*clip, *screen)) {
        fail(kDownscaleFailed);
        ok = false;
    }
    if (ok) {
        // Two separate copies, because convertViews converts each in place and to a different
        // result.
        fCachedUncalibratedPicture = frameworkPictureOf(*screen);
        fCachedCalibratedPicture = frameworkPictureOf(*screen);
        if (fCachedUncalibratedPicture.isNull() || fCachedCalibratedPicture.isNull()) {
            fail(kCopyFailed);
            ok = false;
        }
    }
    // Both temporaries go now, on success and failure alike; the clip is a view of the picture.
    FreePictureMBS(screen);
    clip.reset();
    // Recorded for a complete build only, as Event_Paint judges by it whether the views still fit.
    if (ok)
        m_builtSize = QSize(static_cast<int>(width), static_cast<int>(height));
    return ok;
}

void SimpleFullscreenCanvasV2::convertViews()
{
    SoftProofDialog* window = fSoftProofOwner;
    if (!window)
        return;
    // The device preview's state is read once, here.
    const bool paper = window->SimulatePaperColorBox()->isChecked();
    const ProfileRef proof = window->fSoftProofProfile;
    // The routines need a tick count to write to; its value is not used here.
    int64_t ticks = 0;
    window->DoMakePictureUsingDisplayProfile(fCachedUncalibratedPicture, fEmbeddedProfile, fCachedUncalibratedPicture,
                                             ticks, true, true, fDisplayProfile, ProfileRef());
    // Paper colour with a proof profile takes the proofing transform. Without paper colour the
    // proof profile goes to the display routine instead. Paper colour without a proof profile
    // makes the same call as the unproofed view above, so both views come out alike.
    if (paper && proof)
        window->DoMakePictureUsingProofingTransform(fCachedCalibratedPicture, fEmbeddedProfile,
                                                    fCachedCalibratedPicture, ticks, true, true, fDisplayProfile,
                                                    proof);
    else
        window->DoMakePictureUsingDisplayProfile(fCachedCalibratedPicture, fEmbeddedProfile, fCachedCalibratedPicture,
                                                 ticks, true, true, fDisplayProfile, paper ? ProfileRef() : proof);
}

void SimpleFullscreenCanvasV2::drawView(QPainter& g, int64_t width, int64_t height)
{
    const QImage& view = fOperation == kUnproofedView ? fCachedUncalibratedPicture : fCachedCalibratedPicture;
    const QRectF area(0, 0, this->width(), this->height());
    // A view a conversion left without a picture is shown black.
    if (view.isNull()) {
        g.fillRect(area, Qt::black);
        return;
    }
    // Three bytes a pixel with no padding between rows: 1920 by 1080 needs 6,220,800 bytes. The
    // buffer is in device pixels while the area is in points, so at a scale of 2 a buffer 3840
    // wide fills 1920 points.
    std::vector<uint8_t> buffer(static_cast<size_t>(width * 3 * height));
    m_drawBufferBytes = static_cast<int64_t>(buffer.size());
    if (!copyPacked(view, width, height, buffer))
        return;
    // The window's colour space is the tag; without one, the display profile's.
    const QColorSpace* space = fOwner ? fOwner->drawingColorSpace() : nullptr;
    (void)drawPackedRgb(g, buffer, width, height, space ? *space : fDisplayProfileColorSpace, area);
}

// The list of areas is not used: each paint draws the whole canvas.
void SimpleFullscreenCanvasV2::Event_Paint(QPainter* g, const QList<QRect>&)
{
    if (!g || !fCanRefresh)
        return;
    const QSize pixels = pixelSize();
    const int64_t pw = pixels.width(), ph = pixels.height();
    const QRectF area(0, 0, width(), height());
    if (!fPictureToDrawMBS) {
        g->fillRect(area, Qt::black);
        return;
    }
    // A canvas whose pixel size changed since the build has its views made again for the new
    // size: a view is never copied into a buffer of another size.
    if (fIsCached && m_builtSize != pixels)
        fIsCached = false;
    if (!fIsCached) {
        // After a failure fIsCached stays false, so the next paint tries again, though the alert
        // is not repeated.
        if (!buildViews(pw, ph)) {
            g->fillRect(area, Qt::black);
            return;
        }
        // Set however the conversion turns out: a view it leaves null is drawn black from then on,
        // not built again at every paint.
        fIsCached = true;
        convertViews();
    }
    drawView(*g, pw, ph);
}

void SimpleFullscreenCanvasV2::paintEvent(QPaintEvent* event)
{
    QPainter g(this);
    Event_Paint(&g, event ? QList<QRect>(event->region().begin(), event->region().end()) : QList<QRect>());
}

void registerFullscreenCanvasKind(ui::builder::KindRegistry& kinds)
{
    using ui::builder::BuildContext;
    using ui::builder::ControlSpec;
    // The spec and context are not needed; the new canvas belongs to its parent widget.
    kinds.add("SimpleFullscreenCanvasV2", [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new SimpleFullscreenCanvasV2(parent);
    });
}

}  // namespace zentyr::proof
