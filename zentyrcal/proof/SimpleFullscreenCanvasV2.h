#pragma once
// The full-screen soft proof's picture (kind "SimpleFullscreenCanvasV2"). Bound to a device
// preview, it takes that window's source rectangle, picture, profiles and starting view; at its
// first paint it box-scales the rectangle once to its device pixels and converts two copies
// through the window's routines: the unproofed view (display profile only) and the soft-proof
// view. Every later paint only draws the view of fOperation, packed RGB in the display's space.
// It owns no image: the window's picture is referred to, never closed.
#include "common/ui/builder/Canvas.h"
#include "common/ui/builder/Events.h"
#include "zentyrcal/proof/ColourHandles.h"
#include "zentyrcal/proof/canvas/CanvasGeometry.h"
#include "zentyrcal/proof/canvas/PaintAlert.h"
#include "zentyrcal/proof/import/ImportFrame.h"
#include "zentyrcal/proof/import/LargeImage.h"

#include <QByteArray>
#include <QColorSpace>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

class QPainter;

namespace zentyr::ui::builder {
class KindRegistry;
}

namespace zentyr::proof {

class ProofFullScreenWindowV2;
class SoftProofDialog;

// What the canvas reaches outside; an unset alert goes through the bound window's alert.
struct FullscreenCanvasServices {
    std::function<void(const QString&)> alert;  // App.DoAlert(message, false, false, true)
};

class SimpleFullscreenCanvasV2 : public ui::builder::Canvas, public CanvasGeometry, public ui::builder::HandlesFirst {
    Q_OBJECT
public:
    static constexpr char kClipFailed[] =
        "Unexpected error getting a clip reference PictureMBS from the full resolution PictureMBS!";
    static constexpr char kScreenFailed[] = "Unexpected error creating a temp screen resolution PictureMBS!";
    static constexpr char kDownscaleFailed[] =
        "Unexpected error downscaling from a large picture to screen resolution!";
    static constexpr char kCopyFailed[] =
        "Unexpected error copying full screen pictures from a box-downscaled PictureMBS!";
    static constexpr int64_t kUnproofedView = 1;
    static constexpr int64_t kSoftProofView = 2;

    explicit SimpleFullscreenCanvasV2(QWidget* parent = nullptr);
    // The flag is ignored.
    explicit SimpleFullscreenCanvasV2(bool flag, QWidget* parent = nullptr);
    ~SimpleFullscreenCanvasV2() override;

    // Open, Close, Paint and MouseDown.
    static bool IsEventImplemented(const QString& eventName);

    void setServices(FullscreenCanvasServices services) { m_services = std::move(services); }
    // Device pixels per point; the paint device's unless a test gives its own.
    void setBackingScale(std::function<double()> scale) { m_backingScale = std::move(scale); }
    // The limits the screen-resolution picture is made within.
    void setPictureLimits(const import::ImportLimits& limits) { m_limits = limits; }
    // Builds of the two views tried so far, and the size the views were built at.
    int64_t buildCount() const { return m_builds; }
    QSize builtSize() const { return m_builtSize; }
    // The bytes of the packed buffer the last draw made.
    int64_t drawBufferBytes() const { return m_drawBufferBytes; }
    // Device pixels: width and height in points times the backing scale, truncated.
    QSize pixelSize() const;

    // Events.
    void Event_Close();
    bool Event_MouseDown(int64_t x, int64_t y);
    void Event_Open();
    void Event_Paint(QPainter* g, const QList<QRect>& areas);
    void handleFirst(ui::builder::Event event) override;

    // Operations (the shape operations are the geometry's).
    static void FreePictureMBS(import::Picture& picture);
    void Hookinto(ProofFullScreenWindowV2* window);
    // Binds the canvas to the device preview; its full-resolution picture, none for none.
    import::LargeImage* HookIntoSoftProof(SoftProofDialog* window);
    QString LabelForDisplay() const;
    void ToggleDisplayMode();

    // Properties, in the class's order (the saved shape and the ratio are the geometry's).
    bool fApplyCalibration = false;
    QImage fCachedCalibratedPicture;  // the soft-proof view; null: none
    QImage fCachedCalibratedPicture2;
    QImage fCachedUncalibratedPicture;  // the unproofed view; null: none
    bool fCanRefresh = false;
    ProfileRef fDisplayProfile;
    QColorSpace fDisplayProfileColorSpace;  // invalid: none
    QByteArray fEmbeddedProfile;
    bool fHasBothPictures = false;
    bool fIsCached = false;
    bool fIsDODadedAror = false;
    bool fIsJPEG = false;
    bool fIsTIFF = false;
    int64_t fOperation = 0;
    int64_t fOrigBottom = 0;
    QPointer<ProofFullScreenWindowV2> fOwner;
    import::LargeImage* fPictureToDrawMBS = nullptr;  // the device preview's; never closed here
    int64_t fSH = 0;
    QPointer<SoftProofDialog> fSoftProofOwner;
    int64_t fSW = 0;
    int64_t fSX = 0;
    int64_t fSY = 0;
    TransformRef fTransformRGBWorkingSpaceToDisplay;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The two views from the source rectangle at width x height device pixels; false after a
    // failure (its alert posted).
    bool buildViews(int64_t width, int64_t height);
    void convertViews();
    void drawView(QPainter& g, int64_t width, int64_t height);
    void fail(const char* message);
    void showAlert(const QString& message);

    FullscreenCanvasServices m_services;
    std::function<double()> m_backingScale;
    import::ImportLimits m_limits;
    PaintAlert m_alert;
    int64_t m_builds = 0;
    int64_t m_drawBufferBytes = 0;
    QSize m_builtSize;
};

// Adds "SimpleFullscreenCanvasV2".
void registerFullscreenCanvasKind(ui::builder::KindRegistry& kinds);

}  // namespace zentyr::proof
