// The device preview's working spaces, its three lcms2 transforms and the preview pictures the
// canvases ask for, with the option controls that mark the cached transforms for rebuilding.
//
// The picture is an 8-bit RGB buffer made and converted in row bands on every core. Every
// transform that touches it is RGB at both ends, or gray in for an embedded gray profile: a
// CMYK or Lab profile at either end of the buffer would make lcms2 read or write four bytes a
// pixel in a buffer of three. The cached transforms remember the profiles, intents and flags
// they were built with, so a canvas passing another display or device gets its own.
#include "common/texts/DallowStrings.h"
#include "common/texts/SoftProofStrings.h"
#include "common/ui/builder/PopupMenu.h"
#include "platform/system/Clock.h"
#include "zentyrcal/proof/SoftProofCanvas.h"
#include "zentyrcal/proof/SoftProofColour.h"
#include "zentyrcal/proof/SoftProofDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include <array>

namespace zentyr::proof {
namespace {

constexpr uint32_t kSoftProofing = cmsFLAGS_SOFTPROOFING;          // 0x4000
constexpr uint32_t kGamutCheck = cmsFLAGS_GAMUTCHECK;              // 0x1000
constexpr uint32_t kBlackPoint = cmsFLAGS_BLACKPOINTCOMPENSATION;  // 0x2000
static_assert(kSoftProofing == 0x4000 && kGamutCheck == 0x1000 && kBlackPoint == 0x2000);

// Popup rows 0 to 3: perceptual, saturation, relative and absolute colorimetric.
uint32_t intentOfRow(int row, uint32_t none)
{
    constexpr std::array<uint32_t, 4> kIntents = {INTENT_PERCEPTUAL, INTENT_SATURATION, INTENT_RELATIVE_COLORIMETRIC,
                                                  INTENT_ABSOLUTE_COLORIMETRIC};
    return row >= 0 && row < 4 ? kIntents[static_cast<size_t>(row)] : none;
}

int64_t ticksNow() { return system::processClock()->now().count() * 60 / 1000000; }

// The five working-space files in their order.
constexpr std::array<const char*, 5> kWorkingSpaceFiles = {
    "Adobe RGB (1998).icc", "Apple RGB.icc", "ColorMatch RGB.icc", "ProPhoto RGB.icc", "sRGB IEC61966-2.1.icc"};

bool fileExists(const base::Folder& file) { return file && QFileInfo::exists(*file); }

TransformKey keyOf(std::initializer_list<const ProfileRef*> profiles, uint32_t intent, uint32_t proofingIntent,
                   uint32_t flags)
{
    TransformKey key;
    for (const ProfileRef* profile : profiles)
        key.profileIds.push_back(profileIdOf(*profile));
    key.intent = intent;
    key.proofingIntent = proofingIntent;
    key.flags = flags;
    return key;
}

}  // namespace

// ---------------------------------------------------------------- working spaces

void SoftProofDialog::DoColorSettings()
{
    const base::Folder& folder = m_services.workingSpacesFolder;
    if (!folder || !QDir(*folder).exists())
        return;
    const QDir dir(*folder);
    base::Folder* items[5] = {&fAdobeRGBFolderItem, &fAppleRGBFolderItem, &fColorMatchRGBFolderItem,
                              &fProPhotoRGBFolderItem, &fSRGBFolderItem};
    for (size_t i = 0; i < kWorkingSpaceFiles.size(); ++i)
        *items[i] = dir.filePath(QString::fromUtf8(kWorkingSpaceFiles[i]));
}

void SoftProofDialog::DoFillWorkingSpacePopup()
{
    ui::builder::PopupMenu* popup = WorkingSpacePopup();
    if (popup->ListCount() > 0)
        return;
    DoColorSettings();
    SoftProofColour& colour = SoftProofColour::of(*this);
    int selected = -1;
    int count = 0;
    const auto addRow = [&](const ProfileRef& profile, const QString& name) {
        if (!profile)
            return;
        if (name.contains(fDefaultWorkingSpaceName, Qt::CaseInsensitive))
            selected = count;
        popup->AddRow(name);
        fRGBWorkingSpaces.push_back(profile);
        ++count;
    };
    const std::pair<base::Folder*, ProfileRef*> files[4] = {{&fAdobeRGBFolderItem, &fAdobeRGBProfile},
                                                            {&fAppleRGBFolderItem, &fAppleRGBProfile},
                                                            {&fColorMatchRGBFolderItem, &fColorMatchRGBProfile},
                                                            {&fProPhotoRGBFolderItem, &fProPhotoRGBProfile}};
    for (const auto& [file, profile] : files) {
        if (!fileExists(*file))
            continue;
        *profile = colour.openFile(**file);
        addRow(*profile, QFileInfo(**file).completeBaseName());
    }
    QString sRGBName;
    if (fileExists(fSRGBFolderItem)) {
        fSRGBProfile = colour.openFile(*fSRGBFolderItem);
        sRGBName = QFileInfo(*fSRGBFolderItem).completeBaseName();
    } else {
        fSRGBProfile = colour.builtInSRGB();
        sRGBName = profileDescription(fSRGBProfile);
    }
    addRow(fSRGBProfile, sRGBName);
    if (selected < 0) {
        alertNow(*this, texts::DallowStrings::kErrNoRGBWorkingSpace());
        return;
    }
    popup->setListIndex(selected);  // WorkingSpacePopup_Change sets the working space
}

void SoftProofDialog::WorkingSpacePopup_Change()
{
    const int row = WorkingSpacePopup()->ListIndex();
    if (row >= 0 && static_cast<size_t>(row) < fRGBWorkingSpaces.size())
        fRGBWorkingSpace = fRGBWorkingSpaces[static_cast<size_t>(row)];
}

// ---------------------------------------------------------------- transforms

TransformRef SoftProofDialog::DoMakeTransform(ProfileRef source, ProfileRef destination)
{
    if (!source || !destination)
        return {};
    // The picture is RGB: an embedded gray profile reads its first channel, and a CMYK, Lab or
    // other one gives no conversion (the picture is taken as working-space RGB).
    const cmsColorSpaceSignature from = cmsGetColorSpace(source.get());
    if (!isRgbProfile(destination) || (from != cmsSigRgbData && from != cmsSigGrayData))
        return {};
    return SoftProofColour::of(*this).multiprofile({source, destination}, INTENT_PERCEPTUAL, 0);
}

void SoftProofDialog::DoMakePictureUsingDisplayProfile(QImage& source, const QByteArray&, QImage& result,
                                                       int64_t& elapsedTicks, bool shareImage, bool,
                                                       ProfileRef displayProfile, ProfileRef deviceProfile)
{
    const int64_t t0 = ticksNow();
    if (source.isNull())
        return;
    if (!shareImage)
        result = QImage();
    SoftProofColour& colour = SoftProofColour::of(*this);
    const bool conversionOn = fTransformConversion && !fIgnoreConversionTransform;
    // A display profile that is not RGB cannot take the RGB buffer: it counts as none.
    if (!isRgbProfile(displayProfile)) {
        alertAfterPaint(*this, texts::SoftProofStrings::kNoDisplayProfile());
        return;
    }
    // The clone the picture starts as is made only where it is the outcome; the converted
    // picture is made from the source in one banded pass.
    const auto startingPicture = [&] { result = shareImage ? source : source.copy(); };

    const uint32_t intent = IntentPopup()->isEnabled() ? intentOfRow(IntentPopup()->ListIndex(), 1) : 1;
    const TransformKey key = deviceProfile ? keyOf({&fRGBWorkingSpace, &deviceProfile, &displayProfile}, intent, 0, 0)
                                           : keyOf({&fRGBWorkingSpace, &displayProfile}, intent, 0, 0);
    if (!fTransformNormal || fTransformNormalDirty || key != colour.normalKey) {
        fTransformNormal.reset();
        if (isRgbProfile(fRGBWorkingSpace)) {
            std::vector<ProfileRef> profiles = {fRGBWorkingSpace};
            if (deviceProfile)
                profiles.insert(profiles.end(), {deviceProfile, deviceProfile});
            profiles.push_back(displayProfile);
            fTransformNormal = colour.multiprofile(profiles, intent, 0);
            if (colour.onBuild)
                colour.onBuild(CachedTransform::Normal);
        }
        colour.normalKey = key;
    }
    if (!conversionOn && !fTransformNormal) {
        startingPicture();
        if (result.isNull())
            alertAfterPaint(*this, texts::SoftProofStrings::kCloneFailed());
        else
            colour.alert.paintSucceeded();
        elapsedTicks = ticksNow() - t0;
        return;
    }
    const bool refused = fTransformNormal && colour.refuseApply && colour.refuseApply(CachedTransform::Normal);
    const TransformRef none;
    StagedPicture staged = eightBitPictureThrough(source, conversionOn ? fTransformConversion : none,
                                                  refused ? none : fTransformNormal);
    if (staged.picture.isNull()) {
        startingPicture();
        alertAfterPaint(*this, result.isNull() ? texts::SoftProofStrings::kCloneFailed()
                                               : texts::SoftProofStrings::kBitmapFailed());
        elapsedTicks = ticksNow() - t0;
        return;
    }
    bool failed = false;
    if (conversionOn && !staged.firstApplied) {
        alertAfterPaint(*this, texts::SoftProofStrings::kConversionFailed());
        failed = true;
    }
    if (fTransformNormal) {
        if (staged.secondApplied) {
            fTransformNormalDirty = false;
        } else {
            alertAfterPaint(*this, texts::SoftProofStrings::kDisplayTransformFailed());
            failed = true;
        }
    }
    result = std::move(staged.picture);
    if (!failed)
        colour.alert.paintSucceeded();
    elapsedTicks = ticksNow() - t0;
}

void SoftProofDialog::DoMakePictureUsingProofingTransform(QImage& source, const QByteArray&, QImage& result,
                                                          int64_t& elapsedTicks, bool shareImage, bool,
                                                          ProfileRef displayProfile, ProfileRef deviceProfile)
{
    const int64_t t0 = ticksNow();
    if (source.isNull())
        return;
    SoftProofColour& colour = SoftProofColour::of(*this);
    // The clone the picture starts as; made only where it is the outcome.
    const auto startingPicture = [&] {
        if (shareImage) {
            result = source;
            return true;
        }
        result = QImage();
        result = source.copy();
        if (result.isNull()) {
            alertAfterPaint(*this, texts::SoftProofStrings::kCloneFailed());
            return false;
        }
        return true;
    };

    const ProfileRef display = displayProfile ? displayProfile : fDisplayProfile;
    const bool intentEnabled = IntentPopup()->isEnabled();
    const uint32_t intent = intentEnabled ? intentOfRow(IntentPopup()->ListIndex(), 0) : 1;
    const uint32_t proofingIntent = intentOfRow(ProofingIntentPopup()->ListIndex(), 0);
    uint32_t flags = kSoftProofing;
    if (GamutWarningBox()->isChecked())
        flags |= kGamutCheck;
    if (BlackPointBox()->isChecked())
        flags |= kBlackPoint;
    const TransformKey key = keyOf({&fRGBWorkingSpace, &display, &deviceProfile}, intent, proofingIntent, flags);
    if (!fTransformSoftproof || fTransformSoftproofDirty || key != colour.softproofKey) {
        fTransformSoftproof.reset();
        // Only an RGB working space and display take the RGB buffer; the device may be any.
        if (isRgbProfile(fRGBWorkingSpace) && isRgbProfile(display)) {
            colour.alarmCodes = {};
            colour.alarmCodes[0] = static_cast<uint16_t>(fGamutWarningColor.red() << 8);
            colour.alarmCodes[1] = static_cast<uint16_t>(fGamutWarningColor.green() << 8);
            colour.alarmCodes[2] = static_cast<uint16_t>(fGamutWarningColor.blue() << 8);
            fTransformSoftproof =
                colour.proofing(fRGBWorkingSpace, display, deviceProfile, intent, proofingIntent, flags);
            if (colour.onBuild)
                colour.onBuild(CachedTransform::Softproof);
        }
        colour.softproofKey = key;
    }
    if (!fTransformSoftproof) {
        if (startingPicture())
            colour.alert.paintSucceeded();
        elapsedTicks = ticksNow() - t0;
        return;
    }
    const bool refused = colour.refuseApply && colour.refuseApply(CachedTransform::Softproof);
    const TransformRef none;
    StagedPicture staged = eightBitPictureThrough(source, fTransformConversion, refused ? none : fTransformSoftproof,
                                                  &colour.alarmCodes);
    // No buffer, or a conversion that failed: the picture stays the clone, without a message.
    if (staged.picture.isNull() || (fTransformConversion && !staged.firstApplied)) {
        startingPicture();
        elapsedTicks = ticksNow() - t0;
        return;
    }
    if (staged.secondApplied) {
        fTransformSoftproofDirty = false;
        result = std::move(staged.picture);
        colour.alert.paintSucceeded();
    } else if (startingPicture()) {
        alertAfterPaint(*this, texts::SoftProofStrings::kTransformFailed());
    }
    elapsedTicks = ticksNow() - t0;
}

// ---------------------------------------------------------------- preview requests

void SoftProofDialog::DoUpdatePreview()
{
    SoftProofCanvas* canvas = OurSoftProofCanvas();
    canvas->SetDirty(true);  // the canvas makes its picture again at the next paint
    canvas->update();
}

void SoftProofDialog::DoUpdateSoftProofAndPreview()
{
    fTransformSoftproofDirty = true;
    DoUpdatePreview();
}

void SoftProofDialog::DoRefreshPreview()
{
    if (HasSelection())
        OurSoftProofCanvas()->update();
}

QImage SoftProofDialog::PictureToDraw()
{
    const QImage* shown = OurSoftProofCanvas()->PictureToDraw();
    return shown ? *shown : QImage();
}

import::LargeImage* SoftProofDialog::PictureToDrawMBS(){return fIsBlackingOutPreviews ? nullptr
                                                                                      : fOriginalImageMBS.get();
}  // namespace zentyr::proof

// ---------------------------------------------------------------- option controls

void SoftProofDialog::IntentPopup_Change()
{
    fTransformNormalDirty = true;
    fTransformSoftproofDirty = true;
    DoUpdatePreview();
}

void SoftProofDialog::ProofingIntentPopup_Change()
{
    fTransformSoftproofDirty = true;
    DoUpdatePreview();
}

void SoftProofDialog::BlackPointBox_Action()
{
    fTransformSoftproofDirty = true;
    DoUpdatePreview();
}

void SoftProofDialog::GamutWarningBox_Action() { DoUpdateSoftProofAndPreview(); }

void SoftProofDialog::PreviewBox_Action()
{
    GamutWarningLabel()->setEnabled(true);
    GamutWarningBox()->setEnabled(true);
    IntentLabel()->setEnabled(IsPrinterProfile());
    IntentPopup()->setEnabled(IsPrinterProfile());
    BlackPointLabel()->setEnabled(IsPrinterProfile());
    BlackPointBox()->setEnabled(IsPrinterProfile());
    DoUpdatePreview();
}

void SoftProofDialog::SimulatePaperColorBox_Action() {}
void SoftProofDialog::SimulateBlackInkBox_Action() {}

// A label's click inverts its box, which runs the box's action as a click would.
namespace {
bool invert(QCheckBox* box)
{
    box->setChecked(!box->isChecked());
    return true;
}
}  // namespace

bool SoftProofDialog::BlackPointLabel_MouseDown(int, int, int) { return invert(BlackPointBox()); }
bool SoftProofDialog::SimulatePaperColorLabel_MouseDown(int, int, int) { return invert(SimulatePaperColorBox()); }
bool SoftProofDialog::SimulateBlackInkLabel_MouseDown(int, int, int) { return invert(SimulateBlackInkBox()); }
bool SoftProofDialog::PreviewLabel_MouseDown(int, int, int) { return invert(PreviewBox()); }
bool SoftProofDialog::GamutWarningLabel_MouseDown(int, int, int) { return invert(GamutWarningBox()); }
bool SoftProofDialog::WorkingSpaceConversionLabel_MouseDown(int, int, int)
{
    return invert(WorkingSpaceConversionBox());
}
bool SoftProofDialog::WarnConversionLabel_MouseDown(int, int, int) { return invert(WarnConversionBox()); }
bool SoftProofDialog::WarnAssignLabel_MouseDown(int, int, int) { return invert(WarnAssignBox()); }

}  // namespace zentyr::proof
