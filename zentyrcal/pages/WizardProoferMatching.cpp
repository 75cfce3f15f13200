// The viewer's working spaces and its colour transforms: the embedded profile into the working
// space (perceptual), then the working space to the display's profile (relative colorimetric),
// both with flags 0, run over one 3-byte buffer.
//
// The transforms run in row bands on worker threads while the calling thread waits
// (colour::parallelTransform); the call stays synchronous and its bytes are those of one
// cmsDoTransform over the buffer.
#include "common/base/RegularFile.h"
#include "common/colour/ParallelTransform.h"
#include "common/store/records/CMSSupport.h"
#include "zentyrcal/pages/ProofFullScreenWindow.h"
#include "zentyrcal/pages/WizardProofer.h"
#include "zentyrcal/proof/import/ImportFrame.h"
#include "zentyrcal/proof/import/PictureFactoryHook.h"

#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <new>
#include <stdexcept>

namespace zentyr::proof {
namespace {

using import::LargeImage;

// A std::unique_ptr calls its deleter only for a non-null pointer, so a profile that failed to
// open is never passed to cmsCloseProfile.
struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

// A profile from its file; none when the path is empty, the file does not read or lcms2
// refuses it.
Profile profileAt(const QString& path)
{
    if (path.isEmpty())
        return {};
    const base::Result<QByteArray> bytes = base::readRegularFile(path, base::kMaxProfileBytes);
    if (!bytes)
        return {};
    // lcms2 takes its own copy of the block when it opens a profile for reading, so the profile
    // stays usable after bytes goes out of scope here.
    return Profile(
        cmsOpenProfileFromMem(bytes.value().constData(), static_cast<cmsUInt32Number>(bytes.value().size())));
}

QByteArray profileBytes(cmsHPROFILE profile)
{
    // Saved in two passes: with a null buffer lcms2 only reports the size, then the second call
    // writes into a buffer of that size. Either pass failing gives an empty array.
    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(profile, nullptr, &size) || size == 0)
        return {};
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    if (!cmsSaveProfileToMem(profile, bytes.data(), &size))
        return {};
    return bytes;
}

// The profile's MD5 profile ID as lcms2 computes it; empty when it cannot.
QByteArray profileId(cmsHPROFILE profile)
{
    // The order matters: cmsMD5computeID stores the digest in the profile's header, and
    // cmsGetHeaderProfileID below reads it back from there.
    if (!profile || !cmsMD5computeID(profile))
        return {};
    cmsUInt8Number id[16];
    cmsGetHeaderProfileID(profile, id);
    QByteArray bytes(sizeof id, Qt::Uninitialized);
    std::memcpy(bytes.data(), id, sizeof id);
    return bytes;
}

QString profileName(cmsHPROFILE profile)
{
    const cmsUInt32Number size = cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", nullptr, 0);
    if (size == 0)
        return {};
    // The size includes the closing zero, and the buffer starts zero-filled, so fromLatin1 finds
    // the end of the text even if the second call writes nothing.
    QByteArray text(static_cast<qsizetype>(size), '\0');
    cmsGetProfileInfoASCII(profile, cmsInfoDescription, "en", "US", text.data(), size);
    return QString::fromLatin1(text.constData());
}

// One byte a sample, integer: an RGB profile gives 3 bytes a pixel and a grey one 1.
// DoMakeTransform relies on this to refuse profiles that do not suit the pixel buffer.
cmsUInt32Number formatOf(cmsHPROFILE profile) { return cmsFormatterForColorspaceOfProfile(profile, 1, FALSE); }

// A transform over the two profiles, the formats of the first and the last.
LcmsTransform transformOver(cmsHPROFILE first, cmsHPROFILE last, cmsUInt32Number intent)
{
    cmsHPROFILE list[2] = {first, last};
    // The finished transform does not need its profiles any more, so callers may close both as
    // soon as this returns. A refusal by lcms2 comes back as an empty LcmsTransform.
    return LcmsTransform(cmsCreateMultiprofileTransform(list, 2, formatOf(first), formatOf(last), intent, 0));
}

}  // namespace

// ---------------------------------------------------------------- working spaces

bool WizardProofer::DoInitWorkingSpaces()
{
    if (m_services.workingSpacesFolder.isEmpty())
        return false;
    const QDir folder(m_services.workingSpacesFolder);
    // Hidden entries are listed too, since the two named profiles are accepted even when hidden;
    // the others are filtered by candidate. Sorting by name fixes the order of
    // fWorkingSpaceProfiles.
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    const auto is = [](const QString& name, const char* fixed) {
        return name.compare(QLatin1String(fixed), Qt::CaseInsensitive) == 0;
    };
    const auto candidate = [&](const QString& name) {
        return name.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) && !is(name, kLabFileName) &&
            !IsInvisible(name);
    };
    // An upper bound for the slots used below. The two named profiles may be counted here but take
    // no slot: with five candidates, two of them the named ones, three slots are filled and the
    // last two stay empty strings. next therefore cannot run past the end.
    const qsizetype count = std::count_if(entries.begin(), entries.end(), candidate);
    // With no candidate at all the folder is not searched for the named profiles either, and the
    // paths held so far stay as they are.
    if (count >= 1) {
        fWorkingSpaceProfiles = QStringList(count, QString());
        qsizetype next = 0;
        for (const QString& name : entries) {
            if (is(name, kLabFileName))
                continue;
            // The named files are tested before candidate, which would otherwise put them in the
            // general list as well.
            if (is(name, kAdobeRgbFileName))
                fAdobeRGBProfile = folder.filePath(name);
            else if (is(name, kLStarFileName))
                fLStarProfile = folder.filePath(name);
            else if (candidate(name))
                fWorkingSpaceProfiles[next++] = folder.filePath(name);
        }
    }
    // Index 0 makes GetWorkingSpaceProfile answer the Adobe RGB path, the one the result below
    // reports on.
    fWorkingSpaceIndex = 0;
    return !fAdobeRGBProfile.isEmpty();
}

QString WizardProofer::GetWorkingSpaceProfile() const
{
    // The L-Star profile has to exist at the moment of asking, so deleting the file falls back to
    // Adobe RGB. The fallback is not checked: its path may be empty, which profileAt turns into no
    // profile.
    if (fWorkingSpaceIndex == 1 && !fLStarProfile.isEmpty() && QFileInfo::exists(fLStarProfile))
        return fLStarProfile;
    return fAdobeRGBProfile;
}

QString WizardProofer::GetWorkingSpaceProfileAbsolutePath() const
{
    const QString profile = GetWorkingSpaceProfile();
    // Unlike GetWorkingSpaceProfile, this never answers an empty path; callers have to be ready
    // for the exception.
    if (profile.isEmpty())
        throw std::runtime_error("GetWorkingSpaceProfileAbsolutePath: there is no working-space profile");
    return QFileInfo(profile).absoluteFilePath();
}

// ---------------------------------------------------------------- transforms

LcmsTransform WizardProofer::DoMakeTransform(cmsHPROFILE source, cmsHPROFILE destination)
{
    if (!source || !destination)
        return {};
    // A CMYK, Lab or other source would read 4 or more bytes a pixel from the 3-byte buffer.
    if (!colour::isRgb8Format(formatOf(destination)) ||
        !(colour::isRgb8Format(formatOf(source)) || colour::isGray8Format(formatOf(source))))
        return {};
    return transformOver(source, destination, INTENT_PERCEPTUAL);
}

void WizardProofer::makeConversionTransform()
{
    // Dropped first, so that each early return below leaves no conversion, and the picture then
    // goes through the display stage alone.
    fTransformConversion.reset();
    if (fEmbeddedProfile.isEmpty())
        return;
    const Profile embedded(
        cmsOpenProfileFromMem(fEmbeddedProfile.constData(), static_cast<cmsUInt32Number>(fEmbeddedProfile.size())));
    const Profile workingSpace = profileAt(GetWorkingSpaceProfile());
    // Profiles are compared by description, not by content: an embedded profile with the working
    // space's name counts as that space and its pixels are not converted.
    if (!embedded || !workingSpace || profileName(embedded.get()) == profileName(workingSpace.get()))
        return;
    // Both profiles are closed on return, while the transform lives on in the member.
    fTransformConversion = DoMakeTransform(embedded.get(), workingSpace.get());
}

QString WizardProofer::displayProfilePath(const store::RecordGamma* gamma) const
{
    // Without a display object there is no profile to look up.
    if (!gamma)
        return {};
    // A supplied lookup replaces CMSSupport altogether; an empty answer from it is not followed by
    // a second try.
    if (m_services.displayProfile)
        return m_services.displayProfile(*gamma);
    QString path;
    store::CMSSupport::GetProfilePath(*gamma, path);
    return path;
}

void WizardProofer::alert(const QString& text) const
{
    if (m_services.alert)
        m_services.alert(text);
}

bool WizardProofer::DoMatchPreviewPictureMBS(const store::RecordGamma* gamma, int64_t whichImage)
{
    const QString path = displayProfilePath(gamma);
    // No profile file is not an error: matching is skipped and the answer is still true, as on
    // every path of this method. The result does not tell whether a matched picture was made.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return true;
    const Profile display = profileAt(path);
    const Profile workingSpace = profileAt(GetWorkingSpaceProfile());
    // Cleared before the display profile is examined, so a file that does not open as a profile
    // leaves no colour space from the previous display.
    fDisplayProfileColorSpace.reset();
    if (display) {
        colordevice::DisplayColorSpace space;
        space.profile = profileBytes(display.get());
        space.space = colordevice::colorSpaceOfProfile(space.profile);
        fDisplayProfileColorSpace = std::move(space);
    }
    if (display && workingSpace) {
        // 0 is the print preview and 1 the user's picture; another value updates the colour space
        // and matches nothing.
        if (whichImage == 0)
            DoMakePictureMBSUsingDisplayProfile(fPrintPreviewPictureMBS, fMatchedPictureMBS, workingSpace.get(),
                                                display.get());
        else if (whichImage == 1)
            DoMakePictureMBSUsingDisplayProfile(fUserPictureMBS, fUserMatchedPictureMBS, workingSpace.get(),
                                                display.get());
    }
    return true;
}

void WizardProofer::DoMakePictureMBSUsingDisplayProfile(const Picture& source, Picture& result,
                                                        cmsHPROFILE sourceProfile, cmsHPROFILE displayProfile)
{
    // Tested before result is freed, so without a source an earlier matched picture is kept.
    if (!source)
        return;
    import::freePicture(result);
    // From here on a failure leaves result empty, and pictureShown then falls back to the
    // unmatched picture.
    if (!displayProfile) {
        alert(QStringLiteral("Not being given a display profile!"));
        return;
    }
    // The pixels are worked on in a copy, because the source is still needed for the uncalibrated
    // view and for the next match.
    result = clonePicture(*source);
    if (!result) {
        alert(QStringLiteral("Unexpected error cloning a copy of the original image!"));
        return;
    }
    // Built once and reused, unless the display's profile or the working space changed since:
    // after a calibration the display has a new profile, and the old transform would show the
    // calibrated view through the profile it had before.
    const QByteArray key = profileId(sourceProfile) + profileId(displayProfile);
    // The key is the two 16-byte IDs joined, working space first, 32 bytes when both are known.
    // When neither can be computed it is empty and cannot prove that nothing changed, so the
    // transform is rebuilt on each call.
    if (!fTransformNormal || fTransformNormalDirty || key.isEmpty() || key != m_displayTransformKey) {
        // Transform and key are dropped together; if the build fails, no key is left that could
        // match, and the next call tries again.
        fTransformNormal.reset();
        m_displayTransformKey.clear();
        if (sourceProfile) {
            fTransformNormal = transformOver(sourceProfile, displayProfile, INTENT_RELATIVE_COLORIMETRIC);
            // Counts attempts, including those for which lcms2 gives no transform.
            ++m_displayTransformBuilds;
            if (fTransformNormal)
                m_displayTransformKey = key;
        }
    }
    // With nothing to apply, result stays the plain RGB copy.
    if (!fTransformConversion && !fTransformNormal)
        return;
    std::vector<uint8_t> buffer;
    if (!fillPixelBuffer(*result, buffer)) {
        alert(QStringLiteral("Unexpected error making a temp bitmap for preview!"));
        return;
    }
    // Read now because result is freed before the new picture is made.
    const int64_t width = result->width(), height = result->height();
    // The conversion has to come first: the display transform takes working-space values as its
    // input. Both write back into the same buffer.
    if (fTransformConversion &&
        !applyTransform(fTransformConversion.get(), TransformStage::Conversion, buffer, width, height))
        alert(QStringLiteral("Unexpected error applying the conversion transform!"));
    if (fTransformNormal) {
        // The flag is cleared only after a successful run, so a transform marked dirty that fails
        // to run is built again next time.
        if (applyTransform(fTransformNormal.get(), TransformStage::Display, buffer, width, height))
            fTransformNormalDirty = false;
        else
            alert(QStringLiteral("Unexpected error applying the display profile transform!"));
    }
    import::freePicture(result);
    Picture made = import::newPicture(width, height, import::kImageFormatRGB);
    if (!made)
        return;
    // Rows lie end to end without padding: at a width of 100 a row is 300 bytes, and row 2 starts
    // at byte 600.
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int64_t y = 0; y < height; ++y)
        (void)made->setRowInFormat(
            y, import::kImageFormatRGB,
            std::span<const uint8_t>(buffer.data() + static_cast<size_t>(y) * rowBytes, rowBytes));
    result = std::move(made);
}

WizardProofer::Picture WizardProofer::clonePicture(const LargeImage& source)
{
    Picture made = import::newPicture(source.width(), source.height(), import::kImageFormatRGB);
    if (!made)
        return {};
    // A row that cannot be stored gives up the whole copy rather than answering a partly filled
    // picture.
    for (int64_t y = 0; y < source.height(); ++y)
        if (!made->setRowInFormat(y, import::kImageFormatRGB, source.rowRGB(y)).ok())
            return {};
    return made;
}

bool WizardProofer::fillPixelBuffer(const LargeImage& picture, std::vector<uint8_t>& buffer)
{
    const size_t rowBytes = static_cast<size_t>(picture.width()) * 3;
    try {
        // A large picture may not fit in memory; the exception is turned into false here so that
        // the caller can show its message.
        buffer.assign(rowBytes * static_cast<size_t>(picture.height()), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int64_t y = 0; y < picture.height(); ++y) {
        const std::vector<uint8_t> row = picture.rowRGB(y);
        // A row of another length would shift or overrun the rows after it, so the buffer is
        // refused instead.
        if (row.size() != rowBytes)
            return false;
        std::copy(row.begin(), row.end(),
                  buffer.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * rowBytes));
    }
    return true;
}

bool WizardProofer::applyTransform(void* transform, TransformStage, std::vector<uint8_t>& buffer, int64_t width,
                                   int64_t height)
{
    const size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    // The workers address the buffer by width and height alone, so its size has to agree first: 10
    // by 4 pixels need exactly 120 bytes.
    if (buffer.size() != w * h * 3)
        return false;
    return colour::transformRgbInPlace(transform, buffer.data(), w, h, w * 3, m_transformWorkers);
}

// ---------------------------------------------------------------- what is drawn

const LargeImage* WizardProofer::PictureToDrawMBS(bool calibrated) const
{
    // The pointer is borrowed from the member that owns the picture, and a new match frees the
    // matched one; do not keep it across a call to DoMatchPreviewPictureMBS.
    if (fWhichImage == 0)
        return calibrated ? fMatchedPictureMBS.get() : fPrintPreviewPictureMBS.get();
    return calibrated ? fUserMatchedPictureMBS.get() : fUserPictureMBS.get();
}

const LargeImage* WizardProofer::pictureShown(bool calibrated) const
{
    // A calibrated view without a matched picture shows the unmatched one, so null comes back only
    // when that is missing too.
    const LargeImage* matched = calibrated ? PictureToDrawMBS(true) : nullptr;
    return matched ? matched : PictureToDrawMBS(false);
}

// The full-screen window keeps no scaled copies yet, so there is none to answer.
const LargeImage* WizardProofer::PictureToDrawFullscreenCachedMBS(bool calibrated) const
{
    if (!fFullScreenWindow)
        return nullptr;
    return (calibrated ? fFullScreenWindow->fCachedCalibratedPictureMBS
                       : fFullScreenWindow->fCachedUncalibratedPictureMBS)
        .get();
}

}  // namespace zentyr::proof
