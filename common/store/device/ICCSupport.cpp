/*
 * Opens ICC profiles through lcms2 from bytes held in memory, reads and edits their tags, and
 * writes them back to their files. Setting or deleting a tag changes only the open profile;
 * ICC_UpdateProfile serialises it, restores the original header and replaces the file, and closing
 * without that call drops the edits. The ICC_ calls that return a number answer 0 for success.
 */
#include "common/store/device/ICCSupport.h"

#include "common/base/RegularFile.h"
#include "common/base/WholeFile.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <lcms2.h>

#include <utility>

namespace zentyr::store {

// Handle, path and header are set together; leaving out the header clears it, which is what
// closing relies on.
struct ICCProfileAccess {
    static cmsHPROFILE handle(const ICCProfile& profile) { return static_cast<cmsHPROFILE>(profile.m_profile); }
    static const QByteArray& header(const ICCProfile& profile) { return profile.m_header; }
    static void set(ICCProfile& profile, cmsHPROFILE handle, const QString& path, const QByteArray& header = {})
    {
        profile.m_profile = handle;
        profile.m_path = path;
        profile.m_header = header;
    }
};

ICCProfile::~ICCProfile() { ICCSupport::ICC_CloseProfile(*this); }

// The source's handle becomes null, so its destructor does not close the profile a second time.
ICCProfile::ICCProfile(ICCProfile&& other) noexcept
    : m_profile(std::exchange(other.m_profile, nullptr)), m_path(std::move(other.m_path)),
      m_header(std::move(other.m_header))
{
}

ICCProfile& ICCProfile::operator=(ICCProfile&& other) noexcept
{
    // Without this test a self-assignment would close the very handle it is meant to keep.
    if (this != &other) {
        ICCSupport::ICC_CloseProfile(*this);
        m_profile = std::exchange(other.m_profile, nullptr);
        m_path = std::move(other.m_path);
        m_header = std::move(other.m_header);
    }
    return *this;
}

// Packs four characters into one number, the first in the highest byte: "desc" gives 0x64657363.
// Any other length, or a character above 0xFF, gives 0.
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

constexpr qsizetype kHeaderSize = 128;
constexpr qsizetype kFlagsOffset = 44;
constexpr qsizetype kIntentOffset = 64;
constexpr qsizetype kIdOffset = 84;
constexpr qsizetype kIdSize = 16;

cmsTagSignature lcmsTag(OSType tag) { return static_cast<cmsTagSignature>(tag); }

// One pointer per thread, so a write on another thread does not add to this thread's list.
thread_local QStringList* t_writeCauses = nullptr;  // while takingWriteCauses runs its call

// lcms2 writes its own CMM, version, creator, platform and date into the header it saves: the
// profile's own header goes back over them, all but the size (bytes 0-3) and the ID. An ID the
// original carried is computed again for the new content (MD5 with the flags, the intent and
// the ID itself zeroed); a zero ID stays zero.
void keepOriginalHeader(const QByteArray& original, QByteArray& saved)
{
    if (original.size() < kHeaderSize || saved.size() < kHeaderSize)
        return;
    const QByteArray noId(kIdSize, '\0');
    const bool hadId = original.mid(kIdOffset, kIdSize) != noId;
    // Bytes 4 to 127 come from the original; bytes 0 to 3 keep the new size, which may differ
    // after tag edits.
    saved.replace(4, kHeaderSize - 4, original.mid(4, kHeaderSize - 4));
    saved.replace(kIdOffset, kIdSize, noId);
    if (!hadId)
        return;
    // The flags and intent are zeroed in a copy, so the saved header keeps their real values while
    // the hash ignores them.
    QByteArray hashed = saved;
    hashed.replace(kFlagsOffset, 4, QByteArray(4, '\0'));
    hashed.replace(kIntentOffset, 4, QByteArray(4, '\0'));
    saved.replace(kIdOffset, kIdSize, QCryptographicHash::hash(hashed, QCryptographicHash::Md5));
}

}  // namespace

int64_t ICC_OpenMonitorProfile(colordevice::ColorDevice& device, display::DisplayId id, ICCProfile& profile)
{
    // Closed before the path lookup, so a display without a profile leaves no earlier profile
    // open.
    ICC_CloseProfile(profile);
    const auto path = device.profilePath(id);
    if (!path)
        return kStatusProfileNotFound;
    return ICC_OpenProfile(path.value(), profile);
}

int64_t ICC_OpenProfile(const QString& file, ICCProfile& profile)
{
    ICC_CloseProfile(profile);
    // The bytes are kept in memory, so that an update can replace the file it came from.
    const auto bytes = base::readRegularFile(file, base::kMaxProfileBytes);
    if (!bytes)
        return bytes.code() == static_cast<int>(base::FileRefusal::Missing) ? kStatusFileNotFound : kStatusIOError;
    // Guarantees that an open profile has a full 128-byte header to restore on update.
    if (bytes.value().size() < kHeaderSize)
        return kStatusFatalProfile;
    // lcms2 copies the block when opening for reading, so bytes may go out of scope afterwards.
    cmsHPROFILE handle =
        cmsOpenProfileFromMem(bytes.value().constData(), static_cast<cmsUInt32Number>(bytes.value().size()));
    if (!handle)
        return kStatusFatalProfile;
    ICCProfileAccess::set(profile, handle, file, bytes.value().left(kHeaderSize));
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
    // With a null buffer lcms2 only reports the tag's length.
    size = cmsReadRawTag(handle, lcmsTag(tag), nullptr, 0);
    return 0;
}

// size is the buffer's capacity on entry and the number of bytes copied on return. A larger tag is
// cut without an error: a 100-byte tag read with size 40 gives 40 bytes and status 0.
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
    // Writing a null pointer is how lcms2 removes a tag.
    return cmsWriteTag(handle, lcmsTag(tag), nullptr) ? 0 : kStatusFatalProfile;
}

int64_t ICC_UpdateProfile(ICCProfile& profile)
{
    cmsHPROFILE handle = ICCProfileAccess::handle(profile);
    if (!handle)
        return kStatusBadParameter;
    cmsUInt32Number size = 0;
    // The first call only measures; the second fills a buffer of that size.
    if (!cmsSaveProfileToMem(handle, nullptr, &size) || size == 0)
        return kStatusFatalProfile;
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    if (!cmsSaveProfileToMem(handle, bytes.data(), &size) || size < kHeaderSize)
        return kStatusFatalProfile;
    // Has to precede the write. The kept header itself is not changed, so a later update of the
    // same open profile starts from the same original.
    keepOriginalHeader(ICCProfileAccess::header(profile), bytes);
    if (const std::optional<base::WriteFailure> failed = base::replaceFileWhole(profile.path(), bytes)) {
        if (t_writeCauses)
            *t_writeCauses << base::writeFailureText(profile.path(), failed->reason);
        return kStatusIOError;
    }
    return 0;
}

// Closing a closed profile succeeds, so the destructor, assignment and both open calls can use it
// unconditionally. The path survives closing, the header does not.
int64_t ICC_CloseProfile(ICCProfile& profile)
{
    cmsHPROFILE handle = ICCProfileAccess::handle(profile);
    if (!handle)
        return 0;
    const bool closed = cmsCloseProfile(handle);
    ICCProfileAccess::set(profile, nullptr, profile.path());
    return closed ? 0 : kStatusIOError;
}

// Keeps the low 32 bits and reads them as signed: 4294967295 becomes -1.
int32_t signedStatus(int64_t status) { return static_cast<int32_t>(static_cast<uint32_t>(status)); }

// Runs call with causes collecting the write failures of this thread. Calls can nest: an inner one
// collects into its own list, and the destructor of restore puts the outer list back even when
// call throws.
int32_t takingWriteCauses(const std::function<int32_t()>& call, QStringList& causes)
{
    QStringList* const outer = std::exchange(t_writeCauses, &causes);
    causes.clear();
    struct Restore {
        QStringList* outer;
        ~Restore() { t_writeCauses = outer; }
    } restore{outer};
    return call();
}

// Measures the tag, then reads it. An empty result can also be an empty tag, so callers have to
// look at status.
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

// Swaps the low two bytes on a little-endian host, 0x1234 becoming 0x3412, and drops the upper 16
// bits; a big-endian host returns the value unchanged.
uint32_t SwapInt16BigToHost(uint32_t value)
{
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        return ((value & 255u) << 8) | ((value & 65280u) >> 8);
    return value;
}

// Swapping is its own inverse, so one function serves both directions.
uint32_t SwapInt16HostToBig(uint32_t value) { return SwapInt16BigToHost(value); }

OSType SwapOSTypeBigToHost(OSType value)
{
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        return qbswap(value);
    return value;
}

OSType SwapOSTypeHostToBig(OSType value) { return SwapOSTypeBigToHost(value); }

}  // namespace ICCSupport
}  // namespace zentyr::store
