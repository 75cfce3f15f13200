/*
 * Opens colour profiles with lcms2, builds transforms from them and runs these over 8-bit RGB
 * pictures. Profiles travel as shared handles that close themselves, while a table under a lock
 * remembers which file each came from. Transforms built from those handles go either to
 * eightBitPictureThrough, which makes a new picture and applies up to two of them in bands, or to
 * applyInPlace, which changes a given picture. Refused input and failed calls come back as empty
 * handles, empty values or false, so callers have to test the result. Alerts go to the window's
 * host or dialogs, at once or through the deferred alert.
 */
#include "zentyrcal/proof/SoftProofColour.h"

#include "common/colour/ParallelTransform.h"
#include "common/ui/DialogService.h"
#include "zentyrcal/proof/SoftProofDialog.h"
#include "zentyrcal/proof/SoftProofHost.h"

#include <QFileInfo>
#include <QImage>
#include <QPointer>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

namespace zentyr::proof {
namespace {

// Which file each open profile came from: lcms2 does not keep it.
std::mutex gFilesLock;
// Hold gFilesLock for as long as the returned map is in use. The key is the raw lcms2 handle, so
// an entry is valid only while its profile is open.
std::map<const void*, QString>& openedFiles()
{
    static std::map<const void*, QString> files;
    return files;
}

// Takes ownership of an open handle; the last ProfileRef to go closes it. A null handle gives an
// empty reference, and only a profile with a file name gets an entry in the table.
ProfileRef holdOpened(cmsHPROFILE profile, const QString& file = {})
{
    if (!profile)
        return {};
    if (!file.isEmpty()) {
        const std::lock_guard lock(gFilesLock);
        openedFiles()[profile] = file;
    }
    return ProfileRef(profile, [](void* p) {
        {
            // The entry goes before the profile is closed. In the other order another thread could
            // open a profile at the same address, and this erase would remove the new profile's
            // file name.
            const std::lock_guard lock(gFilesLock);
            openedFiles().erase(p);
        }
        cmsCloseProfile(p);
    });
}

}  // namespace

SoftProofColour::SoftProofColour(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("SoftProofColour"));
}

SoftProofColour& SoftProofColour::of(SoftProofDialog& window)
{
    // There is one object per window, made on first use. It is the window's direct child, so the
    // window deletes it, and later calls find it again.
    if (auto* found = window.findChild<SoftProofColour*>(QString(), Qt::FindDirectChildrenOnly))
        return *found;
    return *new SoftProofColour(&window);
}

ProfileRef SoftProofColour::openFile(const QString& path) const
{
    // A pipe or a device under a profile's name is never opened: it could block or never end.
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return {};
    const QString absolute = file.absoluteFilePath();
    // The absolute path is recorded, so profileFileOf gives a full path even when the caller
    // passed a relative one.
    return holdOpened(cmsOpenProfileFromFile(absolute.toLocal8Bit().constData(), "r"), absolute);
}

ProfileRef SoftProofColour::openMemory(const QByteArray& bytes) const
{
    if (bytes.isEmpty())
        return {};
    // lcms2 makes its own copy of the block when reading from memory, so the byte array need not
    // outlive this call. No file is recorded, and profileFileOf answers with an empty string.
    return holdOpened(cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size())));
}

ProfileRef SoftProofColour::builtInSRGB() const { return holdOpened(cmsCreate_sRGBProfile()); }

TransformRef SoftProofColour::multiprofile(const std::vector<ProfileRef>& profiles, uint32_t intent,
                                           uint32_t flags) const
{
    // A chain needs at least an input and an output profile, and one empty link refuses it all.
    // The pixel formats come from the two ends only: an RGB first and a CMYK last profile give
    // three bytes in and four bytes out per pixel.
    if (profiles.size() < 2)
        return {};
    std::vector<cmsHPROFILE> handles;
    for (const ProfileRef& profile : profiles) {
        if (!profile)
            return {};
        handles.push_back(profile.get());
    }
    return holdTransform(cmsCreateMultiprofileTransform(handles.data(), static_cast<cmsUInt32Number>(handles.size()),
                                                        eightBitFormatOf(profiles.front()),
                                                        eightBitFormatOf(profiles.back()), intent, flags));
}

TransformRef SoftProofColour::proofing(const ProfileRef& input, const ProfileRef& output, const ProfileRef& proof,
                                       uint32_t intent, uint32_t proofingIntent, uint32_t flags) const
{
    // The proof profile is not tested here. lcms2 uses it only when the flags ask for soft
    // proofing or a gamut check; with neither flag the result is a plain input to output
    // transform.
    if (!input || !output)
        return {};
    return holdTransform(cmsCreateProofingTransform(input.get(), eightBitFormatOf(input), output.get(),
                                                    eightBitFormatOf(output), proof.get(), intent, proofingIntent,
                                                    flags));
}

void alertNow(SoftProofDialog& window, const QString& message)
{
    // The host comes first and the dialog service second; with neither set the message is dropped.
    if (SoftProofHost* host = window.services().host) {
        host->DoAlert(message);
        return;
    }
    if (ui::DialogService* dialogs = window.services().dialogs) {
        ui::AlertRequest request;
        request.message = message;
        dialogs->alert(request);
    }
}

void alertAfterPaint(SoftProofDialog& window, const QString& message)
{
    // The alert may be shown after the window has gone, so the callback holds a QPointer and then
    // does nothing.
    QPointer<SoftProofDialog> target(&window);
    SoftProofColour::of(window).alert.post(&window, message, [target](const QString& text) {
        if (target)
            alertNow(*target, text);
    });
}

QString profileFileOf(const ProfileRef& profile)
{
    const std::lock_guard lock(gFilesLock);
    const auto found = openedFiles().find(profile.get());
    // The name is copied while the lock is still held, so a profile closed on another thread
    // cannot remove it halfway. An empty reference has no entry and gives an empty string.
    return found == openedFiles().end() ? QString() : found->second;
}

QByteArray profileIdOf(const ProfileRef& profile)
{
    // lcms2 computes the MD5 and stores it in the open profile's header, from which it is read
    // below. The result is 16 raw bytes, not hexadecimal text.
    if (!profile || !cmsMD5computeID(profile.get()))
        return {};
    cmsUInt8Number id[16];
    cmsGetHeaderProfileID(profile.get(), id);
    return QByteArray(reinterpret_cast<const char*>(id), sizeof id);
}

QString profileDescription(const ProfileRef& profile)
{
    if (!profile)
        return {};
    // The first call only asks for the size, which includes the closing zero; the second fills the
    // buffer. The string conversion stops at that zero.
    const cmsUInt32Number size =
        cmsGetProfileInfoASCII(profile.get(), cmsInfoDescription, cmsNoLanguage, cmsNoCountry, nullptr, 0);
    if (size == 0)
        return {};
    QByteArray text(static_cast<qsizetype>(size), '\0');
    cmsGetProfileInfoASCII(profile.get(), cmsInfoDescription, cmsNoLanguage, cmsNoCountry, text.data(), size);
    return QString::fromLatin1(text.constData());
}

QByteArray profileBytesOf(const ProfileRef& profile)
{
    cmsUInt32Number size = 0;
    // A null buffer makes lcms2 report the needed size, and the second call writes the profile.
    // Failure of either call gives an empty array.
    if (!profile || !cmsSaveProfileToMem(profile.get(), nullptr, &size) || size == 0)
        return {};
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    if (!cmsSaveProfileToMem(profile.get(), bytes.data(), &size))
        return {};
    return bytes;
}

bool isRgbProfile(const ProfileRef& profile) { return profile && cmsGetColorSpace(profile.get()) == cmsSigRgbData; }

uint32_t eightBitFormatOf(const ProfileRef& profile)
{
    // One byte per channel, as integers: an RGB profile gives a three-byte pixel format and a CMYK
    // one four. Without a profile the format is 0.
    return profile ? cmsFormatterForColorspaceOfProfile(profile.get(), 1, FALSE) : 0;
}

namespace {

bool applyTo(const TransformRef& transform, QImage& picture, const colour::AlarmCodes* codes)
{
    // The transform works on three-byte pixels, so another picture format is refused rather than
    // converted. False then means that the picture is unchanged.
    if (!transform || picture.isNull() || picture.format() != QImage::Format_RGB888)
        return false;
    const auto width = static_cast<size_t>(picture.width()), height = static_cast<size_t>(picture.height()),
               rowBytes = static_cast<size_t>(picture.bytesPerLine());
    return codes ? colour::transformRgbInPlaceWithAlarm(transform.get(), picture.bits(), width, height, rowBytes, *codes)
                 : colour::transformRgbInPlace(transform.get(), picture.bits(), width, height, rowBytes);
}

// What applyTo takes: 8-bit RGB out, 8-bit RGB or gray in.
bool takesRgbPicture(const TransformRef& transform)
{
    if (!transform || !colour::isRgb8Format(cmsGetTransformOutputFormat(transform.get())))
        return false;
    const cmsUInt32Number input = cmsGetTransformInputFormat(transform.get());
    return colour::isRgb8Format(input) || colour::isGray8Format(input);
}

// Rows [first, first + count) of `source` as 3-byte RGB into `target`, byte for byte as Qt's
// conversion gives them; only for the formats fastRowCopy names.
bool fastRowCopy(QImage::Format format) { return format == QImage::Format_RGB888 || format == QImage::Format_RGB32; }

// `target` is the buffer's bits with `rowBytes` a row, taken once before the bands: scanLine
// from several threads would count detaches without a lock.
void copyRows(const QImage& source, uchar* target, size_t rowBytes, int first, int count)
{
    const int width = source.width();
    for (int y = first; y < first + count; ++y) {
        uchar* out = target + static_cast<size_t>(y) * rowBytes;
        if (source.format() == QImage::Format_RGB888) {
            std::memcpy(out, source.constScanLine(y), rowBytes);
            continue;
        }
        // Format_RGB32 holds one 32-bit word per pixel; the fourth byte is dropped.
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            out[3 * x] = static_cast<uchar>(qRed(in[x]));
            out[3 * x + 1] = static_cast<uchar>(qGreen(in[x]));
            out[3 * x + 2] = static_cast<uchar>(qBlue(in[x]));
        }
        // Qt pads each row to a multiple of four bytes, and a new QImage is uninitialised. A width
        // of 5 uses 15 of 16 bytes, so one byte is cleared here.
        std::memset(out + 3 * width, 0, rowBytes - static_cast<size_t>(3 * width));
    }
}

}  // namespace

// Copies or converts the source to RGB888, then runs the two transforms over it in turn. The
// source is not changed. A null source, or a picture that cannot be made, returns a null picture
// with nothing run.
StagedPicture eightBitPictureThrough(const QImage& source, const TransformRef& first, const TransformRef& second,
                                     const colour::AlarmCodes* codes)
{
    StagedPicture staged;
    if (source.isNull())
        return staged;
    // Another format goes through Qt's own conversion first, on this thread.
    const bool copyInBands = fastRowCopy(source.format());
    staged.picture =
        copyInBands ? QImage(source.size(), QImage::Format_RGB888) : source.convertToFormat(QImage::Format_RGB888);
    if (staged.picture.isNull())
        return staged;
    if (copyInBands) {
        // A picture built from a size alone has none of the source's colour space, resolution,
        // offset or texts, so they are carried over by hand. Qt's own conversion in the other
        // branch keeps them.
        staged.picture.setColorSpace(source.colorSpace());
        staged.picture.setDotsPerMeterX(source.dotsPerMeterX());
        staged.picture.setDotsPerMeterY(source.dotsPerMeterY());
        staged.picture.setOffset(source.offset());
        for (const QString& key : source.textKeys())
            staged.picture.setText(key, source.text(key));
    }
    // A missing or unsuitable transform is skipped, not treated as an error: the picture is still
    // returned, and the matching applied flag stays false.
    const bool runFirst = takesRgbPicture(first), runSecond = takesRgbPicture(second);
    std::atomic<bool> firstFailed = false, secondFailed = false;
    QImage& picture = staged.picture;
    uchar* bits = picture.bits();
    const auto width = static_cast<size_t>(picture.width());
    const auto rowBytes = static_cast<size_t>(picture.bytesPerLine());
    // Within a band the order is copy, first, second, so the second transform reads the first
    // one's output. Bands cover separate rows and share only the failure flags, which are atomic
    // because several bands may set them at once.
    const auto band = [&](size_t top, size_t count) {
        if (copyInBands)
            copyRows(source, bits, rowBytes, static_cast<int>(top), static_cast<int>(count));
        uint8_t* rows = bits + top * rowBytes;
        if (runFirst && !colour::transformRgbInPlace(first.get(), rows, width, count, rowBytes, 1))
            firstFailed = true;
        if (runSecond && !colour::transformRgbInPlace(second.get(), rows, width, count, rowBytes, 1))
            secondFailed = true;
    };
    std::optional<colour::AlarmCodesHeld> held;
    // The alarm colours concern the second transform only. The holder is declared outside the band
    // function so that it lives until all bands have finished.
    if (runSecond && codes)
        held.emplace(*codes);
    colour::forEachBand(static_cast<size_t>(picture.height()), band);
    // One failed band is enough to report the transform as not applied, although other bands may
    // already hold converted rows.
    staged.firstApplied = runFirst && !firstFailed;
    staged.secondApplied = runSecond && !secondFailed;
    return staged;
}

bool applyInPlace(const TransformRef& transform, QImage& picture) { return applyTo(transform, picture, nullptr); }

bool applyInPlace(const TransformRef& transform, QImage& picture, const colour::AlarmCodes& codes)
{
    return applyTo(transform, picture, &codes);
}

}  // namespace zentyr::proof
