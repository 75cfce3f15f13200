#pragma once
// Tag-level access to ICC profiles: a display's current profile or a profile file, opened,
// its tags tested, sized, read, written and removed by four-character signature, and the
// changes saved. lcms2 does the work; the results are the statuses the callers expect from a
// profile element API (0 for success, a failure as the unsigned 32-bit pattern of a negative
// status). The file is read into memory when opened (a regular file of at most 64 MiB; any
// other is an I/O error) and replaced atomically on update, keeping its own header: lcms2's
// CMM, creator, dates and flags never replace the original ones, only the size and the ID
// change.
#include "platform/colordevice/ColorDevice.h"
#include "platform/display/DisplayServices.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace zentyr::store {

using OSType = uint32_t;

// The signature of four ASCII characters, the first in the most significant byte.
constexpr OSType tagSignature(const char (&text)[5])
{
    return (OSType(uint8_t(text[0])) << 24) | (OSType(uint8_t(text[1])) << 16) | (OSType(uint8_t(text[2])) << 8) |
        OSType(uint8_t(text[3]));
}
// 0 unless the text is four Latin-1 characters.
OSType tagSignature(const QString& text);

// The head of a text-type tag: "text" and a reserved 0, big-endian in the tag.
struct CMTextType {
    OSType typeSignature = tagSignature("text");
    uint32_t reserved = 0;
};
inline constexpr int kCMTextTypeSize = 8;

// An open profile; empty until an open succeeds. Closing it is ICCSupport::ICC_CloseProfile
// (or the end of its life).
class ICCProfile {
public:
    ICCProfile() = default;
    ~ICCProfile();
    ICCProfile(ICCProfile&& other) noexcept;
    ICCProfile& operator=(ICCProfile&& other) noexcept;
    ICCProfile(const ICCProfile&) = delete;
    ICCProfile& operator=(const ICCProfile&) = delete;

    bool isOpen() const { return m_profile != nullptr; }
    QString path() const { return m_path; }

private:
    friend struct ICCProfileAccess;
    void* m_profile = nullptr;  // cmsHPROFILE
    QString m_path;
    QByteArray m_header;  // the file's own header, which an update keeps
};

namespace ICCSupport {

// Failure statuses, as a profile element API reports them (negative values as their 32-bit pattern).
inline constexpr int64_t kStatusIOError = 4294967260;          ///< -36: the file could not be written
inline constexpr int64_t kStatusFileNotFound = 4294967253;     ///< -43: no such file
inline constexpr int64_t kStatusFatalProfile = 4294963146;     ///< -4150: not a readable profile
inline constexpr int64_t kStatusProfileNotFound = 4294963121;  ///< -4175: the display has no profile
inline constexpr int64_t kStatusElementNotFound = 4294963096;  ///< -4200: no such tag
inline constexpr int64_t kStatusBadParameter = 4294967246;     ///< -50: no open profile, or no buffer

int64_t ICC_OpenMonitorProfile(colordevice::ColorDevice& device, display::DisplayId id, ICCProfile& profile);
int64_t ICC_OpenProfile(const QString& file, ICCProfile& profile);
// False for a missing tag and for a profile that is not open.
bool ICC_TagExists(const ICCProfile& profile, OSType tag);
int64_t ICC_GetTagSize(const ICCProfile& profile, OSType tag, uint32_t& size);
// size: in, the bytes wanted (a smaller size reads the tag's first bytes); out, the bytes copied.
int64_t ICC_GetTagData(const ICCProfile& profile, OSType tag, uint32_t& size, void* buffer);
// Adds the tag or replaces its data.
int64_t ICC_SetTagData(ICCProfile& profile, OSType tag, uint32_t size, const void* data);
int64_t ICC_DeleteTag(ICCProfile& profile, OSType tag);
// Writes the profile, with its changed tags, over its file (atomically).
int64_t ICC_UpdateProfile(ICCProfile& profile);
// 0, and nothing done, when the profile is not open.
int64_t ICC_CloseProfile(ICCProfile& profile);

// The whole tag; empty with the status when it cannot be had.
QByteArray readWholeTag(const ICCProfile& profile, OSType tag, int64_t& status);

// A status as the signed value it stands for (kStatusIOError is -36), as the program's boxes
// show a code.
int32_t signedStatus(int64_t status);
// Runs `call`; the updates that fail meanwhile on this thread are handed back in `causes`, each
// as its file and the system's cause (base::writeFailureText), for the one box that tells the
// failure (ui::callTellingFailureOnce).
int32_t takingWriteCauses(const std::function<int32_t()>& call, QStringList& causes);

uint32_t SwapInt16BigToHost(uint32_t value);
uint32_t SwapInt16HostToBig(uint32_t value);
OSType SwapOSTypeBigToHost(OSType value);
OSType SwapOSTypeHostToBig(OSType value);

}  // namespace ICCSupport
}  // namespace zentyr::store
