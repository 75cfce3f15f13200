#pragma once
// The profile-element layer the profile writers and the target reader stand on: a profile held
// in memory as its 128-byte header and its tags as raw element bytes (big-endian, type signature
// first), read and serialised through lcms2. Every update writes the whole file to a temporary
// file and renames it over the old one, so nothing of an earlier file outlives a rewrite.
//
// Sizes in a file are never trusted: lcms2 drops tags that lie outside the file, and each tag is
// fetched with its own size.
#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace zentyr::lutorix {

constexpr uint32_t sig(const char (&s)[5])
{
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 | uint8_t(s[3]);
}

// Big-endian fields in element bytes.
inline void putBE16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
inline void putBE32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (24 - 8 * i));
}
inline uint16_t getBE16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }
inline uint32_t getBE32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Status codes of the layer (the platform's codes where it has one).
constexpr int16_t kProfileFileNotFound = -43;
constexpr int16_t kProfileIOError = -36;
constexpr int16_t kProfileMalformed = -170;  // not an ICC profile, or damaged
constexpr int16_t kProfileTagNotFound = -4200;

// The ICC header in host byte order.
struct IccHeader {
    uint32_t size = 0;
    uint32_t cmmId = 0;
    uint32_t version = 0;
    uint32_t deviceClass = 0;
    uint32_t colorSpace = 0;
    uint32_t pcs = 0;
    uint16_t date[6] = {};  // year, month, day, hour, minute, second
    uint32_t magic = 0;
    uint32_t platform = 0;
    uint32_t flags = 0;
    uint32_t manufacturer = 0;
    uint32_t model = 0;
    uint64_t attributes = 0;
    uint32_t intent = 0;
    int32_t illuminant[3] = {};
    uint32_t creator = 0;
    uint8_t profileId[16] = {};

    std::array<uint8_t, 128> encode() const;
    static IccHeader decode(const uint8_t* bytes);  // 128 bytes
    // Fills date[] with the current local time.
    void stampNow();
};

constexpr int32_t kD50Fixed[3] = {0x0000F6D6, 0x00010000, 0x0000D32D};

class ProfileElements {
public:
    // A new, empty profile that update() writes at path.
    static std::unique_ptr<ProfileElements> create(const QString& path);
    // The profile at path; nullptr and *status set when it cannot be read or is no profile.
    static std::unique_ptr<ProfileElements> open(const QString& path, int16_t* status);
    // A profile from bytes in memory (no file behind it: update() fails).
    static std::unique_ptr<ProfileElements> fromBytes(const QByteArray& bytes, int16_t* status);

    const QString& path() const { return m_path; }
    const IccHeader& header() const { return m_header; }
    void setHeader(const IccHeader& header) { m_header = header; }

    bool hasTag(uint32_t signature) const { return find(signature) != nullptr; }
    // Size of the tag's element bytes; 0 when absent.
    uint32_t tagSize(uint32_t signature) const;
    // Copy of the tag's bytes; empty when absent.
    QByteArray readTag(uint32_t signature) const;
    // Replaces the tag or appends it; order of first writing is kept.
    void writeTag(uint32_t signature, QByteArray bytes);
    std::vector<uint32_t> tagSignatures() const;

    // The whole profile as lcms2 serialises it, with our header bytes patched in.
    QByteArray serialise(int16_t* status) const;
    // Writes the whole file atomically; 0 or a status code.
    int16_t update();
    // The system's words for the last failed write of the file; empty when none failed.
    const QString& writeFailure() const { return m_writeFailure; }

private:
    struct Tag {
        uint32_t signature;
        QByteArray bytes;
    };
    const Tag* find(uint32_t signature) const;

    QString m_path;
    QString m_writeFailure;
    IccHeader m_header;
    std::vector<Tag> m_tags;
};

}  // namespace zentyr::lutorix
