#pragma once
// The device preview's picture area (kind "SoftProofCanvas"). It owns no image: each paint
// reads its window's full picture, source rectangle, profiles and check boxes. The source
// rectangle is box-scaled straight to the canvas's device pixels and kept until the view
// changes (the dirty flag); the window's routines convert it for the display on every paint,
// and it is drawn packed as RGB in the display's colour space. The hand tool pans the view, the
// magnifier tool zooms by steps or to a dragged rectangle; drops go to the window.
#include "common/colour/HSLColor.h"
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/Events.h"
#include "zentyrcal/proof/MagnifierCanvas.h"
#include "zentyrcal/proof/canvas/CanvasGeometry.h"
#include "zentyrcal/proof/canvas/PaintAlert.h"
#include "zentyrcal/proof/import/LargeImage.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QDropEvent;
class QMimeData;
class QPainter;

namespace zentyr::ui::builder {
class KindRegistry;
}

namespace zentyr::proof {

class SoftProofDialog;

// The folders and the five image types, the kinds the preview's canvas and list take as drops.
QString previewDropKinds();
// Accepts a drag, or a drop, that holds a folder or file of those kinds (ignores it otherwise).
bool answerDrop(const QString& kinds, QDropEvent& event);

// The framework's vector rectangle: drawn centred on a point, opacities in percent.
struct RectangleFigure {
    double width = 0, height = 0;
    QColor border, fill;
    double borderWidth = 0;
    double borderOpacity = 0, fillOpacity = 0;
    // Fill, then the border inside the rectangle's edge.
    void drawCentred(QPainter& g, double x, double y) const;
};

// What the canvas reaches outside its window; unset does nothing.
struct SoftProofCanvasServices {
    std::function<void(const QString&)> alert;  // App.DoAlert(message, false, false, true)
};

class SoftProofCanvas : public ui::builder::Canvas, public CanvasGeometry, public ui::builder::HandlesFirst {
    Q_OBJECT
public:
    static constexpr char kClipFailed[] = "Unexpected error (SoftProof) clipping into a large Picture!";
    static constexpr char kScreenFailed[] = "Unexpected error (SoftProof) creating a temp screen resolution picture!";
    static constexpr char kCopyFailed[] = "Unexpected error (SoftProof) copying from a downscaled picture!";
    static constexpr int64_t kClickExtent = 4;  // a zoom rectangle this small either way is a click

    explicit SoftProofCanvas(QWidget* parent = nullptr);
    ~SoftProofCanvas() override;

    void setServices(SoftProofCanvasServices services) { m_services = std::move(services); }
    // Device pixels per point; the paint device's unless a test gives its own.
    void setBackingScale(std::function<double()> scale) { m_backingScale = std::move(scale); }
    // The limits the screen-resolution picture is made within.
    void setPictureLimits(const import::ImportLimits& limits) { m_limits = limits; }
    // Resamples made so far (each one a rebuild of the cached picture).
    int64_t resampleCount() const { return m_resamples; }

    // Model.
    void Event_Open();
    void Event_Close();
    void handleFirst(ui::builder::Event event) override;
    void HookInto(SoftProofDialog* owner);
    bool IsDirty() const { return !fPreviewPictureCaptured; }
    void SetDirty(bool dirty) { fPreviewPictureCaptured = !dirty; }
    virtual bool HasCursor() { return fMouseInMe; }
    QImage* GetContentPicture() { return fPreviewPicture.isNull() ? nullptr : &fPreviewPicture; }
    QImage* PictureToDraw() { return GetContentPicture(); }
    void SetupPreviewPictures();
    void ShowCanvasInfo(bool) {}

    // The view in the soft-proof form: a change marks the canvas dirty and repaints it.
    virtual void ResetWindow();
    void ScaleWindow(int64_t steps);
    void MagnifierZoomWindow();
    void ScaleWindowToRect();
    void ScaleWindowToPreset(int64_t preset);
    void MoveWindow(int64_t dx, int64_t dy, bool fast);

    // Interaction.
    bool IsMovingGrid() const { return fDragKind == 0; }
    virtual void SetDragOverall();
    void SetHandCursor();
    void SetMagnifierDrag(bool on);
    virtual void SetMagnifyCursor(bool larger);
    bool Event_MouseDown(int64_t x, int64_t y);
    void Event_MouseDrag(int64_t x, int64_t y);
    void Event_MouseUp(int64_t x, int64_t y);
    void Event_MouseEnter();
    void Event_MouseExit();
    void Event_MouseMove(int64_t, int64_t) {}
    void Event_DropObject(const QMimeData& item);
    const QString& acceptedDropKinds() const { return m_dropKinds; }

    // Properties, in the class's order (the saved shape, ratio, drag start and the invalid
    // magnifier drag are the geometry's).
    bool fDraggingImage = false;
    bool fDraggingMagnifier = false;
    int64_t fDragKind = 0;
    QString fHSLColorTextValue;
    QString fLabColorTextValue;
    bool fMouseInMe = false;
    double fMyAspectRatio = 0;
    QPointer<SoftProofDialog> fOwner;
    QString fPositionTextValue;
    QImage fPreviewPicture;      // null: none
    QImage fPreviewPictureBase;  // null: none
    bool fPreviewPictureCaptured = false;
    QString fRGBColorTextValue;
    int64_t fSavedSH = 0;
    int64_t fSavedSW = 0;
    int64_t fSavedSX = 0;
    int64_t fSavedSY = 0;
    double fScaleFactorX = 0;
    double fScaleFactorY = 0;
    bool fShiftClick = false;
    std::unique_ptr<colour::HSLColor> fTempHSLColor;
    std::unique_ptr<colour::LabColor2> fTempLabColor;
    bool fTempSwitchToHand = false;
    int64_t fXPos = 0;
    int64_t fYPos = 0;
    int64_t fZoomDX = 0;
    int64_t fZoomDY = 0;
    RectangleFigure fZoomRect;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void paint(QPainter& g);
    // The rebuild of the cached resample; false after its alert.
    bool rebuild(const import::LargeImage& source, int64_t width, int64_t height);
    void convertForDisplay();
    void drawPicture(QPainter& g, int64_t width, int64_t height);
    void drawZoomRect(QPainter& g);
    void viewChanged(ViewChange change);
    void fail(const char* message);

    SoftProofCanvasServices m_services;
    std::function<double()> m_backingScale;
    import::ImportLimits m_limits;
    PaintAlert m_alert;
    QString m_dropKinds;
    bool m_pressHeld = false;  // the press's drag and up events come to the canvas
    bool m_rebuildFailed = false;
    int64_t m_resamples = 0;
};

// Adds "SoftProofCanvas" and "MagnifierCanvas".
void registerSoftProofCanvasKinds(ui::builder::KindRegistry& kinds);

}  // namespace zentyr::proof
