/*
 * Builds the fallback display profile in memory with lcms2 and derives the file name it is kept
 * under. The name functions depend on the display's identity alone, so one display maps to the
 * same file on each run. writeDefaultProfile takes a full path, makes its folder, builds and
 * serialises the profile and only then replaces the file, so a failed build leaves an earlier file
 * as it was.
 */
#include "platform/colordevice/DefaultProfile.h"

#include "common/base/WholeFile.h"
#include "platform/colordevice/ColorDevice.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <lcms2.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace zentyr::colordevice {

namespace {

constexpr int kMaxPlainNameLength = 64;
// A name with a digest still fits the bound of 64: at most 47 characters of the text, a '-' and 16
// hex digits, the extension not counted.
constexpr int kDigestLength = 16;
constexpr int kMaxDisplayNameLength = 48;
constexpr int kShortDigestLength = 8;

bool plainNameCharacter(QChar c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'; }

using ProfileHandle = std::unique_ptr<void, int (*)(cmsHPROFILE)>;
using CurveHandle = std::unique_ptr<cmsToneCurve, void (*)(cmsToneCurve*)>;

ProfileHandle buildProfile(const QString& description)
{
    const cmsCIExyY d65{0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE srgbPrimaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    // One curve serves all three channels. lcms2 copies it into the profile, so the handle may
    // free it on return.
    CurveHandle gamma(cmsBuildGamma(nullptr, 2.2), cmsFreeToneCurve);
    if (!gamma)
        return {nullptr, cmsCloseProfile};
    cmsToneCurve* curves[3] = {gamma.get(), gamma.get(), gamma.get()};
    ProfileHandle profile(cmsCreateRGBProfile(&d65, &srgbPrimaries, curves), cmsCloseProfile);
    if (!profile)
        return profile;
    // readDisplayProfile refuses a file whose header has another class than 'mntr', the one set
    // here.
    cmsSetDeviceClass(profile.get(), cmsSigDisplayClass);
    std::unique_ptr<cmsMLU, void (*)(cmsMLU*)> text(cmsMLUalloc(nullptr, 1), cmsMLUfree);
    const std::wstring wide = description.toStdWString();
    // lcms2 gives a profile it creates a description of its own, which this tag replaces. The tag
    // holds a copy, so the text is freed here.
    if (!text || !cmsMLUsetWide(text.get(), "en", "US", wide.c_str()) ||
        !cmsWriteTag(profile.get(), cmsSigProfileDescriptionTag, text.get()))
        return {nullptr, cmsCloseProfile};
    return profile;
}

}  // namespace

QString defaultProfileFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Orvanta/DefaultProfiles";
}

QString defaultProfileFileName(const QString& displayUuid)
{
    const QString key = displayUuid.toUpper();
    QString name;
    for (QChar c : key)
        name += plainNameCharacter(c) ? c : QChar('_');
    // A UUID in its canonical form is its own name; anything else keeps a digest of the
    // original text, so that two odd identities never share a file.
    if (name != key || name.isEmpty() || name.size() > kMaxPlainNameLength) {
        // "ab c" is upper-cased to "AB C" and reduced to "AB_C", which differs from its key and so
        // gets '-' and 16 hex digits. The digest is of the upper-cased text: spellings that differ
        // in case alone share a file.
        const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
        name =
            name.left(kMaxPlainNameLength - kDigestLength - 1) + "-" + QString::fromLatin1(digest.left(kDigestLength));
    }
    return name + ".icc";
}

QString defaultProfileFileName(const QString& displayUuid, const QString& productName)
{
    // Only what any file system takes, and never a leading dot: no separator can come in.
    QString name;
    for (QChar c : productName.simplified())
        if (c.isLetterOrNumber() || c == ' ' || c == '-' || c == '_' || c == '(' || c == ')')
            name += c;
    // The cut can leave a space at the end, which would double the one before the digest.
    name = name.left(kMaxDisplayNameLength).trimmed();
    if (name.isEmpty())
        return defaultProfileFileName(displayUuid);
    const QByteArray digest =
        QCryptographicHash::hash(displayUuid.toUpper().toUtf8(), QCryptographicHash::Sha256).toHex().toUpper();
    return name + ' ' + QString::fromLatin1(digest.left(kShortDigestLength)) + ".icc";
}

base::Status writeDefaultProfile(const QString& path, const QString& description)
{
    constexpr auto failed = ColorDeviceError::NoDefaultProfile;
    // The folder by its own name: every display's default is refused for the same reason.
    const QString folder = QFileInfo(path).absolutePath();
    std::error_code made;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), made);
    if (made)
        return colorDeviceFailure(failed, "its folder " + folder + " cannot be made: " +
                                              QString::fromLocal8Bit(made.message().c_str()));
    ProfileHandle profile = buildProfile(description);
    cmsUInt32Number size = 0;
    // Without a buffer lcms2 only reports the size needed; the second call fills a buffer of that
    // size.
    if (!profile || !cmsSaveProfileToMem(profile.get(), nullptr, &size))
        return colorDeviceFailure(failed, path + ": the default profile could not be built");
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    if (!cmsSaveProfileToMem(profile.get(), bytes.data(), &size))
        return colorDeviceFailure(failed, path + ": the default profile could not be built");
    bytes.truncate(static_cast<qsizetype>(size));
    if (const auto failure = base::replaceFileWhole(path, bytes, base::LinkPolicy::ReplaceLink))
        return colorDeviceFailure(failed, path + ": " + failure->reason);
    return {};
}

}  // namespace zentyr::colordevice
