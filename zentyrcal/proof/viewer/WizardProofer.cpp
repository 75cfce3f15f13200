/*
 * Holds the pictures behind the before/after page: one pair, plain and matched, for the built-in
 * set and one for the user's image. Quadrant clicks and opened files both end in DoLoadImage,
 * which decodes the file, replaces that pair's plain picture, runs the matching and resets the
 * scaling. The view window (fSX, fSY, fSW, fSH and their saved copies) is reset on each such load
 * and can be read or set as a whole. The list of built-in files is static, so all pages share it,
 * and DoBuildMatrixArray must fill it before the set can load.
 */
#include "zentyrcal/proof/viewer/WizardProofer.h"

#include "common/ui/builder/Canvas.h"
#include "platform/system/Cursors.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/proof/viewer/ProofCanvas.h"
#include "zentyrcal/proof/viewer/ProofFullScreenWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <stdexcept>

namespace zentyr::proof {
namespace {

using import::LargeImage;

// The file decoded as 8-bit RGB (Qt converts gray, CMYK and palette pixels), with the
// embedded profile Qt read from it; a null image when it does not decode.
QImage decodeRgb(const QString& file, QByteArray& embeddedProfile)
{
    // Cleared first, so a failed decode leaves no profile of an earlier file with the caller.
    embeddedProfile.clear();
    if (!QFileInfo(file).isFile())
        return {};
    QImageReader reader(file);
    // Pixels stay in their stored orientation; a rotation noted in the file's metadata is not
    // applied.
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // The profile must be read before the next line drops the colour space. The returned image is
    // untagged, and the profile travels separately.
    embeddedProfile = image.colorSpace().iccProfile();
    image.setColorSpace(QColorSpace());
    return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace

import::Picture pictureOf(const QImage& image){if (image.isNull()) return {};
base::Result<std::unique_ptr<LargeImage>> made = LargeImage::inMemory(image.width(), image.height(), {});
if (!made || !made.value())
    return {};
made.value()->DrawPictureRGB(image);
return std::move(made).value();
}  // namespace zentyr::proof

QImage imageOf(const import::LargeImage* picture)
{
    if (!picture || picture->width() <= 0 || picture->height() <= 0)
        return {};
    QImage image(static_cast<int>(picture->width()), static_cast<int>(picture->height()), QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        // Rows are copied one by one because QImage pads its scan lines to four bytes: a picture 5
        // wide has 15 bytes of RGB in a 16-byte line. A row must not hold more than three bytes a
        // pixel.
        const std::vector<uint8_t> row = picture->rowRGB(y);
        std::copy(row.begin(), row.end(), image.scanLine(y));
    }
    return image;
}

// The order is fixed by the index arithmetic in DoGetImageIndex: 0 is the overview, 1 to 4 the
// sheets, 5 to 20 their images in sheet order. Clicks do not reach the last four, since the
// highest index is 4 * 4 + 4 = 20.
const std::array<const char*, WizardProofer::kMatrixCount> WizardProofer::kMatrixFileNames{
    "Matrix(All).jpg",
    "SaturatedColors(q1).jpg",
    "Skintones(q2).jpg",
    "Landscapes&Gradients(q3).jpg",
    "Black&White(q4).jpg",
    "Colors(q1i1).jpg",
    "Pottery(q1i2).jpg",
    "NightShot(q1i3).jpg",
    "Fabric(q1i4).jpg",
    "PortraitColor(q2i1).jpg",
    "GirlWithOrchids(q2i2).jpg",
    "Cuba(q2i3).jpg",
    "Reflections(q2i4).jpg",
    "StoneUrn(q3i1).jpg",
    "AdobeChurch(q3i2).jpg",
    "Sunrise(q3i3).jpg",
    "Landscape(q3i4).jpg",
    "B&Wportrait(q4i1).jpg",
    "Infinity(q4i2).jpg",
    "ScooterB&W(q4i3).jpg",
    "B&WTestImage(q4i4).jpg",
    "Yellow.jpg",
    "Purple.jpg",
    "Cyan.jpg",
    "GrayRamp.jpg",
};

// Starts with one empty name, so index 0 exists before the list is built; loading it then fails as
// no file.
QStringList WizardProofer::fMatrixFiles{QString()};

WizardProofer::WizardProofer(ProofViewerServices services, QWidget* parent)
    : WizardPage(parent), m_services(std::move(services))
{
    // A caller may hand in its own key source; the system's is used only when there is none.
    if (!m_services.keys)
        m_services.keys = systemKeys();
}

WizardProofer::~WizardProofer() = default;

// ---------------------------------------------------------------- the built-in set

bool WizardProofer::DoBuildMatrixArray()
{
    // The list is brought to its full length even when the folder is empty and the call returns
    // false.
    while (fMatrixFiles.size() < kMatrixCount)
        fMatrixFiles.append(QString());
    while (fMatrixFiles.size() > kMatrixCount)
        fMatrixFiles.removeLast();
    if (m_services.proofFolder.isEmpty())
        return false;
    const QDir folder(m_services.proofFolder);
    for (int i = 0; i < kMatrixCount; ++i)
        fMatrixFiles[i] = folder.filePath(QString::fromLatin1(kMatrixFileNames[static_cast<size_t>(i)]));
    fImageGrid = 0;
    fImageIndex = 0;
    // One missing file makes the result false, but the list stays filled and the files that exist
    // can still be loaded.
    bool all = true;
    for (const QString& file : std::as_const(fMatrixFiles))
        all = !file.isEmpty() && QFileInfo(file).isFile() && all;
    return all;
}

void WizardProofer::DoGetImageIndex(int64_t quadrant)
{
    // Overview -> sheet q -> image q of that sheet (index 4 * sheet + q) -> overview.
    if (fImageGrid == 0) {
        // Quadrants run from 1 to 4. Clicking 3 on the overview gives index 3, clicking 2 there
        // gives 2 + 4 * 3 = 14 (the q3i2 file), and a third click anywhere returns to 0.
        fImageIndex = quadrant;
        fImageGrid = quadrant;
    } else if (fImageGrid >= 1 && fImageGrid <= 4) {
        fImageIndex = quadrant + 4 * fImageGrid;
        fImageGrid = kSingleImageGrid;
    } else {
        fImageIndex = 0;
        fImageGrid = 0;
    }
}

void WizardProofer::DoMouseClickInQuadrant(const store::RecordGamma* gamma, int64_t quadrant)
{
    if (fWhichImage != 0)
        return;
    // The step is taken before the load and is kept even when the load fails.
    DoGetImageIndex(quadrant);
    DoSetProofImage(gamma);
}

bool WizardProofer::HasCustomImage() const
{
    // The file must still be on disk and both pictures of the user's pair must be loaded.
    return !fUserImageFile.isEmpty() && QFileInfo::exists(fUserImageFile) && fUserPictureMBS && fUserMatchedPictureMBS;
}

// ---------------------------------------------------------------- loading

bool WizardProofer::DoLoadImage(const store::RecordGamma* gamma, int64_t kind, int64_t index, const QString& file)
{
    fTransformConversion.reset();
    const bool builtIn = kind == 0;
    // A built-in index outside the list falls back to the overview.
    if (builtIn && (index < 0 || index >= fMatrixFiles.size()))
        index = 0;
    QByteArray embedded;
    const QImage image = decodeRgb(builtIn ? fMatrixFiles.value(static_cast<qsizetype>(index)) : file, embedded);
    // This return and the next come before anything is unloaded, so an unreadable file leaves the
    // pictures already held in place.
    if (image.isNull())
        return false;
    Picture picture = pictureOf(image);
    if (!picture)
        return false;
    if (builtIn) {
        // Only the pair being replaced is released; the other one stays loaded.
        DoUnloadPreviews();
        fPrintPreviewPictureMBS = std::move(picture);
    } else {
        DoUnloadUserPreviews();
        fUserPictureMBS = std::move(picture);
    }
    // The new profile is in place before the transform is made, and the transform before the
    // matching.
    fEmbeddedProfile = embedded;
    makeConversionTransform();
    // The result reports the matching, not the decoding: false can also mean that the plain
    // picture was replaced but has no match. The canvas and scaling are updated in that case too.
    const bool matched = DoMatchPreviewPictureMBS(gamma, builtIn ? 0 : 1);
    if (fCanvas)
        fCanvas->update();
    DoSetupInitialScaling(image.width(), image.height());
    return matched;
}

bool WizardProofer::DoLoadUserImage(const store::RecordGamma* gamma, const QString& file)
{
    return DoLoadImage(gamma, 1, 0, file);
}

bool WizardProofer::DoSetProofImage(const store::RecordGamma* gamma) { return DoLoadImage(gamma, 0, fImageIndex, {}); }

bool WizardProofer::DoSetUserProofImage(const store::RecordGamma* gamma, const QString& file)
{
    if (!DoLoadUserImage(gamma, file))
        return false;
    // The name is stored only after the load and the matching both succeeded.
    fUserImageFile = file;
    return true;
}

bool WizardProofer::DoOpenImage(const QString& file) { return DoSetUserProofImage(viewerGamma(), file); }

bool WizardProofer::DoOpenImageFileDialog()
{
    const QString file = m_services.promptImageFile ? m_services.promptImageFile() : QString();
    // A missing prompt and an empty choice both end here as false.
    return !file.isEmpty() && DoOpenImage(file);
}

void WizardProofer::DoUnloadPreviews()
{
    app::App::FreePictureMBS(fPrintPreviewPictureMBS);
    app::App::FreePictureMBS(fMatchedPictureMBS);
}

void WizardProofer::DoUnloadUserPreviews()
{
    app::App::FreePictureMBS(fUserPictureMBS);
    app::App::FreePictureMBS(fUserMatchedPictureMBS);
}

bool WizardProofer::GetJPEGInfo(const QString&, int64_t& width, int64_t& height)
{
    width = height = 0;
    return false;
}

bool WizardProofer::GetTIFFInfo(const QString&, int64_t& width, int64_t& height)
{
    width = height = 0;
    return false;
}

// ---------------------------------------------------------------- scaling, frame and tools

void WizardProofer::DoSetupInitialScaling(int64_t width, int64_t height)
{
    // The frame is placed from the canvas geometry, so it is hidden while that changes and
    // revealed again at the end for a custom image.
    HideCustomFrame();
    // A height of zero gives ratio 0.0 instead of a division by zero, and the canvas is then left
    // alone.
    fImageRatio = height > 0 ? static_cast<double>(width) / static_cast<double>(height) : 0.0;
    fSZoomScale = 1.0;
    fSX = fSY = 0;
    fSW = width;
    fSH = height;
    if (fCanvas && width > 0 && height > 0) {
        fCanvas->hide();
        // The saved shape is restored first, so the fit does not start from the one made for the
        // previous picture.
        fCanvas->RestoreShape();
        fCanvas->BestFitToShape(fImageRatio);
        const double canvasRatio = fCanvas->fRatio;
        // The source window is widened to the canvas's ratio along one side. For a 3000 x 2000
        // picture, a canvas of 800 x 500 (1.6) gives 3200 x 2000 and scale 2000 / 500 = 4; one of
        // 600 x 600 (1.0) gives 3000 x 3000 and scale 5.
        if (canvasRatio >= fImageRatio) {
            fSH = height;
            fSW = truncated(canvasRatio * static_cast<double>(height));
            fSImageToCanvasBestFitScale = static_cast<double>(fSH) / fCanvas->height();
        } else {
            fSW = width;
            fSH = truncated(static_cast<double>(width) / canvasRatio);
            fSImageToCanvasBestFitScale = static_cast<double>(fSW) / fCanvas->width();
        }
        fCanvas->show();
    }
    // The limits are the picture's own size, even where the window above is larger.
    fSMaxX = width;
    fSMaxY = height;
    fSavedSX = fSX;
    fSavedSY = fSY;
    fSavedSW = fSW;
    fSavedSH = fSH;
    if (IsCustomImage())
        RevealCustomFrame();
}

void WizardProofer::RevealCustomFrame()
{
    const std::array<ui::builder::LineShape*, 4> lines = viewerFrameLines();
    // The first line stands for all four: a page supplies the whole set or none.
    if (!fCanvas || !lines[0])
        return;
    const QRect c = fCanvas->geometry();
    // QRect's right and bottom are the last pixel inside, so a 400 x 300 canvas at (0, 0) gets
    // lines from 2 to 397 across and 2 to 297 down.
    const int left = c.left() + 2, right = c.right() - 2, top = c.top() + 2, bottom = c.bottom() - 2;
    const QLine ends[4] = {
        {left, top, right, top}, {left, bottom, right, bottom}, {left, top, left, bottom}, {right, top, right, bottom}};
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i]->setEnds(ends[i], lines[i]->thickness());
        lines[i]->show();
        // Raised so that the canvas does not cover the lines.
        lines[i]->raise();
    }
}

void WizardProofer::HideCustomFrame()
{
    for (ui::builder::LineShape* line : viewerFrameLines())
        if (line)
            line->hide();
}

void WizardProofer::SetMagnifyCursor(bool) {}

void WizardProofer::UpdateToolCluster(QAbstractButton* button)
{
    ShiftKeyTimer* timer = viewerShiftTimer();
    // The timer stops for any button, and for none, and runs again only if the magnifier is the
    // tool at the end. A button with another name leaves the tool unchanged.
    if (timer)
        timer->stop();
    if (!button)
        return;
    if (button->objectName() == QLatin1String("HandButton")) {
        fIsHandTool = true;
        fIsMagnifierTool = false;
        if (fCanvas)
            system::setCursor(*fCanvas, system::CursorShape::OpenHand);
    } else if (button->objectName() == QLatin1String("MagnifierButton")) {
        fIsHandTool = false;
        fIsMagnifierTool = true;
        if (fCanvas)
            system::setCursor(*fCanvas, system::CursorShape::MagnifyLarger);
    }
    if (timer && fIsMagnifierTool)
        timer->start();
}

void WizardProofer::ResetInitialState()
{
    ShiftKeyTimer* timer = viewerShiftTimer();
    // Tested before any state changes, so the exception leaves the page as it was.
    if (!timer)
        throw std::runtime_error("ResetInitialState: the page is not a before/after page");
    timer->start();
    fIsMagnifierTool = true;
    fIsHandTool = false;
    fMagnifyMode = 0;
    if (fCanvas) {
        fCanvas->SetDirty(true);
        fCanvas->update();
    }
}

// ---------------------------------------------------------------- full screen

void WizardProofer::DoFullScreen()
{
    const QRect bounds = viewerDisplayBounds();
    if (bounds.isEmpty()) {
        QApplication::beep();
        return;
    }
    ProofFullScreenWindow window(*this);
    // The pointer refers to a local window, so it is valid only while runOn blocks and is cleared
    // before the window is destroyed.
    fFullScreenWindow = &window;
    window.runOn(bounds);
    fFullScreenWindow = nullptr;
}

// The overlay texts of the full-screen view come with that view's captions.
void WizardProofer::CenterFullscreenOverlayParms(QImage&) {}
void WizardProofer::CenterFullscreenOverlayParmsUncached(QImage&) {}
void WizardProofer::DrawFullscreenOverlayText(QImage&) {}
void WizardProofer::DrawFullscreenOverlayTextUncached(QImage&) {}
void WizardProofer::SetFullscreenOverlayParms(QImage&) {}
void WizardProofer::SetFullscreenOverlayParmsUncached(QImage&) {}

ViewWindow WizardProofer::viewWindow() const
{
    // Filled by position: the order here must follow the fields of ViewWindow.
    return {fSX,      fSY,      fSW,      fSH,      fSMaxX,      fSMaxY, fSZoomScale, fSImageToCanvasBestFitScale,
            fSavedSX, fSavedSY, fSavedSW, fSavedSH, fMagnifyMode};
}

void WizardProofer::setViewWindow(const ViewWindow& window)
{
    // Stores the values unchecked and does not repaint; a caller that wants to see the change must
    // update the canvas.
    fSX = window.fSX;
    fSY = window.fSY;
    fSW = window.fSW;
    fSH = window.fSH;
    fSMaxX = window.fSMaxX;
    fSMaxY = window.fSMaxY;
    fSZoomScale = window.fSZoomScale;
    fSImageToCanvasBestFitScale = window.fSImageToCanvasBestFitScale;
    fSavedSX = window.fSavedSX;
    fSavedSY = window.fSavedSY;
    fSavedSW = window.fSavedSW;
    fSavedSH = window.fSavedSH;
    fMagnifyMode = window.fMagnifyMode;
}

void WizardProofer::userImageDropped()
{
    if (fCanvas)
        fCanvas->update();
}

}  // namespace zentyr::proof
