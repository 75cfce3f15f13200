#pragma once
// The proof viewer behind the before/after page: the built-in set of 25 pictures, the working
// space, each picture kept twice (as decoded, and matched from the working space to the
// display's current profile), the custom image of the user's, the fit into the canvas, the
// custom frame and the tool state. It draws nothing itself: the canvas (ProofCanvas) asks it
// for the picture of the view shown.
//
// Every picture is taken as working-space RGB for now; the conversion from an embedded
// profile, quadrant navigation, overlay texts and the full-screen views come later.
#include "common/store/records/RecordGamma.h"
#include "zentyrcal/app/WizardPage.h"
#include "zentyrcal/proof/import/ImportFrame.h"
#include "zentyrcal/proof/viewer/ShiftKeyTimer.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QAbstractButton;

namespace zentyr::ui::builder {
class LineShape;
}

namespace zentyr::proof {

class ProofCanvas;
class ProofFullScreenWindow;

// A viewer picture as a framework image (8-bit RGB); null for none.
QImage imageOf(const import::LargeImage* picture);

// What the viewer reaches outside itself.
struct ProofViewerServices {
    QString proofFolder;          // App.fProofFolder ("Data/Proof" beside the program); empty: none
    QString workingSpacesFolder;  // "Support/Resources/Defs" beside the program; empty: none
    // The application's image-file prompt (App.DoPromptGetImageFile): the chosen file, or empty.
    std::function<QString()> promptImageFile;
    // The path of a display's current profile; empty when it has none.
    std::function<QString(const store::RecordGamma&)> displayProfile;
    KeySource keys;  // none: the system's
};

class WizardProofer : public app::WizardPage {
    Q_OBJECT
public:
    using Picture = import::Picture;
    static constexpr int kMatrixCount = 25;
    static const std::array<const char*, kMatrixCount> kMatrixFileNames;
    static constexpr const char* kAdobeRgbFileName = "Adobe RGB (1998).icc";

    explicit WizardProofer(ProofViewerServices services, QWidget* parent = nullptr);
    ~WizardProofer() override;

    // The built-in set: fMatrixFiles names the 25 files of the proof folder; false when the
    // folder is unknown or a file is missing (every entry is checked).
    bool DoBuildMatrixArray();
    // True when the working space "Adobe RGB (1998).icc" is in the working-spaces folder.
    bool DoInitWorkingSpaces();
    QString GetWorkingSpaceProfileAbsolutePath() const { return fAdobeRGBProfile; }

    void SetImageIndex(int64_t index) { fImageIndex = index; }
    bool IsStandardImage() const { return fWhichImage == 0; }
    bool IsCustomImage() const { return fWhichImage == 1; }
    bool HasCustomImage() const;
    bool isHandTool() const { return fIsHandTool; }
    bool IsMagnifierTool() const { return fIsMagnifierTool; }
    bool IsMagnifyLarge() const { return fMagnifyMode == 0; }
    bool IsMagnifySmall() const { return fMagnifyMode == 1; }
    bool IsCropped() const { return fSZoomScale != 1.0; }

    // The built-in picture fImageIndex (0 outside the set) for the display, decoded and matched.
    bool DoSetProofImage(const store::RecordGamma* gamma);
    // The user's image file for the display; the pictures held stay when it does not decode.
    bool DoSetUserProofImage(const store::RecordGamma* gamma, const QString& file);
    // Opens a file as the user's image, for the viewer's own display.
    bool DoOpenImage(const QString& file);
    // Asks for an image file through the prompt; false on cancel or a file that does not decode.
    bool DoOpenImageFileDialog();

    // Fits a picture of that size into the canvas; the frame shows again for the user's image.
    void DoSetupInitialScaling(int64_t width, int64_t height);
    // The four frame lines 2 pixels inside the canvas's edges, shown.
    void RevealCustomFrame();
    void HideCustomFrame();
    // The hand or the magnifier, by the button's name; the Shift poll runs only with the magnifier.
    void UpdateToolCluster(QAbstractButton* button);
    void ResetInitialState();
    void DoUnloadPreviews();
    void DoUnloadUserPreviews();

    // The picture of the set fWhichImage chooses: matched for the calibrated view, else as
    // decoded; the decoded one when no matched picture could be made.
    const import::LargeImage* PictureToDrawMBS(bool calibrated) const;

    // The current picture full screen on the viewer's display, until a key or a press closes
    // it; the space bar switches the view (DoSwitchButton). Beeps when there is no display.
    void DoFullScreen();
    // The page's view switch; nothing on a bare viewer.
    virtual void DoSwitchButton() {}

    // What the canvas reads of the page that shows it.
    virtual bool showsCalibratedView() const { return true; }
    // A file dropped on the canvas was opened as the user's image.
    virtual void userImageDropped();

    // Shared by every viewer: the built-in set's files, indexes 0 to 24.
    static QStringList fMatrixFiles;

    QString fAdobeRGBProfile;
    ProofCanvas* fCanvas = nullptr;
    QString fEmbeddedProfile;
    ProofFullScreenWindow* fFullScreenWindow = nullptr;
    int64_t fImageGrid = 0;
    int64_t fImageIndex = 0;
    double fImageRatio = 0.0;
    bool fIsHandTool = false;
    bool fIsMagnifierTool = false;
    int64_t fMagnifyMode = 0;
    Picture fMatchedPictureMBS;
    Picture fPrintPreviewPictureMBS;
    QString fPrintPreviewPictureVMFile;
    int64_t fSH = 0, fSW = 0, fSX = 0, fSY = 0;
    int64_t fSavedSH = 0, fSavedSW = 0, fSavedSX = 0, fSavedSY = 0;
    double fSImageToCanvasBestFitScale = 0.0;
    int64_t fSMaxX = 0, fSMaxY = 0;
    double fSZoomScale = 0.0;
    bool fTransformNormalDirty = false;
    QString fUserImageFile;
    Picture fUserMatchedPictureMBS;
    Picture fUserPictureMBS;
    int64_t fWhichImage = 0;
    int64_t fWorkingSpaceIndex = 0;

protected:
    const ProofViewerServices& services() const { return m_services; }
    // The page's controls the viewer works with; none on a bare viewer.
    virtual ShiftKeyTimer* viewerShiftTimer() const { return nullptr; }
    virtual std::array<ui::builder::LineShape*, 4> viewerFrameLines() const { return {}; }
    // The display the viewer matches the user's image to when it opens one itself.
    virtual const store::RecordGamma* viewerGamma() const { return nullptr; }
    // The bounds of the viewer's display; empty when it has none.
    virtual QRect viewerDisplayBounds() const { return {}; }

private:
    // Decodes the file and matches it to the display: false, holding nothing new, when it
    // does not decode.
    bool loadPictures(const QString& file, const store::RecordGamma* gamma, Picture& decoded, Picture& matched);

    ProofViewerServices m_services;
};

}  // namespace zentyr::proof
