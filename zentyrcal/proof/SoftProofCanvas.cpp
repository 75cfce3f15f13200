// The soft-proof canvas's model, open and close, and its paint: the cached resample of the
// source rectangle, the conversion on every paint, the packed RGB drawing and the zoom
// rectangle. Mouse, cursors, drops and the view operations: SoftProofCanvasInteraction.cpp.
#include "zentyrcal/proof/SoftProofCanvas.h"

#include "common/ui/builder/KindRegistry.h"
#include "zentyrcal/proof/SoftProofDialog.h"
#include "zentyrcal/proof/canvas/BoxScaler.h"
#include "zentyrcal/proof/canvas/CanvasPictures.h"
#include "zentyrcal/proof/import/ImportFrame.h"

#include <QCheckBox>
#include <QPainter>

#include <algorithm>

namespace zentyr::proof {
namespace {

// The percentage replaces the colour's own alpha: 20 gives an alpha of 0.2, and values outside 0
// to 100 are clamped to the nearer end.
QColor withOpacity(QColor colour, double percent)
{
    colour.setAlphaF(static_cast<float>(std::clamp(percent, 0.0, 100.0) / 100.0));
    return colour;
}
}  // namespace

QString previewDropKinds()
{
    return QStringLiteral("special/folder;image/raw;image/heic;image/png;image/jpeg;image/tiff");
}

void RectangleFigure::drawCentred(QPainter& g, double x, double y) const
{
    // A drag can give a negative width or height, so the rectangle is normalized before use. With
    // x at 100 and a width of -40 the left edge is 120, which normalizes to the span 80 to 120. A
    // zero width or height draws nothing.
    const QRectF area = QRectF(x - width / 2, y - height / 2, width, height).normalized();
    if (area.isEmpty())
        return;
    g.save();
    g.fillRect(area, withOpacity(fill, fillOpacity));
    if (borderWidth > 0 && borderOpacity > 0) {
        QPen pen(withOpacity(border, borderOpacity), borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        g.setPen(pen);
        g.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the path moves in by half the border: a width of 4
        // gives an inset of 2, and the stroke then covers the outer 4 units without leaving the
        // area.
        const double inset = borderWidth / 2;
        g.drawRect(area.adjusted(inset, inset, -inset, -inset));
    }
    g.restore();
}

SoftProofCanvas::SoftProofCanvas(QWidget* parent)
    : ui::builder::Canvas(parent), CanvasGeometry(static_cast<QWidget&>(*this))
{
    setAcceptDrops(true);  // what is taken: the kinds registered at open
    // Moves must arrive with no button held too, because mouseMoveEvent passes those on to the
    // window.
    setMouseTracking(true);
}

SoftProofCanvas::~SoftProofCanvas() = default;

void SoftProofCanvas::handleFirst(ui::builder::Event event)
{
    if (event == ui::builder::Event::Open)
        Event_Open();
}

// Puts the canvas back to its starting state. It ends dirty and with white placeholders, so the
// first paint that has an owner and a source makes a resample.
void SoftProofCanvas::Event_Open()
{
    // Opening drops the owner, so HookInto has to come after it. Until then paint returns at once
    // and the view operations do nothing.
    fOwner = nullptr;
    fMouseInMe = false;
    fRGBColorTextValue.clear();
    fLabColorTextValue.clear();
    fPositionTextValue.clear();
    fDraggingImage = false;
    fDraggingMagnifier = false;
    fDragKind = 0;
    fTempLabColor = std::make_unique<colour::LabColor2>();
    fTempHSLColor = std::make_unique<colour::HSLColor>();
    m_dropKinds = previewDropKinds();
    fZoomRect = RectangleFigure{30, 30, QColor(0, 255, 255), QColor(255, 255, 255), 4, 100, 10};
    SaveShape();
    SetAspectRatio();
    SetDirty(true);
    SetupPreviewPictures();
}

// Both images become null, so GetContentPicture returns nullptr until SetupPreviewPictures or a
// paint makes new ones.
void SoftProofCanvas::Event_Close()
{
    fTempLabColor.reset();
    fTempHSLColor.reset();
    fPreviewPicture = QImage();
    fPreviewPictureBase = QImage();
}

// The window is held through a QPointer: the canvas does not own it, and the pointer turns null
// when the window is destroyed.
void SoftProofCanvas::HookInto(SoftProofDialog* owner)
{
    fOwner = owner;
    fShiftClick = false;
}

// The placeholders are sized in points, while a rebuild makes the base picture in device pixels,
// so the two sizes can differ on a scaled display.
void SoftProofCanvas::SetupPreviewPictures()
{
    fPreviewPicture = QImage();
    fPreviewPictureBase = QImage();
    // Placeholders until the first rebuild: white, never uninitialised memory.
    fPreviewPicture = QImage(width(), height(), QImage::Format_RGB32);
    fPreviewPicture.fill(Qt::white);
    fPreviewPictureBase = fPreviewPicture.copy();
}

// ---------------------------------------------------------------- paint

void SoftProofCanvas::fail(const char* message) { m_alert.post(this, QString::fromLatin1(message), m_services.alert); }

// Cuts the window's source rectangle out of the full picture, scales it to width by height device
// pixels and keeps the result in fPreviewPictureBase. The owner must be set, which paint checks
// first. Each failure posts its alert and returns false.
bool SoftProofCanvas::rebuild(const import::LargeImage& source, int64_t width, int64_t height)
{
    const SoftProofDialog& owner = *fOwner;
    ResampleStart start = startResample(source, owner.fSX, owner.fSY, owner.fSW, owner.fSH, width, height, m_limits);
    const std::optional<PictureClip>& clip = start.clip;
    import::Picture& screen = start.screen;
    if (start.failed == ResampleStart::Failed::Clip)
        fail(kClipFailed);
    else if (start.failed == ResampleStart::Failed::Screen)
        fail(kScreenFailed);
    bool ok = start.failed == ResampleStart::Failed::None;
    if (ok) {
        // The scaler's pixels; a refusal leaves the new picture as it was made.
        (void)boxScaleInto(*clip, *screen);
        ++m_resamples;
        // The factors are device pixels per source pixel: 800 canvas pixels showing 1600 source
        // pixels give 0.5. Event_MouseDrag divides by the horizontal one to turn mouse distance
        // back into source distance.
        fScaleFactorX = static_cast<double>(width) / static_cast<double>(clip->width);
        fScaleFactorY = static_cast<double>(height) / static_cast<double>(clip->height);
        // Lets go of the old base before the new one is made, so this member does not keep both in
        // memory.
        fPreviewPictureBase = QImage();
        fPreviewPictureBase = frameworkPictureOf(*screen);
        if (fPreviewPictureBase.isNull()) {
            fail(kCopyFailed);
            ok = false;
        }
    }
    // The clip is a view and owns nothing; the screen picture's pixels go now.
    import::freePicture(screen);
    return ok;
}

// Reads the unconverted base and writes fPreviewPicture. Because the base stays as it was, a
// changed profile or check box needs only a repaint, not a new resample.
void SoftProofCanvas::convertForDisplay()
{
    SoftProofDialog& owner = *fOwner;
    const bool paper = owner.SimulatePaperColorBox()->isChecked();
    // The paper box counts only while proofing is on. Without a proof profile, or with the preview
    // box off, the display routine runs with an empty proof profile.
    const bool proofing = owner.PreviewBox()->isChecked() && owner.fSoftProofProfile;
    int64_t ticks = 0;
    if (paper && proofing)
        owner.DoMakePictureUsingProofingTransform(fPreviewPictureBase, owner.fEmbeddedProfile, fPreviewPicture, ticks,
                                                  false, false, owner.fDisplayProfile, owner.fSoftProofProfile);
    else
        owner.DoMakePictureUsingDisplayProfile(fPreviewPictureBase, owner.fEmbeddedProfile, fPreviewPicture, ticks,
                                               false, false, owner.fDisplayProfile,
                                               proofing ? owner.fSoftProofProfile : ProfileRef());
}

void SoftProofCanvas::drawPicture(QPainter& g, int64_t width, int64_t height)
{
    // Rows are packed with no padding, three bytes a pixel: 100 by 50 pixels take 15000 bytes. The
    // target rectangle below is in points, so 800 device pixels fill 400 points at a scale of 2.
    std::vector<uint8_t> buffer(static_cast<size_t>(width * 3 * height));
    if (!copyPacked(fPreviewPicture, width, height, buffer))
        return;
    (void)drawPackedRgb(g, buffer, width, height, fOwner->fDisplayProfileColorSpace,
                        QRectF(0, 0, this->width(), this->height()));
}

void SoftProofCanvas::drawZoomRect(QPainter& g)
{
    if (!fDraggingMagnifier) {
        fZoomRect.borderOpacity = 0;
        fZoomRect.fillOpacity = 0;
        return;
    }
    fZoomRect.borderOpacity = 100;
    fZoomRect.fillOpacity = 20;
    fZoomRect.width = static_cast<double>(fZoomDX);
    fZoomRect.height = static_cast<double>(fZoomDY);
    // The deltas are start minus current position, so half of each leads from the start to the
    // middle of the drag. A start of 200 with a delta of -60 puts the centre at 230.
    fZoomRect.drawCentred(g, static_cast<double>(fStartDragX) - static_cast<double>(fZoomDX) / 2.0,
                          static_cast<double>(fStartDragY) - static_cast<double>(fZoomDY) / 2.0);
}

void SoftProofCanvas::paint(QPainter& g)
{
    SoftProofDialog* owner = fOwner;
    if (!owner || !owner->isVisible())
        return;
    const import::LargeImage* source = owner->PictureToDrawMBS();
    fShiftClick = false;
    const double scale = m_backingScale ? m_backingScale() : devicePixelRatioF();
    // The picture is made in device pixels: 400 points at a scale of 2 become 800.
    const int64_t w = truncated(width() * scale), h = truncated(height() * scale);
    const QRectF pixels(0, 0, static_cast<double>(w), static_cast<double>(h));
    const QColor background = owner->palette().color(owner->backgroundRole());
    if (!source) {
        g.fillRect(pixels, background);
        return;
    }
    // A canvas without area has nothing to resample into.
    if (w <= 0 || h <= 0)
        return;
    if (IsDirty()) {
        if (!rebuild(*source, w, h)) {
            g.fillRect(pixels, Qt::black);
            return;
        }
        m_alert.paintSucceeded();
        owner->UpdateScaleFactor(fScaleFactorX, owner->fSZoomScale);
        // Cleared only after a rebuild that worked. A failed one leaves the canvas dirty, so it
        // fills black and the next paint tries again.
        SetDirty(false);
    }
    convertForDisplay();
    // The conversion runs the window's own routines, and fOwner is null if the window was
    // destroyed meanwhile; drawPicture would then dereference it.
    if (!fOwner)
        return;
    if (fPreviewPicture.isNull())
        g.fillRect(pixels, background);
    else
        drawPicture(g, w, h);
    drawZoomRect(g);
}

void SoftProofCanvas::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    paint(g);
}

void registerSoftProofCanvasKinds(ui::builder::KindRegistry& kinds)
{
    using ui::builder::BuildContext;
    using ui::builder::ControlSpec;
    kinds.add("SoftProofCanvas", [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new SoftProofCanvas(parent);
    });
    kinds.add("MagnifierCanvas", [](QWidget* parent, const ControlSpec&, const BuildContext&) -> QObject* {
        return new MagnifierCanvas(parent);
    });
}

}  // namespace zentyr::proof
