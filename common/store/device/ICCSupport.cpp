#include "common/store/device/ICCSupport.h"

#include "common/base/WholeFile.h"

#include <QFile>
#include <QtEndian>

#include <lcms2.h>

#include <utility>

namespace zentyr::store {

struct ICCProfileAccess {
    static cmsHPROFILE handle(const ICCProfile& profile) { return static_cast<cmsHPROFILE>(profile.m_profile); }
    static void set(ICCProfile& profile, cmsHPROFILE handle, const QString& path)
    {
        profile.m_profile = handle;
        profile.m_path = path;
    }
};

ICCProfile::~ICCProfile()
{
    ICCSupport::ICC_CloseProfile(*this);
}

ICCProfile::ICCProfile(ICCProfile&& other) noexcept
    : m_profile(std::exchange(other.m_profile, nullptr)), m_path(std::move(other.m_path))
{
}

ICCProfile& ICCProfile::operator=(ICCProfile&& other) noexcept
{
    if (this != &other) {
        ICCSupport::ICC_CloseProfile(*this);
        m_profile = std::exchange(other.m_profile, nullptr);
        m_path = std::move(other.m_path);
    }
    return *this;
}

OSType tagSignature(const QString& text)
{
    if (text.size() != 4)
        return 0;
    OSType value = 0;
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return 0;
        value = (value << 8) | c.unicode();
    }
    return value;
}

namespace ICCSupport {
namespace {

cmsTagSignature lcmsTag(OSType tag)
{
    return static_cast<cmsTagSignature>(tag);
}

}  // namespace

int64_t ICC_OpenMonitorProfile(colordevice::ColorDevice& device, display::DisplayId id, ICCProfile& profile)
{
    ICC_CloseProfile(profile);
    const auto path = device.profilePath(id);
    if (!path)
        return kStatusProfileNotFound;
    return ICC_OpenProfile(path.value(), profile);
}

int64_t ICC_OpenProfile(const QString& file, ICCProfile& profile)
{
    ICC_CloseProfile(profile);
    QFile source(file);
    if (!source.exists())
        return kStatusFileNotFound;
    if (!source.open(QIODevice::ReadOnly))
        return kStatusIOError;
    // The bytes are kept in memory, so that an update can replace the file it came from.
    const QByteArray bytes = source.readAll();
    if (bytes.isEmpty())
        return kStatusFatalProfile;
    cmsHPROFILE handle = cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()));
    if (!handle)
        return kStatusFatalProfile;
    ICCProfileAccess::set(profile, handle, file);
    return 0;
}

bool ICC_TagExists(const ICCProfile& profile, OSType tag)
{
    cmsHPROFILE handle = ICCProfileAccess::handle(profile);
    return handle && cmsIsTag(handle, lcmsTag(tag));
}

int64_t ICC_GetTagSize(const ICCProfile& profile, OSType tag, uint32_t& size)
{
    cmsHPROFILE handle = ICCProfileAccess::handle(profile);
    if (!handle)
        return kStatusBadParameter;
    if (!cmsIsTag(handle, lcmsTag(tag)))
        return kStatusElementNotFound;
    size = cmsReadRawTag(handle, lcmsTag(tag), nullptr, 0);
    return 0;
}

int64_t ICC_GetTagData(const ICCProfile& profile, OSType tag, uint32_t& size, void* buffer)
{
    cmsHPROFILE handle = ICCProfileAccess::handle(profile);
    if (!handle || (!buffer && size > 0))
        return kStatusBadParameter;
    if (!cmsIsTag(handle, lcmsTag(tag)))
        return kStatusElementNotFound;
    size = cmsReadRawTag(handle, lcmsTag(tag), buffer, size);
    return 0;
}

int64_t ICC_SetTagData(ICCProfile& profile, OSType tag, uint32_t size, const void* data)
{
    cmsHPROFILE handle = ICCProfileAccess::handle(profile);
    if (!handle || (!data && size > 0))
        return kStatusBadParameter;
    return cmsWriteRawTag(handle, lcmsTag(tag), data, size) ? 0 : kStatusFatalProfile;
}

int64_t ICC_DeleteTag(ICCProfile& profile, OSType tag)
{
    cmsHPROFILE handle = ICCProfileAccess::handle(profile);
    if (!handle)
        return kStatusBadParameter;
    if (!cmsIsTag(handle, lcmsTag(tag)))
        return kStatusElementNotFound;
    return cmsWriteTag(handle, lcmsTag(tag), nullptr) ? 0 : kStatusFatalProfile;
}

int64_t ICC_UpdateProfile(ICCProfile& profile)
{
    cmsHPROFILE handle = ICCProfileAccess::handle(profile);
    if (!handle)
        return kStatusBadParameter;
    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(handle, nullptr, &size) || size == 0)
        return kStatusFatalProfile;
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    if (!cmsSaveProfileToMem(handle, bytes.data(), &size))
        return kStatusFatalProfile;
    if (base::replaceFileWhole(profile.path(), bytes))
        return kStatusIOError;
    return 0;
}

int64_t ICC_CloseProfile(ICCProfile& profile)
{
    cmsHPROFILE handle = ICCProfileAccess::handle(profile);
    if (!handle)
        return 0;
    const bool closed = cmsCloseProfile(handle);
    ICCProfileAccess::set(profile, nullptr, profile.path());
    return closed ? 0 : kStatusIOError;
}

QByteArray readWholeTag(const ICCProfile& profile, OSType tag, int64_t& status)
{
    uint32_t size = 0;
    status = ICC_GetTagSize(profile, tag, size);
    if (status != 0)
        return {};
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    status = ICC_GetTagData(profile, tag, size, bytes.data());
    if (status != 0)
        return {};
    bytes.truncate(static_cast<qsizetype>(size));
    return bytes;
}

uint32_t SwapInt16BigToHost(uint32_t value)
{
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        return ((value & 255u) << 8) | ((value & 65280u) >> 8);
    return value;
}

uint32_t SwapInt16HostToBig(uint32_t value)
{
    return SwapInt16BigToHost(value);
}

OSType SwapOSTypeBigToHost(OSType value)
{
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        return qbswap(value);
    return value;
}

OSType SwapOSTypeHostToBig(OSType value)
{
    return SwapOSTypeBigToHost(value);
}

}  // namespace ICCSupport
}  // namespace zentyr::store
