/*
 * Loads the proof viewer's pictures, steps through the built-in set and keeps the view, frame and
 * tool state that the canvas works from. A click or an opened file ends in DoLoadImage, which
 * empties one picture slot, decodes into it through readByKind, builds the conversion transform,
 * matches the picture to the display and fits the canvas. The built-in and the user's pictures
 * have separate slots, and fWhichImage tells which set is shown. The view fields are exchanged as
 * one ViewWindow, and the full-screen window borrows the viewer while it runs modally.
 */
#include "zentyrcal/pages/WizardProofer.h"

#include "common/texts/DallowStrings.h"
#include "common/ui/builder/Canvas.h"
#include "platform/system/Cursors.h"
#include "zentyrcal/pagekit/FileTypes.h"
#include "zentyrcal/wizard/ImageReading.h"
#include "zentyrcal/pages/ProofCanvas.h"
#include "zentyrcal/pages/ProofFullScreenWindow.h"
#include "zentyrcal/proof/import/PictureFactoryHook.h"
#include "zentyrcal/proof/import/TiffImport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace zentyr::proof {
namespace {

using import::LargeImage;

}  // namespace

import::Picture pictureOf(const QImage& image){if (image.isNull()) return {};
import::Picture picture = import::newPicture(image.width(), image.height(), import::kImageFormatRGB);
if (picture)
    picture->DrawPictureRGB(image);
return picture;
}  // namespace zentyr::proof

QImage imageOf(const import::LargeImage* picture)
{
    if (!picture || picture->width() <= 0 || picture->height() <= 0)
        return {};
    // Rows are copied one at a time because QImage pads each scan line to a multiple of 4 bytes: a
    // picture 5 pixels wide has 15 bytes of colour in a 16-byte line. Each source row must hold no
    // more than 3 bytes a pixel.
    QImage image(static_cast<int>(picture->width()), static_cast<int>(picture->height()), QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        const std::vector<uint8_t> row = picture->rowRGB(y);
        std::copy(row.begin(), row.end(), image.scanLine(y));
    }
    return image;
}

// The order is fixed by the arithmetic in DoGetImageIndex: 0 is the overview, 1 to 4 are the
// sheets, and 5 to 20 are the four images of each sheet in turn. Inserting or moving a name among
// these makes a click open the wrong picture.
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

QStringList WizardProofer::fMatrixFiles{QString()};

WizardProofer::WizardProofer(ProofViewerServices services, QWidget* parent)
    : WizardPage(parent), m_services(std::move(services))
{
    if (!m_services.keys)
        m_services.keys = systemKeys();
}

WizardProofer::~WizardProofer() = default;

// ---------------------------------------------------------------- the built-in set

bool WizardProofer::DoBuildMatrixArray()
{
    // The list is brought to its full length before the folder is looked at, so indexes 0 to 24
    // exist even when this returns false; entries not yet filled are empty and make DoLoadImage
    // beep.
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
    bool all = true;
    for (const QString& file : std::as_const(fMatrixFiles))
        all = !file.isEmpty() && QFileInfo(file).isFile() && all;
    return all;
}

void WizardProofer::DoGetImageIndex(int64_t quadrant)
{
    // Overview -> sheet q -> image q of that sheet (index 4 * sheet + q) -> overview.
    if (fImageGrid == 0) {
        fImageIndex = quadrant;
        fImageGrid = quadrant;
    } else if (fImageGrid >= 1 && fImageGrid <= 4) {
        // From the overview, quadrant 3 gives index 3 and grid 3; quadrant 2 then gives 2 + 4 * 3
        // = 14, "AdobeChurch(q3i2).jpg", and the next click returns to 0. Clicks on quadrants 1 to
        // 4 get no further than 4 + 4 * 4 = 20, so the colour and ramp pictures at 21 to 24 need
        // their index set directly, as by SetImageIndex.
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
    DoGetImageIndex(quadrant);
    DoSetProofImage(gamma);
}

bool WizardProofer::HasCustomImage() const
{
    // The file must still exist besides both pictures being loaded, so moving or deleting it turns
    // this false although the pictures are still in memory.
    return !fUserImageFile.isEmpty() && QFileInfo::exists(fUserImageFile) && fUserPictureMBS && fUserMatchedPictureMBS;
}

// ---------------------------------------------------------------- loading

std::optional<bool> WizardProofer::readByKind(const QString& file, Picture& picture, int64_t& width, int64_t& height)
{
    app::ImageReading* images = m_services.images;
    const app::ImageKind kind = app::imageKindOf(file);
    // No value means an unknown kind, for which DoLoadImage also shows an alert; false means a
    // known kind that could not be read. This exit comes before the kind flags and the readers are
    // touched.
    if (kind == app::ImageKind::None)
        return std::nullopt;
    QString backingFile;  // mode 1 makes none
    bool progressShown = false;
    constexpr int64_t kInMemory = 1;
    // All four flags are written together, so at most one is true after a read, and a failed read
    // clears them all. Without an image service, read stays false and the load counts as failed.
    const auto flags = [this](bool tiff, bool jpeg, bool png, bool coreImage) {
        fIsTIFF = tiff;
        fIsJPEG = jpeg;
        fIsPNG = png;
        fIsCoreImage = coreImage;
    };
    bool read = false;
    switch (kind) {
    case app::ImageKind::Tiff: {
        std::shared_ptr<import::TiffReader> tiff;
        bool fourSamples = false;
        if (images) {
            (void)images->GetTIFFInfo(file, width, height, fourSamples);
            read = images->OpenTIFF(file, tiff, picture, backingFile, fEmbeddedProfile, kInMemory, progressShown);
        }
        flags(read, false, false, false);
        fJPEGImporter.reset();
        fPNGReader.reset();
        // The TIFF reader lives only in this branch and is closed here, whereas the JPEG and PNG
        // readers stay in their members until a later load replaces or drops them.
        if (fIsTIFF && tiff)
            tiff->Close();
        break;
    }
    case app::ImageKind::Jpeg: {
        fJPEGImporter = std::make_unique<import::JpegReader>();
        // The probe runs before the loader because OpenJPEG is handed the colour model; -1 stands
        // for a model not yet determined. The probe's own result is ignored, since DoLoadImage
        // falls back on the decoded picture's size.
        int64_t colorModel = -1;
        if (images) {
            (void)images->GetJPEGInfo(file, width, height, colorModel);
            read = images->OpenJPEG(file, fJPEGImporter, colorModel, picture, backingFile, fEmbeddedProfile, kInMemory,
                                    progressShown);
        }
        flags(false, read, false, false);
        fPNGReader.reset();
        break;
    }
    case app::ImageKind::Png:
        fPNGReader = std::make_unique<import::PngReader>();
        if (images) {
            (void)images->GetPNGInfo(file, width, height);
            read = images->OpenPNG(file, fPNGReader, picture, backingFile, fEmbeddedProfile, kInMemory, progressShown);
        }
        flags(false, false, read, false);
        fJPEGImporter.reset();
        break;
    case app::ImageKind::Heic:
    case app::ImageKind::Raw:
        if (images) {
            (void)images->GetCoreImageInfo(file, width, height);
            read = images->OpenCoreImage(file, picture, backingFile, fEmbeddedProfile, kInMemory, progressShown);
        }
        flags(false, false, false, read);
        fJPEGImporter.reset();
        fPNGReader.reset();
        break;
    case app::ImageKind::None: break;
    }
    return read;
}

bool WizardProofer::DoLoadImage(const store::RecordGamma* gamma, int64_t whichImage, int64_t index, const QString& file)
{
    const bool builtIn = whichImage == 0;
    if (builtIn && (index < 0 || index >= fMatrixFiles.size()))
        index = 0;
    const QString path = builtIn ? fMatrixFiles.value(static_cast<qsizetype>(index)) : file;
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        beep();
        return false;
    }
    // Only the slot about to be filled is released, so loading a user's image keeps the built-in
    // pair, and the other way round. This waits until the path has been checked, which is why a
    // missing file leaves the old picture in place.
    builtIn ? DoUnloadPreviews() : DoUnloadUserPreviews();
    // The transform and the embedded profile belong to the previous picture. They are cleared
    // before reading, or a picture without a profile of its own would be converted with the one
    // left over.
    fTransformConversion.reset();
    fEmbeddedProfile.clear();
    // This is a reference to the member, so readByKind decodes straight into the slot, and freeing
    // it after a failed read empties the slot itself.
    Picture& picture = builtIn ? fPrintPreviewPictureMBS : fUserPictureMBS;
    int64_t width = 0, height = 0;
    const std::optional<bool> read = readByKind(path, picture, width, height);
    if (!read) {
        beep();
        alert(texts::DallowStrings::kErrUnknownImageType());
        return false;
    }
    if (!*read || !picture) {
        import::freePicture(picture);
        beep();
        return false;
    }
    makeConversionTransform();
    // Any code other than 0 is passed on as 1, the user's set. Matching comes after
    // makeConversionTransform, which prepares the transform for the profile just read.
    const bool matched = DoMatchPreviewPictureMBS(gamma, builtIn ? 0 : 1);
    // A probe that failed while the read succeeded: the picture's own size, never 0 x 0.
    if (width <= 0 || height <= 0) {
        width = picture->width();
        height = picture->height();
    }
    DoSetupInitialScaling(width, height);
    return matched;
}

bool WizardProofer::DoLoadUserImage(const store::RecordGamma*, const QString& file)
{
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        beep();
        return false;
    }
    fUserImageFile = file;
    return DoLoadImage(viewerGamma(), 1, -1, file);
}

bool WizardProofer::DoSetProofImage(const store::RecordGamma* gamma) { return DoLoadImage(gamma, 0, fImageIndex, {}); }

bool WizardProofer::DoSetUserProofImage(const store::RecordGamma* gamma, const QString& file)
{
    return DoLoadImage(gamma, 1, -1, file);
}

bool WizardProofer::DoOpenImage(const QString& file)
{
    const bool loaded = DoLoadImage(viewerGamma(), 1, fImageIndex, file);
    if (loaded)
        fUserImageFile = file;
    return loaded;
}

bool WizardProofer::DoOpenImageFileDialog()
{
    // A missing prompt yields an empty name and so counts as a cancel, without a beep.
    const QString file = m_services.promptImageFile ? m_services.promptImageFile() : QString();
    return !file.isEmpty() && DoOpenImage(file);
}

void WizardProofer::beep() const
{
    if (m_services.beep)
        m_services.beep();
    else
        QApplication::beep();
}

void WizardProofer::DoUnloadPreviews()
{
    import::freePicture(fPrintPreviewPictureMBS);
    import::freePicture(fMatchedPictureMBS);
}

void WizardProofer::DoUnloadUserPreviews()
{
    import::freePicture(fUserPictureMBS);
    import::freePicture(fUserMatchedPictureMBS);
}

bool WizardProofer::GetJPEGInfo(const QString& file, int64_t& width, int64_t& height)
{
    width = height = 0;
    // A pipe or device under the name would block the read.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return false;
    import::JpegReader importer;
    importer.setFile(file);
    importer.setMode(import::kJpegModeRGB);
    if (!importer.ReadHeader())
        return false;
    width = importer.Width();
    height = importer.Height();
    return true;
}

bool WizardProofer::GetTIFFInfo(const QString& file, int64_t& width, int64_t& height)
{
    width = height = 0;
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return false;
    import::TiffReader tiff;
    if (!tiff.OpenFile(file))
        return false;
    width = tiff.Width();
    height = tiff.Height();
    tiff.Close();
    return true;
}

// ---------------------------------------------------------------- scaling, frame and tools

void WizardProofer::DoSetupInitialScaling(int64_t width, int64_t height)
{
    // The old frame is hidden before the early return, so it disappears even when there is no
    // canvas or no size to fit.
    HideCustomFrame();
    // A picture of no size has no ratio to fit; the view stays empty.
    if (!fCanvas || width <= 0 || height <= 0)
        return;
    // The canvas stays hidden while its geometry changes, so no intermediate shape is shown.
    // RestoreShape must come before the fit: otherwise each load would start from the previous
    // picture's fit and its frame inset.
    fCanvas->hide();
    fCanvas->RestoreShape();
    fImageRatio = static_cast<double>(width) / static_cast<double>(height);
    fSZoomScale = 1.0;
    // A canvas proportionally at least as wide as the picture is limited by height, a narrower one
    // by width. A 600 x 400 picture has ratio 1.5, so a canvas of ratio 1.6 takes this branch: fSH
    // is 400, and with a fitted canvas 200 high the scale is 2.0 picture pixels for one canvas
    // pixel.
    if (fCanvas->fRatio >= fImageRatio) {
        fCanvas->BestFitToShape(fImageRatio);
        fSH = height;
        fSW = truncated(fCanvas->fRatio * static_cast<double>(height));
        fSX = fSY = 0;
        fSImageToCanvasBestFitScale = static_cast<double>(fSH) / fCanvas->height();
    } else {
        fCanvas->BestFitToShape(fImageRatio);
        fSW = width;
        fSH = truncated(static_cast<double>(width) / fCanvas->fRatio);
        fSX = fSY = 0;
        fSImageToCanvasBestFitScale = static_cast<double>(fSW) / fCanvas->width();
    }
    fSMaxX = width;
    fSMaxY = height;
    fSavedSX = fSX;
    fSavedSY = fSY;
    fSavedSW = fSW;
    fSavedSH = fSH;
    // The test goes by fWhichImage, not by the code given to DoLoadImage, so fWhichImage must
    // already be 1 for the user's frame to appear. The frame comes last because it is laid around
    // the fitted canvas.
    if (IsCustomImage()) {
        system::setCursor(*this, system::CursorShape::StandardPointer);
        RevealCustomFrame();
    }
    fCanvas->show();
}

void WizardProofer::RevealCustomFrame()
{
    // All four lines are required, as frameCanvas uses each without a test; a bare viewer returns
    // none and keeps its canvas as it is.
    const std::array<ui::builder::LineShape*, 4> lines = viewerFrameLines();
    if (!fCanvas || !lines[0] || !lines[1] || !lines[2] || !lines[3])
        return;
    frameCanvas(*fCanvas, lines);
}

void WizardProofer::frameCanvas(QWidget& canvas, const std::array<ui::builder::LineShape*, 4>& lines)
{
    // The edges are read before the canvas shrinks. For a canvas at 10, 20 of 100 x 80, the top
    // line runs from 12, 22 to 108, 22, the bottom one lies at y 98, and the canvas ends at 14, 24
    // with 92 x 72. Each further call insets it again, so the shape has to be restored in between.
    const int l = canvas.x(), t = canvas.y(), w = canvas.width(), h = canvas.height();
    const QLine top(l + 2, t + 2, l + w - 2, t + 2);
    const QLine bottom(top.x1(), t + h - 2, top.x2(), t + h - 2);
    const QLine left(l + 2, t + 2, l + 2, t + h - 2);
    const QLine right(l + w - 2, left.y1(), l + w - 2, left.y2());
    const QLine ends[4] = {top, bottom, left, right};
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i]->setEnds(ends[i], lines[i]->thickness());
    canvas.setGeometry(l + 4, t + 4, w - 8, h - 8);
    for (ui::builder::LineShape* line : lines) {
        line->show();
        line->raise();
    }
}

void WizardProofer::HideCustomFrame()
{
    for (ui::builder::LineShape* line : viewerFrameLines())
        if (line)
            line->hide();
}

void WizardProofer::SetMagnifyCursor(bool large)
{
    system::setCursor(*this, large ? system::CursorShape::MagnifyLarger : system::CursorShape::MagnifySmaller);
    fMagnifyMode = large ? 0 : 1;
}

void WizardProofer::UpdateToolCluster(QAbstractButton* button)
{
    // The poll is stopped first so that it cannot run on through the change of tool.
    ShiftKeyTimer* timer = viewerShiftTimer();
    if (timer)
        timer->stop();
    const QString name = button ? button->objectName() : QString();
    if (name == QLatin1String("HandButton")) {
        system::setCursor(*this, system::CursorShape::OpenHand);
        fIsMagnifierTool = false;
        fIsHandTool = true;
    } else if (name == QLatin1String("MagnifierButton")) {
        if (timer)
            timer->start();
        SetMagnifyCursor(true);
        fIsHandTool = false;
        fIsMagnifierTool = true;
    }
    // This settles the poll for every path: a null or unknown button keeps the tool, so a
    // magnifier whose poll was stopped above gets it running again here.
    if (timer && fIsMagnifierTool && !timer->isActive())
        timer->start();
    else if (timer && !fIsMagnifierTool)
        timer->stop();
}

void WizardProofer::ResetInitialState()
{
    ShiftKeyTimer* timer = viewerShiftTimer();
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
    // The window lives on this stack frame, and fFullScreenWindow points to it only until the
    // modal run is over; the pointer is cleared before the window is destroyed. DoFinish and
    // Event_Close also run when the window did not open.
    ProofFullScreenWindow window(*this, viewerGamma(), fCanvas);
    fFullScreenWindow = &window;
    if (window.opened()) {
        window.DoPresent();
        window.runModal();
    } else {
        beep();
    }
    window.DoFinish();
    window.Event_Close();
    fFullScreenWindow = nullptr;
    if (QWidget* bar = programMenuBar(); bar && !bar->isVisible())
        bar->show();
}

ViewWindow WizardProofer::viewWindow() const
{
    // The values are matched by position, so their order must follow the declaration of
    // ViewWindow; a field added there needs its place here and in setViewWindow.
    return {fSX,      fSY,      fSW,      fSH,      fSMaxX,      fSMaxY, fSZoomScale, fSImageToCanvasBestFitScale,
            fSavedSX, fSavedSY, fSavedSW, fSavedSH, fMagnifyMode};
}

void WizardProofer::setViewWindow(const ViewWindow& window)
{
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
    // Only the mode is taken over; the cursor stays as it is, unlike in SetMagnifyCursor, which
    // changes both.
    fMagnifyMode = window.fMagnifyMode;
}

void WizardProofer::userImageDropped()
{
    // The picture is already loaded when this is called, so a repaint is enough here.
    if (fCanvas)
        fCanvas->update();
}

}  // namespace zentyr::proof
