// The device preview's load of the selected row: the header read, the image line, the image
// controls, the view, the loader of the file's kind with the reader it keeps (a HEIC's or RAW's
// decode on a worker first), the transforms marked for rebuilding and the conversion from the
// embedded profile; and the progress display the loaders drive while a very large image is read.
#include "common/texts/DallowStrings.h"
#include "zentyrcal/pagekit/ShiftKeyTimer.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofColour.h"
#include "zentyrcal/proof/SoftProofDialog.h"
#include "zentyrcal/proof/SoftProofHost.h"
#include "zentyrcal/proof/SoftProofListTexts.h"
#include "zentyrcal/proof/SoftProofListbox.h"
#include "zentyrcal/proof/import/JpegImport.h"
#include "zentyrcal/proof/import/PngImport.h"
#include "zentyrcal/proof/import/TiffImport.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace zentyr::proof {
namespace {

namespace texts = zentyr::texts;

// The group shown once an image is selected, judged by the first.
constexpr std::array<const char16_t*, 27> kImageControls = {
    u"ImageName",
    u"ProfilesLabel",
    u"ProfilesPopup",
    u"IntentLabel",
    u"IntentPopup",
    u"ProofingIntentLabel",
    u"ProofingIntentPopup",
    u"BlackPointLabel",
    u"BlackPointBox",
    u"SimulatePaperColorLabel",
    u"SimulatePaperColorBox",
    u"SimulateBlackInkLabel",
    u"SimulateBlackInkBox",
    u"PreviewLabel",
    u"PreviewBox",
    u"GamutWarningLabel",
    u"GamutWarningBox",
    u"TypeFilterLabel",
    u"TypeFilterPopup",
    u"NameFilterLabel",
    u"NameFilterField",
    u"CreatorFilterLabel",
    u"CreatorFilterPopup",
    u"DomainFilterLabel",
    u"DomainFilterPopup",
    u"ScalingLabel",
    u"ScaleFactorLabel",
};

constexpr double kBlackOutRatioChange = 0.05;

bool isCoreImage(PreviewImageKind kind) { return kind == PreviewImageKind::Heic || kind == PreviewImageKind::Raw; }

bool readPixelSize(SoftProofHost& host, PreviewImageKind kind, const QString& file, int64_t& width, int64_t& height,
                   int64_t& colorModel)
{
    width = height = 0;
    switch (kind) {
    case PreviewImageKind::Tiff: return host.GetTIFFInfo(file, width, height);
    case PreviewImageKind::Jpeg: return host.GetJPEGInfo(file, width, height, colorModel);
    case PreviewImageKind::Png: return host.GetPNGInfo(file, width, height);
    case PreviewImageKind::Heic:
    case PreviewImageKind::Raw:  // read by their decode
    case PreviewImageKind::None: break;
    }
    width = height = 0;
    return false;
}

// The end of every load, on every way out of it (an exception from a loader included): the
// Shift poll back as it was, the refresh over, the preview no longer blacked out.
class RefreshFinish {
public:
    RefreshFinish(SoftProofDialog& window) : m_window(window) {}
    ~RefreshFinish()
    {
        if (m_timer && m_timerWasOn)
            m_timer->start();
        m_window.fRefreshingUI = false;
        m_window.fIsBlackingOutPreviews = false;
    }
    RefreshFinish(const RefreshFinish&) = delete;
    RefreshFinish& operator=(const RefreshFinish&) = delete;

    void rememberTimer(ShiftKeyTimer* timer) { m_timerWasOn = timer->isActive(), m_pending = timer; }
    void disableTimer()
    {
        m_timer = m_pending;
        m_timer->stop();
    }

private:
    SoftProofDialog& m_window;
    ShiftKeyTimer* m_pending = nullptr;
    ShiftKeyTimer* m_timer = nullptr;  // set once the load disabled it
    bool m_timerWasOn = false;
};

}  // namespace

void SoftProofDialog::RefreshUIFromSelection(bool restoreCrop)
{
    RefreshFinish finish(*this);
    dropDecoding();  // superseded
    SoftProofListbox* list = FileListBox();
    int64_t row = list->ListIndex();
    if (row < 0) {
        if (fLastIndex < 0)
            return;
        row = fLastIndex;
        list->SetListIndex(static_cast<int>(row));  // its change handler finds the row shown
    }
    base::Folder file;
    if (row >= 0 && row < fListRecordArray.size())
        file = fListRecordArray.at(row).imageFileFolderItem;
    fLastIndex = row;
    finish.rememberTimer(ShiftTimer());

    if (!file || !QFileInfo::exists(*file)) {
        alertNow(*this, texts::DallowStrings::kErrUnableToOpen());
        return;
    }
    const QString path = *file;
    SoftProofHost* host = services().host;
    const PreviewImageKind kind = host ? host->imageKindOf(path) : PreviewImageKind::None;
    if (host && isCoreImage(kind)) {
        // The system decoders read the size as they decode, which can take long: the decode runs
        // on a worker, and the load goes on from its result, as the header read's and the loader's.
        showDecoding();
        m_coreImageDecode.start(
            host->CoreImageDecode(path), [this, file, kind, restoreCrop](const import::SystemDecode& decoded) {
                endDecoding();
                const import::SystemImageSize size = decoded.size.value_or(import::SystemImageSize{});
                loadSelected(file, kind, size.width, size.height, -1, restoreCrop, &decoded);
            });
        return;
    }
    int64_t width = 0, height = 0, colorModel = -1;
    if (!host || !readPixelSize(*host, kind, path, width, height, colorModel))
        width = height = 0;
    loadSelected(file, kind, width, height, colorModel, restoreCrop, nullptr);
}

void SoftProofDialog::loadSelected(const base::Folder& file, PreviewImageKind kind, int64_t width, int64_t height,
                                   int64_t colorModel, bool restoreCrop, const import::SystemDecode* decoded)
{
    RefreshFinish finish(*this);
    finish.rememberTimer(ShiftTimer());
    SoftProofHost* host = services().host;
    if (!host || width <= 0 || height <= 0) {
        alertNow(*this, texts::DallowStrings::kErrUnableToOpen());
        DeSelect();
        return;
    }
    const QString path = *file;
    const int64_t bytes = QFileInfo(path).size();
    finish.disableTimer();
    const QString dimensions = imageDimText(width, height, bytes);
    ShowImageControls(true);
    const double ratio = static_cast<double>(width) / static_cast<double>(height);
    if (std::abs(ratio - fLastImageRatio) > kBlackOutRatioChange)
        fIsBlackingOutPreviews = true;
    DoSetupInitialScaling(width, height, restoreCrop);
    fImageName = QFileInfo(path).fileName();
    fImageDim = dimensions;
    fRefreshingUI = true;
    import::freePicture(fOriginalImageMBS, fOriginalImageVMFile);
    // A reader that supplies no profile (the system image reader) leaves the empty text.
    fEmbeddedProfile.clear();

    bool ok = false;
    bool progressShown = false;
    std::shared_ptr<import::TiffReader> tiff;
    if (kind == PreviewImageKind::Tiff) {
        tiff = std::make_shared<import::TiffReader>();
        ok = host->OpenTIFF(path, tiff, fOriginalImageMBS, fOriginalImageVMFile, fEmbeddedProfile, progressShown);
        fJPEGImporter.reset();
        fPNGReader.reset();
    } else if (kind == PreviewImageKind::Png) {
        fPNGReader = std::make_unique<import::PngReader>();
        ok = host->OpenPNG(path, fPNGReader, fOriginalImageMBS, fOriginalImageVMFile, fEmbeddedProfile, progressShown);
        fJPEGImporter.reset();  // no reader is kept for a kind not shown
    } else if (isCoreImage(kind) && decoded) {
        ok = host->OpenDecodedCoreImage(*decoded, path, fOriginalImageMBS, fOriginalImageVMFile, fEmbeddedProfile,
                                        progressShown);
        fJPEGImporter.reset();
        fPNGReader.reset();
    } else if (kind == PreviewImageKind::Jpeg) {
        fJPEGImporter = std::make_unique<import::JpegReader>();
        ok = host->OpenJPEG(path, fJPEGImporter, colorModel, fOriginalImageMBS, fOriginalImageVMFile, fEmbeddedProfile,
                            progressShown);
        fPNGReader.reset();
    }
    fIsTIFF = kind == PreviewImageKind::Tiff && ok;
    fIsPNG = kind == PreviewImageKind::Png && ok;
    fIsCoreImage = isCoreImage(kind) && ok;
    fIsJPEG = kind == PreviewImageKind::Jpeg && ok;
    if (!ok) {
        UpdateImageName();  // the loader alerted; the line, controls and view describe the new file
        return;
    }

    fIsBlackingOutPreviews = false;
    if (tiff)
        tiff->Close();
    fTransformNormalDirty = true;
    fTransformSoftproofDirty = true;
    fTransformConversion = {};
    if (!fEmbeddedProfile.isEmpty() && WorkingSpaceConversionBox()->isChecked()) {
        // Bytes that do not open as a profile: shown as if nothing were embedded.
        if (const ProfileRef embedded = SoftProofColour::of(*this).openMemory(fEmbeddedProfile))
            if (profileDescription(embedded) != profileDescription(fRGBWorkingSpace))
                fTransformConversion = DoMakeTransform(embedded, fRGBWorkingSpace);
    }
    if (progressShown)
        SetPreviewVisibility(true, false);
    DoUpdatePreview();
    fOriginalImageFolderItem = file;
    ShowFullscreenButton(true);
    UpdateImageName();
}

void SoftProofDialog::showDecoding()
{
    m_nameShownBeforeDecoding = !ImageName()->isHidden();
    ImageName()->hide();
    ProgressBar1()->setRange(0, 0);  // no steps to count
    ProgressLabel()->show();
    ProgressBar1()->show();
}

void SoftProofDialog::dropDecoding()
{
    if (!m_coreImageDecode.pending())
        return;
    m_coreImageDecode.drop();
    endDecoding();
}

void SoftProofDialog::endDecoding()
{
    ProgressLabel()->hide();
    ProgressBar1()->hide();
    ProgressBar1()->setRange(0, 100);
    ImageName()->setVisible(m_nameShownBeforeDecoding);
}

void SoftProofDialog::SetPreviewVisibility(bool visible, bool refresh)
{
    SoftProofCanvas* canvas = OurSoftProofCanvas();
    if (canvas->isHidden() != visible)
        return;
    canvas->setVisible(visible);
    if (refresh)
        repaint(canvas->geometry());
}

void SoftProofDialog::ShowImageControls(bool visible)
{
    if (ImageName()->isHidden() != visible)
        return;
    for (const char16_t* name : kImageControls)
        if (auto* control = qobject_cast<QWidget*>(controls().object(QString::fromUtf16(name))))
            control->setVisible(visible);
}

void SoftProofDialog::UpdateImageName()
{
    QLabel* name = ImageName();
    name->setText(fImageName + QStringLiteral(", ") + fImageDim);
    name->repaint();
}

// ---------------------------------------------------------------- progress

void SoftProofDialog::ProgressShow()
{
    ImageName()->hide();
    ProgressLabel()->show();
    ProgressBar1()->show();
    ProgressLabel()->repaint();
    ProgressBar1()->repaint();
    if (SoftProofHost* host = services().host)
        host->AllowEventsFor(10);
}

void SoftProofDialog::ProgressSetMax(int64_t maximum, int64_t step, int64_t cancelStep)
{
    QProgressBar* bar = ProgressBar1();
    bar->setMaximum(static_cast<int>(std::clamp<int64_t>(maximum, 0, std::numeric_limits<int>::max())));
    bar->setValue(0);
    if (maximum > 0 && step > 0) {
        fProgressIncr = step;
        fCancelIncr = cancelStep;
    }
    fProgressWell = 0;
    fCancelWell = 0;
    fProgressBarUpdates = 0;
    fProgressMax = bar->maximum();
}

bool SoftProofDialog::ProgressIncrementBy(int64_t n)
{
    fProgressWell += n;
    fCancelWell += n;
    QProgressBar* bar = ProgressBar1();
    const int64_t value = std::max(bar->value(), bar->minimum()) + fProgressWell;
    if (fProgressWell < fProgressIncr && value < fProgressMax)
        return false;
    bar->setValue(static_cast<int>(std::clamp<int64_t>(value, 0, bar->maximum())));
    if (SoftProofHost* host = services().host)
        host->AllowEventsFor(5);
    bar->repaint();
    fProgressWell = 0;
    ++fProgressBarUpdates;
    return value >= fProgressMax;
}

void SoftProofDialog::ProgressHide()
{
    ImageName()->show();
    ProgressLabel()->hide();
    ProgressBar1()->hide();
}

}  // namespace zentyr::proof
