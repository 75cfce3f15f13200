#pragma once
// The before/after picture area: one on the before/after page ("BeforeAfterCanvas"), one in
// the full-screen before/after window ("FullScreenCanvas"). It owns no picture: each paint asks
// its owner for the picture of the view shown (matched while the page shows the calibrated view,
// Shift flipping it paint by paint), box-scales it to the canvas's device pixels and draws it
// packed as RGB, tagged with the display profile's colour space and drawn unconverted, or
// through the framework where there is no such space or no native context. The canvas fits
// itself to the picture's aspect ratio (CanvasGeometry); a click steps through the built-in set
// by quadrant and a dropped image file opens as the user's image.
#include "common/store/records/RecordGamma.h"
#include "common/ui/HelpOnHover.h"
#include "zentyrcal/pagekit/ShiftKeyTimer.h"
#include "zentyrcal/proof/canvas/CanvasGeometry.h"
#include "zentyrcal/proof/canvas/PaintAlert.h"
#include "zentyrcal/proof/canvas/WindowRefreshTimer.h"
#include "zentyrcal/proof/import/ImportFrame.h"

#include <QImage>
#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>
#include <vector>

class QMimeData;
class QPainter;

namespace zentyr::proof {

class WizardProofer;

// What the canvas reaches outside its owner; each one unset does nothing (answers false, 0,
// none).
struct ProofCanvasServices {
    std::function<int()> programMode;           // Utils.AppFlavor
    std::function<bool()> isUnisync;            // Utils.IsUnisync: the owner page's run matches displays
    std::function<void()> beep;                 // App.DoBeep
    std::function<void(const QString&)> alert;  // App.DoAlert(message, false, false, true)
    // The display tracker's objects in its order, and Globals.gGamma.
    std::function<std::vector<const store::RecordGamma*>()> displays;
    std::function<const store::RecordGamma*()> currentGamma;
    std::function<bool(const QWidget* window, uint32_t display)> windowIsOnThisDevice;  // Utils.WindowIsOnThisDevice
    WindowRefreshTimer::SkippedFilesReport skippedFiles;  // the device preview's WarnAllSkippedFiles while it is open
};

class ProofCanvas : public ui::HelpCanvas, public CanvasGeometry {
    Q_OBJECT
public:
    static constexpr int kDropRefreshMs = 400;
    static constexpr int kGrey = 127;

    explicit ProofCanvas(QWidget* parent = nullptr, const ui::builder::HelpRouter* help = nullptr);
    ProofCanvas(bool fullScreen, QWidget* parent = nullptr, const ui::builder::HelpRouter* help = nullptr);
    ~ProofCanvas() override;

    void setServices(ProofCanvasServices services) { m_services = std::move(services); }
    // The Shift key as the paint reads it (the system's unless a test hands in its own).
    void setKeySource(KeySource keys) { m_keys = std::move(keys); }

    // Binding, drops, dirty flag and repaint.
    void HookInto(WizardProofer* owner);
    void EnableDragAndDrop(bool enable);
    // The ";"-list of file types a drop is taken for (empty while drops are off).
    const QString& acceptedDropTypes() const { return m_acceptedDropTypes; }
    void SetDirty(bool dirty) { fPreviewPictureCaptured = !dirty; }
    bool IsDirty() const { return !fPreviewPictureCaptured; }
    void Update();
    void RedrawMBS() {}
    void SetupPreviewPictures() {}
    void DrawIfMagnifier() {}

    // The drawing through a packed RGB buffer; each false when the caller must draw another way.
    bool DrawToScaleUsingBitmapContext(const import::LargeImage* picture, QPainter* context, int64_t width,
                                       int64_t height);
    bool DrawUnscaledUsingBitmapContext(const import::LargeImage* picture, QPainter* context);
    bool DrawUnscaledUsingBitmapContextv2(const QImage* picture, QPainter* context);

    // The view (the owner's window) in the before/after form; refusals beep.
    void ResetWindow();
    void ScaleWindow(int64_t steps);
    void MagnifierZoomWindow();
    void ScaleWindowToRect();

    // The framework's events as the canvas answers them.
    void Event_Open();
    bool Event_MouseDown(int x, int y);
    void Event_MouseUp(int, int) {}
    void Event_MouseEnter();
    void Event_MouseExit();
    void Event_DropObject(const QMimeData& item);
    void SetCursor();
    void SetMagnifierDrag(bool on);

    // The quadrant of (x, y): 1 top left, 2 top right, 3 bottom left, 4 bottom right. The middle
    // lines count as right and top, an x below 0 as right.
    static int64_t quadrantOf(double x, double y, double width, double height);

    // How the last paint went, for the tests and the logs.
    enum class DrawPath { Nothing, Grey, BitmapContext, Framework };
    struct PaintRecord {
        DrawPath path = DrawPath::Nothing;
        const import::LargeImage* source = nullptr;
        int64_t temporaryWidth = 0, temporaryHeight = 0;  // 0: none made
        QRectF target;
        bool overlaid = false;       // an overlay text was written into the frame
        bool secondPicture = false;  // the overlaid frame went through a second kit picture
    };
    const PaintRecord& lastPaint() const { return m_lastPaint; }
    // Device pixels per point; the paint device's unless a test gives its own.
    void setBackingScale(std::function<double()> scale) { m_backingScale = std::move(scale); }
    // Whether paints have a native context; none set: only on X11.
    void setNativeContext(std::optional<bool> available) { m_nativeContext = available; }
    // The limits the temporary pictures are made within.
    void setPictureLimits(const import::ImportLimits& limits) { m_limits = limits; }

    // Properties, in the class's order.
    bool fAcceptingDrops = false;
    std::vector<uint8_t> fBitmapMB;
    int64_t fBitmapMBHeight = 0;
    int64_t fBitmapMBWidth = 0;
    std::unique_ptr<WindowRefreshTimer> fDragAndDropRefreshTimer;
    bool fDraggingImage = false;
    bool fDraggingMagnifier = false;
    int64_t fDragKind = 0;
    bool fIsFullScreen = false;
    bool fMouseInMe = false;
    int64_t fOrigBottom = 0;
    QPointer<WizardProofer> fOwner;
    QImage fPreviewPicture;
    QImage fPreviewPictureBase;
    bool fPreviewPictureCaptured = false;
    double fScaleFactorX = 0.0;
    double fScaleFactorY = 0.0;
    bool fShiftClick = false;
    int64_t fUpdateMode = 0;

    static constexpr char kTemporaryFailed[] =
        "Unexpected error (ZentyrProof) creating a temp screen resolution picture!";

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void shapeFitted() override { SetupPreviewPictures(); }

private:
    struct PixelSize {
        int64_t width = 0, height = 0;
    };
    PixelSize pixelSize() const;
    bool hasNativeContext() const;
    // The shared buffer rule: kept while its size matches, made anew otherwise; false when empty.
    bool bufferFor(int64_t width, int64_t height);
    bool drawBuffer(QPainter& context, const QRectF& target);
    // The screen-resolution temporary, or none after posting the alert.
    import::Picture screenTemporary(const import::LargeImage& source, PixelSize size);
    void drawFullScreen(QPainter& painter, const import::LargeImage& source, bool after, QPainter* native,
                        import::Picture& temporary, import::Picture& second);
    void drawThroughFramework(QPainter& painter, const QImage& frame, const QRectF& source);
    void beep() const;
    bool isUnisync() const;
    const store::RecordGamma* displayShowingCanvas() const;

    ProofCanvasServices m_services;
    KeySource m_keys;
    QString m_acceptedDropTypes;
    PaintRecord m_lastPaint;
    PaintAlert m_alert;
    std::function<double()> m_backingScale;
    std::optional<bool> m_nativeContext;
    import::ImportLimits m_limits;
    QPainter* m_painter = nullptr;  // the paint under way
};

}  // namespace zentyr::proof
