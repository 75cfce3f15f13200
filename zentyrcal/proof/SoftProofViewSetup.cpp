// The device preview's view of a selected image: the canvas fitted to the image's shape, the
// best-fit view, the scale readout; the crop memory that carries a zoomed view across a
// working-space change; and the full-screen viewer.
#include "common/base/Utils.h"
#include "common/base/WholeFile.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/ui/RunUntilClosed.h"
#include "common/ui/builder/BevelButton.h"
#include "zentyrcal/proof/ProofFullScreenWindowV2.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofDialog.h"
#include "zentyrcal/proof/SoftProofHost.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <cmath>

namespace zentyr::proof {
namespace {

constexpr char kCropFileName[] = "imagecrop.dat";
constexpr double kCropVersion = 1.0;
constexpr qint64 kCropFileSize = 48;

// The crop file in the program's preferences folder; none when that folder cannot be had.
std::optional<QString> cropFile()
{
    const base::Result<QString> folder = store::PreferencesUtils::GetFolderItemForPreferencesFolder(
        QString::fromLatin1(store::kCompanyFolder), base::Utils::GetApplicationNameForPrefsFolder());
    if (!folder)
        return std::nullopt;
    return QDir(folder.value()).filePath(QString::fromLatin1(kCropFileName));
}

struct StoredCrop {
    double version = 0, zoom = 0, bestFitScale = 0;
    qint32 w = 0, h = 0, x = 0, y = 0, maxX = 0, maxY = 0;
};

// A crop the view can take: this version, a usable zoom and scale, a rectangle on an image of
// the size being set up. Anything else is left like a file of another version.
bool fits(const StoredCrop& crop, int64_t imageWidth, int64_t imageHeight)
{
    return crop.version == kCropVersion && std::isfinite(crop.zoom) && crop.zoom > 0 &&
        std::isfinite(crop.bestFitScale) && crop.bestFitScale > 0 && crop.x >= 0 && crop.y >= 0 && crop.w > 0 &&
        crop.h > 0 && int64_t{crop.x} + crop.w <= crop.maxX && int64_t{crop.y} + crop.h <= crop.maxY &&
        crop.maxX == imageWidth && crop.maxY == imageHeight;
}

}  // namespace

// ---------------------------------------------------------------- the view of a new image

void SoftProofDialog::DoSetupInitialScaling(int64_t width, int64_t height, bool restoreCrop)
{
    SoftProofCanvas* canvas = OurSoftProofCanvas();
    canvas->RestoreShape();
    fImageWidth = width;
    fImageHeight = height;
    fImageRatio = static_cast<double>(width) / static_cast<double>(height);
    fSZoomScale = 1.0;
    const bool taller = fImageRatio <= canvas->fRatio;  // also an equal ratio
    canvas->BestFitToShape(fImageRatio);
    if (taller) {
        fSH = fImageHeight;
        fSW = truncated(canvas->fRatio * static_cast<double>(fSH));
        fSImageToCanvasBestFitScale = static_cast<double>(fSH) / canvas->height();
    } else {
        fSW = fImageWidth;
        fSH = truncated(static_cast<double>(fSW) / canvas->fRatio);
        fSImageToCanvasBestFitScale = static_cast<double>(fSW) / canvas->width();
    }
    fSX = 0;
    fSY = 0;
    fSMaxX = fImageWidth;
    fSMaxY = fImageHeight;
    fSavedSX = fSX;
    fSavedSY = fSY;
    fSavedSW = fSW;
    fSavedSH = fSH;
    if (restoreCrop) {
        DoLoadImageCrop();
        DoFreeImageCrop();
    }
    fLastImageRatio = fImageRatio;
}

void SoftProofDialog::UpdateScaleFactor(double scaleX, double)
{
    QLabel* label = ScaleFactorLabel();
    label->setText(QString::number(100.0 * scaleX, 'f', 1) + QLatin1Char('%'));
    label->update();  // the canvas calls this from its paint: no painting inside a paint
}

// ---------------------------------------------------------------- crop memory

void SoftProofDialog::DoSaveImageCrop()
{
    const std::optional<QString> path = cropFile();
    if (!path)
        return;
    QFile::remove(*path);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out << kCropVersion << fSZoomScale << fSImageToCanvasBestFitScale;
    for (const int64_t value : {fSW, fSH, fSX, fSY, fSMaxX, fSMaxY})
        out << static_cast<qint32>(value);  // the low 32 bits
    if (out.status() == QDataStream::Ok)
        (void)base::replaceFileWhole(*path, bytes, base::LinkPolicy::ReplaceLink);
}

void SoftProofDialog::DoLoadImageCrop()
{
    const std::optional<QString> path = cropFile();
    if (!path || !QFileInfo(*path).isFile())
        return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != kCropFileSize)
        return;
    QDataStream in(&file);
    in.setByteOrder(QDataStream::LittleEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    StoredCrop crop;
    in >> crop.version >> crop.zoom >> crop.bestFitScale >> crop.w >> crop.h >> crop.x >> crop.y >> crop.maxX >>
        crop.maxY;
    if (in.status() != QDataStream::Ok || !fits(crop, fSMaxX, fSMaxY))
        return;
    fSZoomScale = crop.zoom;
    fSImageToCanvasBestFitScale = crop.bestFitScale;
    fSW = crop.w;
    fSH = crop.h;
    fSX = crop.x;
    fSY = crop.y;
    fSMaxX = crop.maxX;
    fSMaxY = crop.maxY;
}

void SoftProofDialog::DoFreeImageCrop()
{
    const std::optional<QString> path = cropFile();
    if (path && QFileInfo(*path).isFile())
        QFile::remove(*path);
}

bool SoftProofDialog::IsCropped() { return fSZoomScale != 1.0; }

void SoftProofDialog::ResetCropButton_Action() { OurSoftProofCanvas()->ResetWindow(); }

// ---------------------------------------------------------------- full screen

void SoftProofDialog::ShowFullscreenButton(bool visible)
{
    ui::builder::BevelButton* button = FullScreenB();
    if (button->isHidden() == visible)
        button->setVisible(visible);
}

void SoftProofDialog::FullScreenB_Action() { DoFullScreen(); }

void SoftProofDialog::DoFullScreen()
{
    if (fLastIndex == -1) {
        if (SoftProofHost* host = services().host)
            host->DoBeep();
        return;
    }
    const FullScreenFactory& make = services().fullScreenWindow;
    SoftProofCanvas* canvas = OurSoftProofCanvas();
    std::unique_ptr<QWidget> viewer =
        make ? make(*this, *canvas) : std::make_unique<ProofFullScreenWindowV2>(this, canvas);
    if (!viewer)
        return;
    fFullScreenWindow = viewer.get();
    if (auto* proof = dynamic_cast<ProofFullScreenWindowV2*>(viewer.get()))
        proof->ShowModal();
    else if (services().runModal)
        services().runModal(*viewer);
    else
        ui::runUntilClosed(*viewer);
    fFullScreenWindow = nullptr;
    viewer->close();
}

}  // namespace zentyr::proof
