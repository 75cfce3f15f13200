// The before/after canvas: its model, open sequence and paint, and the drawing through the
// packed RGB buffer. Interaction and the view operations: ProofCanvasInteraction.cpp.
#include "zentyrcal/pages/ProofCanvas.h"

#include "zentyrcal/pagekit/FileTypes.h"
#include "zentyrcal/pages/ProofFullScreenWindow.h"
#include "zentyrcal/pages/WizardProofer.h"
#include "zentyrcal/proof/canvas/BoxScaler.h"
#include "zentyrcal/proof/import/ImportFrame.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace zentyr::proof {
namespace {
using import::LargeImage;

// The owner's display colour space, when it has a usable one.
const QColorSpace* displaySpaceOf(const WizardProofer* owner)
{
    // A null answer makes callers give up the buffer path and draw through the framework instead.
    if (!owner || !owner->fDisplayProfileColorSpace || !owner->fDisplayProfileColorSpace->space.isValid())
        return nullptr;
    return &owner->fDisplayProfileColorSpace->space;
}

// The picture's rows packed into a buffer of its size; false when a row cannot be read.
bool copyRows(const LargeImage& picture, std::vector<uint8_t>& buffer)
{
    // Rows are packed without padding, three bytes per pixel. The buffer must already hold width *
    // 3 * height bytes; the callers size it with bufferFor.
    const size_t stride = static_cast<size_t>(picture.width() * 3);
    for (int64_t y = 0; y < picture.height(); ++y) {
        const std::vector<uint8_t> row = picture.rowRGB(y);
        // Rows copied before the failure stay in the buffer, so a caller that gets false must not
        // draw it.
        if (row.size() != stride)
            return false;
        std::copy(row.begin(), row.end(),
                  buffer.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride));
    }
    return true;
}
}  // namespace

ProofCanvas::ProofCanvas(QWidget* parent, const ui::builder::HelpRouter* help) : ProofCanvas(false, parent, help) {}

ProofCanvas::ProofCanvas(bool fullScreen, QWidget* parent, const ui::builder::HelpRouter* help)
    : HelpCanvas(help, parent), CanvasGeometry(static_cast<QWidget&>(*this)), fIsFullScreen(fullScreen),
      m_keys(systemKeys())
{
    // Drops always arrive: one the canvas cannot take is answered with a beep.
    setAcceptDrops(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

ProofCanvas::~ProofCanvas() = default;

// The owner is kept as a plain pointer and not owned here. Clearing fShiftClick makes the next
// paint with Shift held start from the uncalibrated view.
void ProofCanvas::HookInto(WizardProofer* owner)
{
    fOwner = owner;
    fShiftClick = false;
}

// Changes only which types are accepted; the widget goes on receiving drops, so a refused one can
// still be answered.
void ProofCanvas::EnableDragAndDrop(bool enable)
{
    m_acceptedDropTypes = enable ? app::imageDropTypes() : QString();
    fAcceptingDrops = enable;
}

// Mode 0 calls RedrawMBS, modes 1 and 2 schedule an ordinary Qt repaint, and other values do
// nothing.
void ProofCanvas::Update()
{
    switch (fUpdateMode) {
    case 0: RedrawMBS(); break;
    case 1:
    case 2: update(); break;
    default: break;
    }
}

// Clears the mouse and drag state before anything else, so nothing is left over from an earlier
// opening. Image drops are switched on only for a canvas in the page, with a program mode other
// than 0 and outside the unisync case; otherwise the drop setting is left as it was.
void ProofCanvas::Event_Open()
{
    fMouseInMe = false;
    fDraggingImage = false;
    fDraggingMagnifier = false;
    fDragKind = 0;
    if (!isUnisync() && m_services.programMode && m_services.programMode() != 0 && !fIsFullScreen)
        EnableDragAndDrop(true);
    SaveShape();
    SetAspectRatio();
    fUpdateMode = 0;
    SetDirty(true);
    SetupPreviewPictures();
}

// ---------------------------------------------------------------- pixel size and buffer

ProofCanvas::PixelSize ProofCanvas::pixelSize() const
{
    // The widget's size is in logical units, the buffers are in device pixels. A width of 101 at
    // scale 1.5 is 151.5 and is cut to 151. The m_backingScale hook, when set, replaces the
    // widget's own ratio.
    const double s = m_backingScale ? m_backingScale() : devicePixelRatioF();
    return {truncated(width() * s), truncated(height() * s)};
}

// An explicit m_nativeContext wins; otherwise only the "xcb" platform counts. When false,
// paintEvent passes a null context, which makes the buffer methods decline.
bool ProofCanvas::hasNativeContext() const
{
    return m_nativeContext.value_or(QGuiApplication::platformName() == QLatin1String("xcb"));
}

// Keeps the buffer while the size stays the same, with its old contents, so callers must overwrite
// it completely. A picture of 1920 by 1080 takes 6,220,800 bytes. A width or height of zero or
// less leaves it empty and gives false.
bool ProofCanvas::bufferFor(int64_t width, int64_t height)
{
    if (fBitmapMB.empty() || fBitmapMBWidth != width || fBitmapMBHeight != height) {
        // Frees the old memory before the new is allocated, so two large buffers never exist side
        // by side.
        fBitmapMB = std::vector<uint8_t>();
        if (width > 0 && height > 0)
            fBitmapMB.assign(static_cast<size_t>(width * 3 * height), 0);
        fBitmapMBWidth = width;
        fBitmapMBHeight = height;
    }
    return !fBitmapMB.empty();
}

// The QImage wraps fBitmapMB without copying it, so the buffer must not be resized until drawImage
// has returned. The row length is passed explicitly because the rows are packed, while QImage
// would otherwise expect them aligned to four bytes.
bool ProofCanvas::drawBuffer(QPainter& context, const QRectF& target)
{
    const QColorSpace* space = displaySpaceOf(fOwner);
    if (!space)
        return false;
    // An image over the buffer in the display's space: its values go to the display as they are.
    QImage bitmap(fBitmapMB.data(), static_cast<int>(fBitmapMBWidth), static_cast<int>(fBitmapMBHeight),
                  static_cast<qsizetype>(fBitmapMBWidth * 3), QImage::Format_RGB888);
    bitmap.setColorSpace(*space);
    context.drawImage(target, bitmap);
    m_lastPaint.path = DrawPath::BitmapContext;
    m_lastPaint.target = target;
    return true;
}

// Fills the buffer at the canvas's pixel size and draws it into a target given in logical units.
// On a canvas 800 wide at scale 2 the buffer is 1600 wide, so each buffer pixel meets one screen
// pixel. False means nothing was drawn and the caller has to use another way.
bool ProofCanvas::DrawToScaleUsingBitmapContext(const LargeImage* picture, QPainter* context, int64_t width,
                                                int64_t height)
{
    const PixelSize size = pixelSize();
    if (!picture || !context)
        return false;
    if (!bufferFor(size.width, size.height))
        return false;
    // A picture that already has the right size is copied row by row and skips the scaler.
    if (picture->width() == size.width && picture->height() == size.height) {
        if (!copyRows(*picture, fBitmapMB))
            return false;
    } else {
        const PackedRgb scaled = boxScale(*picture, size.width, size.height);
        // A scaler result of another size, such as an empty one, is refused here; copying a longer
        // one would run past the buffer's end.
        if (scaled.bytes.size() != fBitmapMB.size())
            return false;
        std::copy(scaled.bytes.begin(), scaled.bytes.end(), fBitmapMB.begin());
    }
    return drawBuffer(*context, QRectF(0, 0, static_cast<double>(width), static_cast<double>(height)));
}

// Sizes the buffer to the picture instead of the canvas, so the painter does any stretching to the
// widget.
bool ProofCanvas::DrawUnscaledUsingBitmapContext(const LargeImage* picture, QPainter* context)
{
    if (!picture || !context)
        return false;
    if (!bufferFor(picture->width(), picture->height()))
        return false;
    if (!copyRows(*picture, fBitmapMB))
        return false;
    return drawBuffer(*context, QRectF(0, 0, width(), height()));
}

bool ProofCanvas::DrawUnscaledUsingBitmapContextv2(const QImage* picture, QPainter* context)
{
    if (!picture || picture->isNull() || !context)
        return false;
    if (!bufferFor(picture->width(), picture->height()))
        return false;
    // After the conversion each pixel is three bytes, but QImage pads its rows to four-byte steps:
    // 5 pixels take 15 bytes in a row of 16. Copying row by row leaves the padding out.
    const QImage rgb = picture->convertToFormat(QImage::Format_RGB888);
    const size_t stride = static_cast<size_t>(rgb.width()) * 3;
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(rgb.constScanLine(y), stride, fBitmapMB.begin() + static_cast<std::ptrdiff_t>(y * stride));
    return drawBuffer(*context, QRectF(0, 0, width(), height()));
}

// ---------------------------------------------------------------- paint

import::Picture ProofCanvas::screenTemporary(const LargeImage& source, PixelSize size){
    import::Picture temporary = boxScaledPicture(source, size.width, size.height, m_limits);
// Records the size of the scaled copy in m_lastPaint; when the scaler gives none, the failure is
// posted and the null picture is returned, so callers must test it.
if (temporary) {
    m_lastPaint.temporaryWidth = temporary->width();
    m_lastPaint.temporaryHeight = temporary->height();
} else {
    m_alert.post(this, QString::fromLatin1(kTemporaryFailed), m_services.alert);
}
return temporary;
}  // namespace zentyr::proof

// The source rectangle is in the frame's pixels, the target in the widget's logical units; the
// painter scales between the two.
void ProofCanvas::drawThroughFramework(QPainter& painter, const QImage& frame, const QRectF& source)
{
    const QRectF target(0, 0, width(), height());
    painter.drawImage(target, frame, source);
    m_lastPaint.path = DrawPath::Framework;
    m_lastPaint.target = target;
}

// Draws the full-screen view, using the owner's cached picture when there is one and scaling the
// source when not. The pictures made here go into the caller's temporary and second, which keeps
// them alive until paintEvent frees them.
void ProofCanvas::drawFullScreen(QPainter& painter, const LargeImage& source, bool after, QPainter* native,
                                 import::Picture& temporary, import::Picture& second)
{
    // Dereferenced without a test: paintEvent has already returned when there is no owner.
    WizardProofer& owner = *fOwner;
    const PixelSize size = pixelSize();
    const bool hasSpace = displaySpaceOf(&owner) != nullptr;
    const QRectF pixels(0, 0, static_cast<double>(size.width), static_cast<double>(size.height));
    const LargeImage* cached = owner.PictureToDrawFullscreenCachedMBS(after);
    // Without the window the overlay state cannot be read: drawn as when it is still.
    const bool animating = owner.fFullScreenWindow && owner.fFullScreenWindow->fIsUpdatingOverlay;
    if (!animating) {
        const LargeImage* picture = cached;
        if (!picture) {
            temporary = screenTemporary(source, size);
            picture = temporary.get();
        }
        if (!picture)
            return;
        // The buffer path is tried first; a missing colour space, a null native context or a
        // failed copy leads to the framework.
        if (!(hasSpace && DrawToScaleUsingBitmapContext(picture, native, width(), height())))
            drawThroughFramework(painter, imageOf(picture), pixels);
        return;
    }
    // While the overlay is changing, its text is drawn into the frame first, so both drawing paths
    // show the same text.
    QImage frame;
    bool drawn = false;
    if (cached) {
        frame = imageOf(cached);
        owner.DrawFullscreenOverlayText(frame);
        drawn = hasSpace && DrawUnscaledUsingBitmapContextv2(&frame, native);
    } else {
        temporary = screenTemporary(source, size);
        if (!temporary)
            return;
        frame = imageOf(temporary.get());
        owner.DrawFullscreenOverlayTextUncached(frame);
        if (hasSpace) {
            // The buffer method reads a LargeImage, so the frame with its text is turned back into
            // one. If that gives null, the method returns false and the frame itself is drawn
            // below.
            second = pictureOf(frame);
            m_lastPaint.secondPicture = second != nullptr;
            drawn = DrawToScaleUsingBitmapContext(second.get(), native, width(), height());
        }
    }
    m_lastPaint.overlaid = true;
    if (!drawn)
        drawThroughFramework(painter, frame, QRectF(0, 0, frame.width(), frame.height()));
}

void ProofCanvas::paintEvent(QPaintEvent*)
{
    // Resets the path to Nothing, which the end of this method uses to tell whether anything was
    // drawn.
    m_lastPaint = {};
    WizardProofer* owner = fOwner;
    if (!owner)
        return;
    const PixelSize size = pixelSize();
    // Nothing to draw into, and no size to divide by.
    if (size.width <= 0 || size.height <= 0)
        return;
    QPainter painter(this);
    // The same painter under a second name; null only says that the buffer path may not be used.
    QPainter* native = hasNativeContext() ? &painter : nullptr;
    const bool shift = m_keys && m_keys().shift;
    const bool after = owner->showsCalibratedView();
    const LargeImage* source = nullptr;
    // Each paint with Shift held switches the view: the first asks PictureToDrawMBS for false, the
    // second for true, and so on. A paint without Shift ends the alternation and follows the
    // owner's current view.
    if (shift) {
        fShiftClick = !fShiftClick;
        source = owner->PictureToDrawMBS(!fShiftClick);
    } else {
        fShiftClick = false;
        source = owner->PictureToDrawMBS(after);
    }
    m_lastPaint.source = source;
    // Having no picture is a normal state: the canvas turns grey, and this counts as a successful
    // paint.
    if (!source) {
        painter.fillRect(QRectF(0, 0, width(), height()), QColor(kGrey, kGrey, kGrey));
        m_lastPaint.path = DrawPath::Grey;
        m_lastPaint.target = QRectF(0, 0, width(), height());
        m_alert.paintSucceeded();
        return;
    }
    import::Picture temporary, second;
    if (fIsFullScreen) {
        drawFullScreen(painter, *source, after, native, temporary, second);
    } else {
        temporary = screenTemporary(*source, size);
        if (temporary &&
            !(displaySpaceOf(owner) && DrawToScaleUsingBitmapContext(temporary.get(), native, width(), height())))
            drawThroughFramework(
                painter, imageOf(temporary.get()),
                QRectF(0, 0, static_cast<double>(temporary->width()), static_cast<double>(temporary->height())));
    }
    // When the scaled copy couldn't be made the path is still Nothing, so the alert just posted
    // isn't marked as overcome.
    if (m_lastPaint.path != DrawPath::Nothing)
        m_alert.paintSucceeded();
    import::freePicture(temporary);
    import::freePicture(second);
}

}  // namespace zentyr::proof
