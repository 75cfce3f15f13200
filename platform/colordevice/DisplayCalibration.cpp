#include "platform/colordevice/DisplayCalibration.h"

#include "platform/colordevice/ColorDeviceError.h"
#include "platform/colordevice/DisplayProfileFile.h"
#include "platform/colordevice/Vcgt.h"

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
