/*
 * Loads, edits and saves ICC profiles as a decoded header plus an ordered list of raw tags. Bytes
 * come in through open or fromBytes, where lcms2 walks the tag table and the header is decoded
 * here; writeTag changes the list in memory, and nothing reaches the disk until update serialises
 * everything and replaces the file. The path decides whether that is possible: create and open set
 * it, while fromBytes leaves it empty.
 */
#include "lutorix/ProfileElements.h"

#include "common/base/RegularFile.h"
#include "common/base/WholeFile.h"

#include <lcms2.h>

#include <ctime>

namespace zentyr::lutorix {
namespace {

void silentLogger(cmsContext, cmsUInt32Number, const char*) {}

// One lcms2 context per use, with a logger that keeps damaged input off stderr.
struct Context {
    cmsContext ctx = cmsCreateContext(nullptr, nullptr);
    Context() { cmsSetLogErrorHandlerTHR(ctx, silentLogger); }
    ~Context() { cmsDeleteContext(ctx); }
};

// Has to be declared after the Context it was opened in: locals are destroyed in reverse order, so
// the profile closes before its context is deleted.
struct ProfileHandle {
    cmsHPROFILE h;
    ~ProfileHandle()
    {
        if (h)
            cmsCloseProfile(h);
    }
};

void put64(uint8_t* p, uint64_t v)
{
    putBE32(p, uint32_t(v >> 32));
    putBE32(p + 4, uint32_t(v));
}

}  // namespace

// Places each field at its ICC offset, big-endian. Bytes 100 to 127 have no field and stay zero,
// so whatever decode saw there does not survive a rewrite.
std::array<uint8_t, 128> IccHeader::encode() const
{
    std::array<uint8_t, 128> b{};
    uint8_t* p = b.data();
    putBE32(p + 0, size);
    putBE32(p + 4, cmmId);
    putBE32(p + 8, version);
    putBE32(p + 12, deviceClass);
    putBE32(p + 16, colorSpace);
    putBE32(p + 20, pcs);
    for (int i = 0; i < 6; ++i)
        putBE16(p + 24 + 2 * i, date[i]);
    putBE32(p + 36, magic);
    putBE32(p + 40, platform);
    putBE32(p + 44, flags);
    putBE32(p + 48, manufacturer);
    putBE32(p + 52, model);
    put64(p + 56, attributes);
    putBE32(p + 64, intent);
    for (int i = 0; i < 3; ++i)
        putBE32(p + 68 + 4 * i, uint32_t(illuminant[i]));
    putBE32(p + 80, creator);
    std::copy(std::begin(profileId), std::end(profileId), p + 84);
    return b;
}

// Mirrors encode offset by offset, so a change to one must be made in the other. The caller
// guarantees 128 readable bytes.
IccHeader IccHeader::decode(const uint8_t* p)
{
    IccHeader h;
    h.size = getBE32(p);
    h.cmmId = getBE32(p + 4);
    h.version = getBE32(p + 8);
    h.deviceClass = getBE32(p + 12);
    h.colorSpace = getBE32(p + 16);
    h.pcs = getBE32(p + 20);
    for (int i = 0; i < 6; ++i)
        h.date[i] = getBE16(p + 24 + 2 * i);
    h.magic = getBE32(p + 36);
    h.platform = getBE32(p + 40);
    h.flags = getBE32(p + 44);
    h.manufacturer = getBE32(p + 48);
    h.model = getBE32(p + 52);
    h.attributes = uint64_t(getBE32(p + 56)) << 32 | getBE32(p + 60);
    h.intent = getBE32(p + 64);
    for (int i = 0; i < 3; ++i)
        h.illuminant[i] = int32_t(getBE32(p + 68 + 4 * i));
    h.creator = getBE32(p + 80);
    std::copy(p + 84, p + 100, h.profileId);
    return h;
}

void IccHeader::stampNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
    const int fields[6] = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                           local.tm_hour,        local.tm_min,     local.tm_sec};
    for (int i = 0; i < 6; ++i)
        date[i] = uint16_t(fields[i]);
}

std::unique_ptr<ProfileElements> ProfileElements::create(const QString& path)
{
    auto profile = std::unique_ptr<ProfileElements>(new ProfileElements);
    profile->m_path = path;
    return profile;
}

std::unique_ptr<ProfileElements> ProfileElements::open(const QString& path, int16_t* status)
{
    // A pipe, a device or a file too large to be a profile is as unreadable as a locked one.
    const auto bytes = base::readRegularFile(path, base::kMaxProfileBytes);
    if (!bytes) {
        *status = bytes.code() == static_cast<int>(base::FileRefusal::Missing) ? kProfileFileNotFound : kProfileIOError;
        return nullptr;
    }
    // From here fromBytes sets the status; the path is added afterwards, which is what lets update
    // write back to the same file.
    auto profile = fromBytes(bytes.value(), status);
    if (profile)
        profile->m_path = path;
    return profile;
}

std::unique_ptr<ProfileElements> ProfileElements::fromBytes(const QByteArray& bytes, int16_t* status)
{
    *status = kProfileMalformed;
    // The 128-byte header and the 4-byte tag count are the least a profile can have. The status is
    // already set to malformed, so each early return reports that.
    if (bytes.size() < 132)
        return nullptr;
    Context context;
    ProfileHandle handle{cmsOpenProfileFromMemTHR(context.ctx, bytes.constData(), cmsUInt32Number(bytes.size()))};
    if (!handle.h)
        return nullptr;
    auto profile = std::unique_ptr<ProfileElements>(new ProfileElements);
    profile->m_header = IccHeader::decode(reinterpret_cast<const uint8_t*>(bytes.constData()));
    const cmsInt32Number count = cmsGetTagCount(handle.h);
    for (cmsInt32Number i = 0; i < count; ++i) {
        // Any four bytes name a tag, most of them no value of lcms2's enum: kept as a number and
        // turned into the enum only where lcms2 takes it.
        const uint32_t signature = uint32_t(cmsGetTagSignature(handle.h, cmsUInt32Number(i)));
        const auto tag = [signature] { return static_cast<cmsTagSignature>(signature); };
        // With no buffer, lcms2 returns only the size of the tag.
        const cmsUInt32Number size = cmsReadRawTag(handle.h, tag(), nullptr, 0);
        // lcms2 looks tags up by signature, so a repeated signature would fetch the same data
        // again; the first one is kept and empty tags are dropped.
        if (size == 0 || profile->hasTag(signature))
            continue;
        QByteArray data(qsizetype(size), '\0');
        // A tag that cannot be read in full is skipped alone, and the rest of the profile still
        // loads.
        if (cmsReadRawTag(handle.h, tag(), data.data(), size) != size)
            continue;
        profile->m_tags.push_back({signature, std::move(data)});
    }
    *status = 0;
    return profile;
}

// The pointer leads into m_tags, so it holds only until writeTag appends a tag and the vector may
// move.
const ProfileElements::Tag* ProfileElements::find(uint32_t signature) const
{
    for (const Tag& tag : m_tags)
        if (tag.signature == signature)
            return &tag;
    return nullptr;
}

// A tag stored with no bytes also gives 0; hasTag tells it apart from an absent one.
uint32_t ProfileElements::tagSize(uint32_t signature) const
{
    const Tag* tag = find(signature);
    return tag ? uint32_t(tag->bytes.size()) : 0;
}

QByteArray ProfileElements::readTag(uint32_t signature) const
{
    const Tag* tag = find(signature);
    return tag ? tag->bytes : QByteArray();
}

void ProfileElements::writeTag(uint32_t signature, QByteArray bytes)
{
    for (Tag& tag : m_tags)
        if (tag.signature == signature) {
            // Replacing in place keeps the tag's position, and with it the order in which
            // serialise hands the tags to lcms2.
            tag.bytes = std::move(bytes);
            return;
        }
    m_tags.push_back({signature, std::move(bytes)});
}

std::vector<uint32_t> ProfileElements::tagSignatures() const
{
    std::vector<uint32_t> signatures;
    for (const Tag& tag : m_tags)
        signatures.push_back(tag.signature);
    return signatures;
}

// Lets lcms2 lay out the tag table and data, then puts our header over its own. The status starts
// as an I/O error and turns 0 only at the end, so each early return reports failure with empty
// bytes.
QByteArray ProfileElements::serialise(int16_t* status) const
{
    *status = kProfileIOError;
    Context context;
    ProfileHandle handle{cmsCreateProfilePlaceholder(context.ctx)};
    if (!handle.h)
        return {};
    // One refused tag fails the whole profile, so a file is not written with a tag silently
    // missing.
    for (const Tag& tag : m_tags)
        if (!cmsWriteRawTag(handle.h, cmsTagSignature(tag.signature), tag.bytes.constData(),
                            cmsUInt32Number(tag.bytes.size())))
            return {};
    cmsUInt32Number size = 0;
    // The first call only measures, the second fills the buffer. At least 128 bytes are needed for
    // the header patch below to stay inside it.
    if (!cmsSaveProfileToMem(handle.h, nullptr, &size) || size < 128)
        return {};
    QByteArray bytes(qsizetype(size), '\0');
    if (!cmsSaveProfileToMem(handle.h, bytes.data(), &size))
        return {};
    // lcms2 stamps its own CMM, creator, platform, date and version: ours replace all of them.
    // The profile ID is left zero, as no writer here computes one.
    IccHeader header = m_header;
    std::fill(std::begin(header.profileId), std::end(header.profileId), 0);
    const std::array<uint8_t, 128> encoded = header.encode();
    // The first four bytes, the profile size, stay as lcms2 wrote them: m_header.size still holds
    // the size from loading or the last update, and tags may have changed since.
    std::copy(encoded.begin() + 4, encoded.end(), reinterpret_cast<uint8_t*>(bytes.data()) + 4);
    *status = 0;
    return bytes;
}

// Serialises before touching the file, so a profile that cannot be built leaves the old file as it
// was.
int16_t ProfileElements::update()
{
    if (m_path.isEmpty())
        return kProfileIOError;
    int16_t status = 0;
    const QByteArray bytes = serialise(&status);
    if (status)
        return status;
    if (const std::optional<base::WriteFailure> failed = base::replaceFileWhole(m_path, bytes)) {
        m_writeFailure = failed->reason;
        return kProfileIOError;
    }
    // Set only after the file is replaced, so a failed write leaves the header's size unchanged.
    m_header.size = uint32_t(bytes.size());
    return 0;
}

}  // namespace zentyr::lutorix
