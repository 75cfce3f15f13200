#include "platform/colordevice/DisplayCalibration.h"

#include "platform/colordevice/ColorDeviceError.h"
#include "platform/colordevice/DisplayProfileFile.h"
#include "platform/colordevice/Vcgt.h"

#include <QtEndian>

#include <lcms2.h>

namespace zentyr::colordevice {

namespace {

int closeProfile(void* handle) { return cmsCloseProfile(handle); }

QByteArray rawTag(cmsHPROFILE profile, cmsTagSignature signature)
{
    if (!cmsIsTag(profile, signature))
        return {};
    QByteArray bytes(static_cast<qsizetype>(cmsReadRawTag(profile, signature, nullptr, 0)), '\0');
    bytes.resize(static_cast<qsizetype>(
        cmsReadRawTag(profile, signature, bytes.data(), static_cast<cmsUInt32Number>(bytes.size()))));
    return bytes;
}

constexpr qsizetype kTagCountOffset = kIccHeaderBytes;
constexpr quint64 kTagEntryBytes = 12;

quint32 bigEndianAt(const QByteArray& bytes, qsizetype offset)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + offset);
}

// What keeps the profile's vcgt from being read, by its tag table (none when nothing does):
// lcms2 passes over an entry it cannot read as if the tag were not there, and a damaged
// calibration would then load as none. The bytes hold at least the header and the tag count,
// and the size the header gives lies within them (readDisplayProfile).
const char* vcgtEntryFault(const QByteArray& bytes)
{
    const quint64 declared = bigEndianAt(bytes, 0);
    const quint32 count = bigEndianAt(bytes, kTagCountOffset);
    if (count == 0)
        return "it has no tags";
    const quint64 tableEnd = quint64(kTagCountOffset) + 4 + kTagEntryBytes * count;
    if (tableEnd > declared)
        return "its tag table runs past the size its header gives";
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype entry = qsizetype(kTagCountOffset + 4 + kTagEntryBytes * i);
        if (bigEndianAt(bytes, entry) != quint32(cmsSigVcgtTag))
            continue;
        const quint64 offset = bigEndianAt(bytes, entry + 4), size = bigEndianAt(bytes, entry + 8);
        if (offset < tableEnd || offset + size > declared)
            return "its vcgt tag lies outside the profile";
        // lcms2 reads an entry of no bytes as no tag, wherever it lies.
        if (size == 0)
            return "its vcgt tag is empty";
    }
    return nullptr;
}

}  // namespace

base::Result<DisplayProfile> openDisplayProfile(const QString& path)
{
    auto file = readDisplayProfile(path);
    if (!file)
        return colorDeviceFailure(ColorDeviceError::BadProfile, QString::fromStdString(file.error().message));
    DisplayProfile profile{std::move(file).value().bytes, {nullptr, closeProfile}};
    profile.handle.reset(
        cmsOpenProfileFromMem(profile.bytes.constData(), static_cast<cmsUInt32Number>(profile.bytes.size())));
    if (!profile.handle)
        return colorDeviceFailure(ColorDeviceError::BadProfile, path + ": not an ICC profile");
    return profile;
}

base::Result<display::TransferTables> calibrationTables(const display::DisplayInfo& display,
                                                        const DisplayProfile& profile, const QString& profilePath)
{
    const int size = display.gammaCapacity;
    if (const char* fault = vcgtEntryFault(profile.bytes))
        return colorDeviceFailure(ColorDeviceError::VcgtRefused,
                                  profilePath + ": the calibration cannot be read (" + fault + ")");
    const QByteArray vcgt = rawTag(profile.handle.get(), cmsSigVcgtTag);
    if (vcgt.isEmpty())
        return display::TransferTables::identity(size);
    auto lut = vcgtVideoLut(vcgt, size);
    if (!lut)
        return colorDeviceFailure(ColorDeviceError::VcgtRefused,
                                  profilePath + ": " + QString::fromStdString(lut.error().message));
    return lut;
}

}  // namespace zentyr::colordevice
