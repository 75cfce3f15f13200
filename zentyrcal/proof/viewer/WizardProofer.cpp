#include "zentyrcal/proof/viewer/WizardProofer.h"

#include "common/base/RegularFile.h"
#include "common/ui/builder/Canvas.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/proof/viewer/ProofCanvas.h"
#include "zentyrcal/proof/viewer/ProofFullScreenWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <lcms2.h>

#include <algorithm>
#include <memory>

namespace zentyr::proof {
namespace {

using import::LargeImage;

struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;
struct TransformDeleter {
    void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using Transform = std::unique_ptr<void, TransformDeleter>;

// An RGB profile from a file; none when it does not read or holds no RGB space.
Profile rgbProfileAt(const QString& path)
{
    if (path.isEmpty())
        return {};
    const base::Result<QByteArray> bytes = base::readRegularFile(path, base::kMaxProfileBytes);
    if (!bytes)
        return {};
    Profile profile(
        cmsOpenProfileFromMem(bytes.value().constData(), static_cast<cmsUInt32Number>(bytes.value().size())));
    if (profile && cmsGetColorSpace(profile.get()) != cmsSigRgbData)
        profile.reset();
    return profile;
}

// The display transform: working space to the display's profile, relative colorimetric,
// without black-point compensation.
Transform displayTransform(const QString& workingSpace, const QString& display)
{
    const Profile source = rgbProfileAt(workingSpace);
    const Profile destination = rgbProfileAt(display);
    if (!source || !destination)
        return {};
    return Transform(
        cmsCreateTransform(source.get(), TYPE_RGB_8, destination.get(), TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0));
}

// The file decoded as 8-bit RGB; an image with a gray, CMYK or broken profile is taken as RGB
// all the same (Qt converts the pixels), never as a buffer of another layout.
QImage decodeRgb(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return {};
    QImageReader reader(file);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    image.setColorSpace(QColorSpace());
    return image.convertToFormat(QImage::Format_RGB888);
}

import::Picture pictureOf(const QImage& image){
    base::Result<std::unique_ptr<LargeImage>> made = LargeImage::inMemory(image.width(), image.height(), {});
if (!made || !made.value())
    return {};
made.value()->DrawPictureRGB(image);
return std::move(made).value();
}  // namespace

import::Picture matchedOf(const QImage& image, void* transform){if (!transform) return {};
QImage matched = image.copy();
for (int y = 0; y < matched.height(); ++y)
    cmsDoTransform(transform, image.constScanLine(y), matched.scanLine(y), static_cast<cmsUInt32Number>(image.width()));
return pictureOf(matched);
}  // namespace zentyr::proof

}  // namespace

QImage imageOf(const import::LargeImage* picture)
{
    if (!picture || picture->width() <= 0 || picture->height() <= 0)
        return {};
    QImage image(static_cast<int>(picture->width()), static_cast<int>(picture->height()), QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        const std::vector<uint8_t> row = picture->rowRGB(y);
        std::copy(row.begin(), row.end(), image.scanLine(y));
    }
    return image;
}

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

bool WizardProofer::DoBuildMatrixArray()
{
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

bool WizardProofer::DoInitWorkingSpaces()
{
    fAdobeRGBProfile.clear();
    fWorkingSpaceIndex = 0;
    if (m_services.workingSpacesFolder.isEmpty())
        return false;
    const QString path = QDir(m_services.workingSpacesFolder).filePath(QString::fromLatin1(kAdobeRgbFileName));
    if (!QFileInfo(path).isFile())
        return false;
    fAdobeRGBProfile = path;
    return true;
}

bool WizardProofer::HasCustomImage() const
{
    return !fUserImageFile.isEmpty() && QFileInfo::exists(fUserImageFile) && fUserPictureMBS && fUserMatchedPictureMBS;
}

bool WizardProofer::loadPictures(const QString& file, const store::RecordGamma* gamma, Picture& decoded,
                                 Picture& matched)
{
    const QImage image = decodeRgb(file);
    if (image.isNull())
        return false;
    Picture picture = pictureOf(image);
    if (!picture)
        return false;
    const QString display = gamma && m_services.displayProfile ? m_services.displayProfile(*gamma) : QString();
    const Transform transform = displayTransform(fAdobeRGBProfile, display);
    fTransformNormalDirty = false;
    app::App::FreePictureMBS(decoded);
    app::App::FreePictureMBS(matched);
    decoded = std::move(picture);
    matched = matchedOf(image, transform.get());
    if (fCanvas)
        fCanvas->pictureChanged();
    DoSetupInitialScaling(image.width(), image.height());
    return true;
}

bool WizardProofer::DoSetProofImage(const store::RecordGamma* gamma)
{
    const int64_t index = fImageIndex < 0 || fImageIndex >= fMatrixFiles.size() ? 0 : fImageIndex;
    return loadPictures(fMatrixFiles.value(static_cast<qsizetype>(index)), gamma, fPrintPreviewPictureMBS,
                        fMatchedPictureMBS);
}

bool WizardProofer::DoSetUserProofImage(const store::RecordGamma* gamma, const QString& file)
{
    if (!loadPictures(file, gamma, fUserPictureMBS, fUserMatchedPictureMBS))
        return false;
    fUserImageFile = file;
    return true;
}

bool WizardProofer::DoOpenImage(const QString& file) { return DoSetUserProofImage(viewerGamma(), file); }

bool WizardProofer::DoOpenImageFileDialog()
{
    const QString file = m_services.promptImageFile ? m_services.promptImageFile() : QString();
    return !file.isEmpty() && DoOpenImage(file);
}

void WizardProofer::DoSetupInitialScaling(int64_t width, int64_t height)
{
    HideCustomFrame();
    fSMaxX = width;
    fSMaxY = height;
    fImageRatio = height > 0 ? static_cast<double>(width) / static_cast<double>(height) : 0.0;
    fSX = fSY = 0;
    fSW = width;
    fSH = height;
    fSavedSX = fSX;
    fSavedSY = fSY;
    fSavedSW = fSW;
    fSavedSH = fSH;
    fSZoomScale = 1.0;
    if (fCanvas && fCanvas->width() > 0 && fCanvas->height() > 0)
        fSImageToCanvasBestFitScale =
            std::max(static_cast<double>(width) / fCanvas->width(), static_cast<double>(height) / fCanvas->height());
    if (IsCustomImage())
        RevealCustomFrame();
}

void WizardProofer::RevealCustomFrame()
{
    const std::array<ui::builder::LineShape*, 4> lines = viewerFrameLines();
    if (!fCanvas || !lines[0])
        return;
    const QRect c = fCanvas->geometry();
    const int left = c.left() + 2, right = c.right() - 2, top = c.top() + 2, bottom = c.bottom() - 2;
    const QLine ends[4] = {
        {left, top, right, top}, {left, bottom, right, bottom}, {left, top, left, bottom}, {right, top, right, bottom}};
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i]->setEnds(ends[i], lines[i]->thickness());
        lines[i]->show();
        lines[i]->raise();
    }
}

void WizardProofer::HideCustomFrame()
{
    for (ui::builder::LineShape* line : viewerFrameLines())
        if (line)
            line->hide();
}

void WizardProofer::UpdateToolCluster(QAbstractButton* button)
{
    ShiftKeyTimer* timer = viewerShiftTimer();
    if (timer)
        timer->stop();
    if (!button)
        return;
    if (button->objectName() == QLatin1String("HandButton")) {
        fIsHandTool = true;
        fIsMagnifierTool = false;
        if (fCanvas)
            fCanvas->setCursor(Qt::OpenHandCursor);
    } else if (button->objectName() == QLatin1String("MagnifierButton")) {
        fIsHandTool = false;
        fIsMagnifierTool = true;
        // Qt has no magnifier pointer; the cross stands for it.
        if (fCanvas)
            fCanvas->setCursor(Qt::CrossCursor);
    }
    if (timer && fIsMagnifierTool)
        timer->start();
}

void WizardProofer::ResetInitialState()
{
    if (ShiftKeyTimer* timer = viewerShiftTimer())
        timer->start();
    fIsMagnifierTool = true;
    fIsHandTool = false;
    fMagnifyMode = 0;
    if (fCanvas)
        fCanvas->update();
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

const import::LargeImage* WizardProofer::PictureToDrawMBS(bool calibrated) const
{
    const Picture& decoded = IsCustomImage() ? fUserPictureMBS : fPrintPreviewPictureMBS;
    const Picture& matched = IsCustomImage() ? fUserMatchedPictureMBS : fMatchedPictureMBS;
    if (calibrated && matched)
        return matched.get();
    return decoded.get();
}

void WizardProofer::DoFullScreen()
{
    const QRect bounds = viewerDisplayBounds();
    if (bounds.isEmpty()) {
        QApplication::beep();
        return;
    }
    ProofFullScreenWindow window(*this);
    fFullScreenWindow = &window;
    window.runOn(bounds);
    fFullScreenWindow = nullptr;
}

void WizardProofer::userImageDropped()
{
    if (fCanvas)
        fCanvas->update();
}

}  // namespace zentyr::proof
