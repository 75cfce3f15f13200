#pragma once
// The proof viewer behind the before/after page: the built-in set of 25 pictures and the
// navigation through it, the working spaces, each picture kept twice (as decoded, and matched
// to the display's current profile), the custom image of the user's, the fit into the canvas,
// the custom frame and the tool state. It draws nothing itself: the canvas (ProofCanvas) asks
// it for the picture of the view shown.
//
// Pictures are read through the application's probes and loaders, in memory only; the overlay
// captions are drawn by WizardProoferOverlay.cpp.
#include "common/store/records/RecordGamma.h"
#include "platform/colordevice/DisplayColorSpace.h"
#include "zentyrcal/wizard/ProofViewerServices.h"
#include "zentyrcal/wizard/WizardPage.h"
#include "zentyrcal/pagekit/ShiftKeyTimer.h"
#include "zentyrcal/pages/CaptionMetrics.h"
#include "zentyrcal/proof/canvas/CanvasGeometry.h"
#include "zentyrcal/proof/import/ImportFrame.h"
#include "zentyrcal/proof/import/JpegImport.h"
#include "zentyrcal/proof/import/PngImport.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <lcms2.h>

class QAbstractButton;

namespace zentyr::store {
class Preferences;
}

namespace zentyr::ui::builder {
class LineShape;
class RectangleShape;
}  // namespace zentyr::ui::builder

namespace zentyr::proof {

class ProofCanvas;
class ProofFullScreenWindow;

// A viewer picture as a framework image (8-bit RGB); null for none.
QImage imageOf(const import::LargeImage* picture);
// A framework image as a viewer picture (its alpha dropped); none when it cannot be made.
import::Picture pictureOf(const QImage& image);

struct LcmsTransformDeleter {
    void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using LcmsTransform = std::unique_ptr<void, LcmsTransformDeleter>;

class WizardProofer : public app::WizardPage, public ViewOwner {
    Q_OBJECT
public:
    using Picture = import::Picture;
    static constexpr int kMatrixCount = 25;
    static const std::array<const char*, kMatrixCount> kMatrixFileNames;
    static constexpr const char* kAdobeRgbFileName = "Adobe RGB (1998).icc";
    static constexpr const char* kLStarFileName = "LStar-RGB.icc";
    static constexpr const char* kLabFileName = "Lab.icc";
    static constexpr int64_t kSingleImageGrid = 999;

    explicit WizardProofer(ProofViewerServices services, QWidget* parent = nullptr);
    ~WizardProofer() override;

    virtual void Event_Open() {}
    virtual void CenterFullscreenOverlayParms(QImage& picture);
    virtual void CenterFullscreenOverlayParmsUncached(QImage& picture);
    // Sizes fMatrixFiles to the 25 files of the proof folder; false when the folder is unknown
    // (nothing else changes) or any file is missing (every entry is checked).
    virtual bool DoBuildMatrixArray();
    // The picture full screen on the page's display (ProofFullScreenWindow), run modally until
    // a key or a press ends it; the menu bar shown again after it. Beeps when there is no
    // calibrated picture to show.
    virtual void DoFullScreen();
    // One navigation step for a click on quadrant 1 to 4; loads nothing.
    virtual void DoGetImageIndex(int64_t quadrant);
    // Finds the working spaces; true when "Adobe RGB (1998).icc" is among them.
    virtual bool DoInitWorkingSpaces();
    // Which-image code 0: the built-in picture of that index (0 outside the set); any other:
    // the file. Releases the slot, reads the file by its kind in memory, makes the conversion
    // transform, matches to the display and fits the canvas. A missing file beeps and keeps
    // the slot; a file of no kind or a failed read beeps and leaves it empty.
    virtual bool DoLoadImage(const store::RecordGamma* gamma, int64_t whichImage, int64_t index, const QString& file);
    // An existing file as the user's image (fUserImageFile takes it first) for the page's own
    // display, whatever gamma is given; no file or a missing one beeps.
    virtual bool DoLoadUserImage(const store::RecordGamma* gamma, const QString& file);
    // The display-matched copy of source into result (replaced).
    virtual void DoMakePictureMBSUsingDisplayProfile(const Picture& source, Picture& result, cmsHPROFILE sourceProfile,
                                                     cmsHPROFILE displayProfile);
    // Perceptual, flags 0, formats from the profiles' colour spaces at one byte a channel. None
    // for a missing profile, or a source that is neither RGB nor gray or a destination that is
    // not RGB: those formats do not fit the 3-byte buffer the transforms run over.
    virtual LcmsTransform DoMakeTransform(cmsHPROFILE source, cmsHPROFILE destination);
    // Matches the picture of the which-image code (0 built-in, 1 user) to the display's
    // profile and makes the display's colour space; always true.
    virtual bool DoMatchPreviewPictureMBS(const store::RecordGamma* gamma, int64_t whichImage);
    // While the built-in set is shown: one navigation step, then the picture for the display.
    virtual void DoMouseClickInQuadrant(const store::RecordGamma* gamma, int64_t quadrant);
    // Loads a file as the user's image for the viewer's own display; fUserImageFile takes it
    // only when the load succeeds.
    virtual bool DoOpenImage(const QString& file);
    // Asks for an image file through the prompt; false on cancel or a failed load.
    virtual bool DoOpenImageFileDialog();
    virtual void DoReloadImage() {}
    // The built-in picture fImageIndex for the display; the page drops the result.
    virtual bool DoSetProofImage(const store::RecordGamma* gamma);
    // Fits the canvas, back at its opened shape, to a picture of that size and the view to the
    // whole picture; for the user's image the standard pointer and the frame, the canvas inset.
    virtual void DoSetupInitialScaling(int64_t width, int64_t height);
    // The user's image file for the display; fUserImageFile stays. The page drops the result.
    virtual bool DoSetUserProofImage(const store::RecordGamma* gamma, const QString& file);
    virtual void DoUnloadPreviews();
    virtual void DoUnloadUserPreviews();
    // The caption's size fitted from 22 points, a point a step within 2 and 512, to the share
    // of the picture's width; kept in the context's font and the field of its set.
    void DoFitTextSizeToImage(QImage& picture, QString& text, double fraction, bool allowGrow);
    void DoFitTextSizeToImageUncached(QImage& picture, QString& text, double fraction, bool allowGrow);
    virtual void DrawFullscreenOverlayText(QImage& picture);
    virtual void DrawFullscreenOverlayTextUncached(QImage& picture);
    // The viewer's own size probes (the JPEG header, the TIFF's first directory); 0 x 0 and
    // false for no file or one that does not read.
    virtual bool GetJPEGInfo(const QString& file, int64_t& width, int64_t& height);
    virtual bool GetTIFFInfo(const QString& file, int64_t& width, int64_t& height);
    // The working space in force: the L* file only for index 1 while it exists.
    virtual QString GetWorkingSpaceProfile() const;
    // Its absolute path; std::runtime_error when there is none.
    virtual QString GetWorkingSpaceProfileAbsolutePath() const;
    virtual bool HasCustomImage() const;
    virtual void HideCustomFrame();
    virtual bool IsCropped() const { return fSZoomScale != 1.0; }
    virtual bool IsCustomImage() const { return fWhichImage == 1; }
    virtual bool isHandTool() const { return fIsHandTool; }
    // The hook to hide working spaces by file name; this viewer hides none.
    virtual bool IsInvisible(const QString&) const { return false; }
    virtual bool IsMagnifierTool() const { return fIsMagnifierTool; }
    virtual bool IsMagnifyLarge() const { return fMagnifyMode == 0; }
    virtual bool IsMagnifySmall() const { return fMagnifyMode == 1; }
    virtual bool IsStandardImage() const { return fWhichImage == 0; }
    // The full-screen window's scaled copy of a view; none without the window.
    virtual const import::LargeImage* PictureToDrawFullscreenCachedMBS(bool calibrated) const;
    // The field of the view: matched (calibrated) or as decoded, of the set fWhichImage
    // chooses (0 built-in, any other the user's); none included.
    virtual const import::LargeImage* PictureToDrawMBS(bool calibrated) const;
    // Magnifier on, hand off, the large magnifier, the Shift poll running; std::runtime_error
    // on a page without the poll (not a before/after page), before anything changes.
    virtual void ResetInitialState();
    // The four frame lines 2 pixels inside the canvas's edges, the canvas inset by 4 on each
    // side, the lines shown.
    virtual void RevealCustomFrame();
    virtual void SetFullscreenOverlayParms(QImage& picture);
    virtual void SetFullscreenOverlayParmsUncached(QImage& picture);
    // Stored as it is, without a range test; the level stays.
    virtual void SetImageIndex(int64_t index) { fImageIndex = index; }
    virtual void SetMagnifyCursor(bool large);
    virtual void ShowMagnifier(bool) {}
    // The hand or the magnifier, by the button's control name (none or another name: the tool
    // stays); the Shift poll runs exactly while the magnifier is the tool.
    virtual void UpdateToolCluster(QAbstractButton* button);

    // The page's view switch; nothing on a bare viewer.
    virtual void DoSwitchButton() {}
    // Whether this is the before/after page (its view switch and captions act).
    virtual bool isBeforeAfterPage() const { return false; }
    // The frame of a user's image: the four lines (top, bottom, left, right) 2 points inside the
    // canvas's edges, the canvas inset by 4 on each side, the lines shown.
    static void frameCanvas(QWidget& canvas, const std::array<ui::builder::LineShape*, 4>& lines);
    store::Preferences* viewerPreferences() const { return m_services.preferences; }
    const std::function<bool(const QString&, display::DisplayId)>& fullScreenInstructionsAlert() const
    {
        return m_services.fullScreenInstructions;
    }
    void beepOnce() const { beep(); }
    // What the canvas reads of the page that shows it.
    virtual bool showsCalibratedView() const { return true; }
    // What the canvases draw for a view: PictureToDrawMBS, the decoded picture where nothing
    // is matched (a display without a profile file), so that the view is never blank.
    const import::LargeImage* pictureShown(bool calibrated) const;
    // A file dropped on the canvas was opened as the user's image.
    virtual void userImageDropped();
    // The display the viewer matches to when it acts on its own (clicks, opened images).
    virtual const store::RecordGamma* viewerGamma() const { return nullptr; }

    // Image loading's step after a load: the conversion transform from fEmbeddedProfile into
    // the working space, unless it is empty, does not open or bears the working space's name.
    void makeConversionTransform();
    // How many display transforms this page has built.
    int64_t displayTransformBuilds() const { return m_displayTransformBuilds; }
    // The view's fields as the canvas's view operations read and write them.
    ViewWindow viewWindow() const override;
    void setViewWindow(const ViewWindow& window) override;

    // How captions are measured; none: by the font's metrics.
    void setCaptionMetrics(std::shared_ptr<const CaptionMetrics> metrics) { m_captionMetrics = std::move(metrics); }
    // The caption's style: "Helvetica", not bold, at that size.
    static QFont captionFont(double size);

    // Worker threads of the transforms; 0: the machine's cores.
    void setTransformWorkers(unsigned workers) { m_transformWorkers = workers; }

    // Shared by every viewer: the built-in set's files, indexes 0 to 24.
    static QStringList fMatrixFiles;

    QString fAdobeRGBProfile;
    ProofCanvas* fCanvas = nullptr;
    std::optional<colordevice::DisplayColorSpace> fDisplayProfileColorSpace;
    QByteArray fEmbeddedProfile;
    QString fFullScreenOverlayText;
    double fFullScreenOverlayTransp = 0.0;
    ProofFullScreenWindow* fFullScreenWindow = nullptr;
    int64_t fImageGrid = 0;
    int64_t fImageIndex = 0;
    double fImageRatio = 0.0;
    bool fIsCoreImage = false;
    bool fIsHandTool = false;
    bool fIsJPEG = false;
    bool fIsMagnifierTool = false;
    bool fIsPNG = false;
    bool fIsTIFF = false;
    std::unique_ptr<import::JpegReader> fJPEGImporter;
    QString fLStarProfile;
    int64_t fMagnifyMode = 0;
    Picture fMatchedPictureMBS;
    int64_t fOverlayLeftOffset = 0;
    int64_t fOverlayLeftOffsetUncached = 0;
    double fOverlayTextSize = 0.0;
    double fOverlayTextSizeUncached = 0.0;
    int64_t fOverlayTopOffset = 0;
    int64_t fOverlayTopOffsetUncached = 0;
    std::unique_ptr<import::PngReader> fPNGReader;
    Picture fPrintPreviewPictureMBS;
    QString fPrintPreviewPictureVMFile;
    int64_t fSavedSH = 0, fSavedSW = 0, fSavedSX = 0, fSavedSY = 0;
    int64_t fSH = 0;
    double fSImageToCanvasBestFitScale = 0.0;
    int64_t fSMaxX = 0, fSMaxY = 0;
    int64_t fSW = 0, fSX = 0, fSY = 0;
    double fSZoomScale = 0.0;
    LcmsTransform fTransformConversion;
    LcmsTransform fTransformNormal;
    bool fTransformNormalDirty = false;
    QString fUserImageFile;
    Picture fUserMatchedPictureMBS;
    Picture fUserPictureMBS;
    int64_t fWhichImage = 0;
    int64_t fWorkingSpaceIndex = 0;
    QStringList fWorkingSpaceProfiles{QString()};
    int64_t fZoomDX = 0;
    int64_t fZoomDY = 0;
    ui::builder::RectangleShape* fZoomRect = nullptr;

protected:
    friend class ProofFullScreenWindow;  // covers the viewer's display
    const ProofViewerServices& services() const { return m_services; }
    // The page's controls the viewer works with; none on a bare viewer.
    virtual ShiftKeyTimer* viewerShiftTimer() const { return nullptr; }
    virtual std::array<ui::builder::LineShape*, 4> viewerFrameLines() const { return {}; }
    // The bounds of the viewer's display; empty when it has none.
    virtual QRect viewerDisplayBounds() const { return {}; }

    // The matching's own steps, each false (or none) when it cannot be done.
    enum class TransformStage { Conversion, Display };
    virtual Picture clonePicture(const import::LargeImage& source);
    virtual bool fillPixelBuffer(const import::LargeImage& picture, std::vector<uint8_t>& buffer);
    // Runs the transform over the 3-byte buffer in place: an RGB input as it is, a gray one
    // over the buffer's first channel; false for formats that do not fit the buffer.
    virtual bool applyTransform(void* transform, TransformStage stage, std::vector<uint8_t>& buffer, int64_t width,
                                int64_t height);

private:
    QString displayProfilePath(const store::RecordGamma* gamma) const;
    const CaptionMetrics& captionMetrics() const;
    void fitCaptionSize(const QImage& picture, const QString& text, double fraction, bool allowGrow,
                        double& size) const;
    void centreCaption(const QImage& picture, double size, int64_t& left, int64_t& top) const;
    void drawCaption(QImage& picture, double size, int64_t left, int64_t top) const;
    void alert(const QString& text) const;
    void beep() const;
    // Step 6 of the load: the probe and the reader of the file's kind into `picture`, the kind
    // flags and readers set; none for a file of no kind.
    std::optional<bool> readByKind(const QString& file, Picture& picture, int64_t& width, int64_t& height);

    ProofViewerServices m_services;
    QByteArray m_displayTransformKey;  // the profile IDs it was built for
    int64_t m_displayTransformBuilds = 0;
    unsigned m_transformWorkers = 0;
    std::shared_ptr<const CaptionMetrics> m_captionMetrics;
};

}  // namespace zentyr::proof
