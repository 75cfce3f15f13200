#pragma once
// The view geometry the image canvases share. Two rectangles: the shape (the canvas control's
// own rectangle in its window, fitted to the shown image's aspect ratio inside the layout
// rectangle it was given) and the window (the part of the image shown, in image pixels, held
// by the canvas's owner). Zooms shrink or grow the window about its centre, a magnifier
// selection becomes the window, key steps pan it, a reset returns it to the best fit.
//
// The soft-proof form is the fuller one: Double steps, a size test and a limit of 64 canvas
// points per image pixel, refusals in silence. The before/after form steps in whole pixels,
// tests only that the window stays on the image and keeps some width and height, and wants a
// beep for a refusal.
//
// Numbers: trunc toward zero, nearest with halves away from zero, integer divisions in Double.
#include <cstdint>

class QWidget;

namespace zentyr::proof {

// The owner's fields the window operations read and write (the same names on every owner).
struct ViewWindow {
    int64_t fSX = 0, fSY = 0, fSW = 0, fSH = 0;
    int64_t fSMaxX = 0, fSMaxY = 0;
    double fSZoomScale = 0.0;
    double fSImageToCanvasBestFitScale = 0.0;
    int64_t fSavedSX = 0, fSavedSY = 0, fSavedSW = 0, fSavedSH = 0;
    int64_t fMagnifyMode = 0;  // 0 magnify larger (zoom in), 1 smaller

    bool operator==(const ViewWindow&) const = default;
};

class ViewOwner {
public:
    virtual ~ViewOwner() = default;
    virtual ViewWindow viewWindow() const = 0;
    virtual void setViewWindow(const ViewWindow& window) = 0;
};

// What an operation did: the canvas marks itself dirty and repaints after a change, and beeps
// after a refusal.
enum class ViewChange { Changed, Unchanged, Refused };

enum class ViewForm { SoftProof, BeforeAfter };

// Conversions that stay defined for any Double (an infinite factor, a NaN from 0 / 0).
int64_t truncated(double value);
int64_t nearest(double value);

class CanvasGeometry {
public:
    static constexpr double kMaxCanvasPointsPerPixel = 64.0;
    static constexpr double kEdgeMargin = 3.0;
    static constexpr int64_t kScaleStep = 10;

    explicit CanvasGeometry(QWidget& control) : m_control(control) {}
    virtual ~CanvasGeometry() = default;

    int64_t fOrigHeight = 0;
    int64_t fOrigLeft = 0;
    int64_t fOrigTop = 0;
    int64_t fOrigWidth = 0;
    double fRatio = 0.0;
    int64_t fStartDragX = 0;
    int64_t fStartDragY = 0;
    bool fInvalidMagnifierDrag = false;

    void SaveShape();
    void RestoreShape();
    void SetAspectRatio();
    // Shrinks the control inside its rectangle to an image of ratio width / height, centred.
    void BestFitToShape(double ratio);
    // A magnifier drag's extent (start minus pointer) corrected in place.
    void ConstrainShape(int64_t& dx, int64_t& dy);
    // The canvas points per image pixel a window of that width would give.
    double UpcomingScaleFactor(int64_t width, int64_t height) const;

    static ViewChange resetWindow(ViewOwner& owner);
    ViewChange scaleWindow(ViewForm form, ViewOwner& owner, int64_t steps) const;
    ViewChange magnifierZoomWindow(ViewForm form, ViewOwner& owner) const;
    // zoomDX, zoomDY: the selection's extent (normally 0 or negative).
    ViewChange scaleWindowToRect(ViewForm form, ViewOwner& owner, int64_t zoomDX, int64_t zoomDY) const;
    static ViewChange scaleWindowToPreset(ViewOwner& owner, int64_t preset);
    // scaleFactorX: canvas device pixels per image pixel, for both axes.
    static ViewChange moveWindow(ViewOwner& owner, int64_t dx, int64_t dy, bool fast, double scaleFactorX);

protected:
    // After a fit; the before/after canvas sets up its preview pictures here.
    virtual void shapeFitted() {}

private:
    double controlWidth() const;
    double controlHeight() const;
    QWidget& m_control;
};

}  // namespace zentyr::proof
