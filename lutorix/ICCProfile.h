#pragma once
// Base of the library's profile writers: the ICC header, the description (`desc` in its version 2
// form, `mluc` in version 4) and the copyright. The ICC version comes from host preference 1,
// "ICC_FileVersion": 1 selects 4.0, anything else (no answer included) 2.4.
//
// Failures are thrown: ICCWriterFailure for the writer's own 16-bit codes (the display writer
// turns them into its result), ICCSystemFailure for the profile layer's status (passed on).
#include "lutorix/ProfileElements.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <memory>

namespace zentyr::lutorix {

struct ICCWriterFailure {
    int16_t code;
};
struct ICCSystemFailure {
    int32_t code;
};

constexpr int16_t kErrNoMemory108 = -108;  // also: nothing set to write

// True when the host asks for ICC version 4.
bool iccVersion4();

// The tags of a text in the ICC form of the profile's version: `text` for 2, `mluc` for 4.
QByteArray textTag(const QByteArray& zeroTerminatedText);
QByteArray mlucTag(const QString& text);

class ICCProfile {
public:
    ICCProfile() : ICCProfile(sig("mntr")) {}
    explicit ICCProfile(uint32_t deviceClass) : mDeviceClass(deviceClass) {}
    virtual ~ICCProfile() = default;

    // A new profile that replaces whatever is at the URL's file when it is written.
    void CreateProfile(const QUrl& url);
    void OpenProfile(const QUrl& url);
    void CloseProfile();
    void SetupProfileHeader();
    void WriteProfileHeader();
    void SetProfileCopyright(const char* text);
    void WriteProfileCopyright();
    void SetProfileDescription(const QString& description);
    void WriteProfileDescription();
    void WriteDescTag2();
    void WriteDescTag4();

    ProfileElements* profile() const { return mProfile.get(); }
    const IccHeader& header() const { return mHeader; }

protected:
    // Writes one element and updates the file; the update's status, or the layer's.
    int16_t writeElement(uint32_t signature, const QByteArray& bytes);
    void requireProfile() const;

    std::unique_ptr<ProfileElements> mProfile;
    uint32_t mDeviceClass;
    IccHeader mHeader;
    QByteArray mCopyright;  // with its zero, padded to a multiple of 4; empty when unset
    QString mDescription;
    bool mHasDescription = false;
};

}  // namespace zentyr::lutorix
