#include "lutorix/CMSSupport.h"

#include "common/base/ProfileDraft.h"
#include "common/base/RegularFile.h"
#include "common/base/SaidOnce.h"
#include "lutorix/CLocale.h"
#include "lutorix/Displays.h"
#include "lutorix/Gamma.h"
#include "lutorix/GammaTracker.h"
#include "lutorix/HostCallbacks.h"
#include "lutorix/ICCDisplayProfile.h"
#include "lutorix/LibraryUtils.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/plugin/TextBuffer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>
#include <string>

namespace zentyr::lutorix {
namespace {

constexpr const char* kSourceFile = "CMSSupport";
// The Y a gamma object's reading keeps until it is measured.
constexpr double kUnmeasured = -1.0;

bool isProfileFileName(const QString& name)
{
    const QString lower = name.toLower();
    return lower.endsWith(QLatin1String(".icc")) || lower.endsWith(QLatin1String(".icm"));
}

QString withoutProfileExtension(const QString& name) { return isProfileFileName(name) ? name.chopped(4) : name; }

void report(const std::string& message, int32_t code, int line)
{
    DisplayError(message.c_str(), code, kSourceFile, line);
}

std::string hostText(int32_t id)
{
    char buffer[kProfilePartBufferSize];
    return RBA_GetStringVal(id, buffer, sizeof buffer);
}

// The message, then its cause on a line of its own when there is one (said once).
void reportWithCause(const std::string& message, const QString& cause, int32_t code, int line)
{
    if (cause.isEmpty()) {
        report(message, code, line);
        return;
    }
    // A failure already said with its cause says nothing more: the tray loads at every start,
    // wake and reload, the programs at every quit, and a read-only home or a refused profile
    // stays as it is.
    const std::string whole = message + "\n" + cause.toStdString();
    if (base::firstTimeSaid(QString::fromStdString(whole)))
        report(whole, code, line);
}

// Host string 0, " (", host string 1, " ", host string 2, ")", cut to 255 bytes.
std::string copyrightText()
{
    const std::string text =
        hostText(kTextCopyright) + " (" + hostText(kTextAppName) + " " + hostText(kTextShortVersion) + ")";
    char cut[256];
    plugin::copyTextCut(cut, text);
    return cut;
}

struct StepFailure {
    int32_t code;
};

void check(int32_t code)
{
    if (code != 0)
        throw StepFailure{code};
}

bool primariesMeasured(const Gamma& gamma)
{
    return gamma.mCorrectedRed.Y != kUnmeasured || gamma.mCorrectedGreen.Y != kUnmeasured ||
        gamma.mCorrectedBlue.Y != kUnmeasured;
}

// Every tag of the profile into the file at path; the step reached is kept in *step.
void writeProfile(Gamma& gamma, ICCDisplayProfile& profile, const QString& path, const QString& description,
                  int32_t singlePointGamma, int* step)
{
    *step = 0;
    const std::string copyright = copyrightText();
    *step = 1;
    profile.CreateProfile(QUrl::fromLocalFile(path));
    *step = 2;
    if (singlePointGamma != 0) {
        const float gammaValue = float(gamma.mTargetGamma);
        profile.SetTRCGamma(gammaValue, gammaValue, gammaValue);
    } else {
        profile.SetTRCSplines(gamma.GetRedCorrectedCurve(), gamma.GetGreenCorrectedCurve(),
                              gamma.GetBlueCorrectedCurve());
    }
    *step = 3;
    profile.SetProfileWhitePoint(gamma.mCorrectedWhite);
    *step = 4;
    // Readings that give no colorants (a sensor that is not there reads the same dark for
    // every patch) make no profile of this display. Primaries never measured (their Y still
    // -1) keep the placeholders the writer puts in their place, as a save from defaults does.
    if (const int32_t colorants =
            profile.SetProfilePhosphors(gamma.mCorrectedRed, gamma.mCorrectedGreen, gamma.mCorrectedBlue);
        colorants != 0 && primariesMeasured(gamma))
        throw StepFailure{colorants};
    *step = 5;
    profile.SetProfileWhiteLuminance(gamma.mCorrectedWhite.Y);
    *step = 6;
    profile.SetProfileBlackLuminance(gamma.mCorrectedBlack.Y);
    *step = 7;
    profile.SetProfileCopyright(copyright.c_str());
    *step = 8;
    profile.SetProfileDescription(description);
    *step = 9;
    check(profile.WriteDisplayProfile(gamma));
    *step = 10;
    profile.CloseProfile();
}

// The profile made the display's own, or why the colour manager would not take it.
base::Status assignToDisplay(const QString& path, uint32_t displayId)
{
    const base::Result<display::DisplayInfo> info = displays()->display(displayId);
    if (!info.ok())
        return info.error();
    // The desktop's colour service not told is the caller's to say (desktopNotTold).
    return colorDevice().setCustomProfile(info.value().uuid, path).status;
}

// A profile the colour manager refused for what it holds (its calibration, or the file
// itself) is no profile anyone can use; one refused for want of a store or a display is.
bool unusable(const base::Error& refusal)
{
    return refusal.code == int(colordevice::ColorDeviceError::VcgtRefused) ||
        refusal.code == int(colordevice::ColorDeviceError::BadProfile);
}

// The profile as a whole: built in the draft folder, then put in place over the target, so
// neither a reader nor a profile store ever sees half a profile and a failure leaves the old one.
// A failure of the draft or of its move says where and why, on a line of its own; so does a
// profile the display cannot take, which then leaves the folder as it was (*kept false).
int32_t saveProfile(Gamma& gamma, const QString& finalPath, int32_t singlePointGamma, bool makeSystemProfile,
                    bool* kept)
{
    *kept = false;
    const QString description = withoutProfileExtension(QFileInfo(finalPath).fileName());
    base::ProfileDraft draft(QFileInfo(finalPath).absolutePath());
    ICCDisplayProfile profile;
    int step = 0;
    int32_t code = 0;
    QString cause = draft.failure();
    try {
        if (!cause.isEmpty())
            throw StepFailure{kProfileIOError};
        writeProfile(gamma, profile, draft.path(), description, singlePointGamma, &step);
        // The profile this one replaces, given back should the display refuse the new one.
        std::optional<QByteArray> previous;
        if (makeSystemProfile)
            if (const auto read = base::readRegularFile(finalPath, base::kMaxProfileBytes); read.ok())
                previous = read.value();
        if (const base::Status placed = draft.putInPlace(finalPath); !placed.ok()) {
            cause = QString::fromStdString(placed.error().message);
            throw StepFailure{kProfileIOError};
        }
        *kept = true;
        if (makeSystemProfile) {
            step = 9;
            if (const base::Status assigned =
                    assignToDisplay(finalPath, gamma.mDisplayDescriptor.GetCGDirectDisplayID());
                !assigned.ok()) {
                cause = QString::fromStdString(assigned.error().message);
                if (unusable(assigned.error())) {
                    const bool withdrawn =
                        previous ? base::writeProfileWhole(finalPath, *previous).ok() : QFile::remove(finalPath);
                    *kept = !withdrawn;
                    if (withdrawn)
                        cause += previous ? "\nthe profile saved before under this name is back in its place"
                                          : "\nthe new profile was not kept";
                }
                throw StepFailure{kQVIFailedToSetProfile};
            }
        }
        return 0;
    } catch (const StepFailure& failure) {
        code = failure.code;
    } catch (const ICCWriterFailure& failure) {
        code = failure.code;
    } catch (const ICCSystemFailure& failure) {
        code = failure.code;
    } catch (const LutorixException& failure) {
        code = failure.code;
    }
    if (cause.isEmpty() && profile.profile() && !profile.profile()->writeFailure().isEmpty())
        cause = draft.writeFailure(profile.profile()->writeFailure());
    const std::string url = QUrl::fromLocalFile(finalPath).toString().toStdString();
    const std::string message =
        formatC("%s (%d) >>>%s<<<", hostText(kTextCreateProfileProblem).c_str(), step, url.c_str());
    report(cause.isEmpty() ? message : message + "\n" + cause.toStdString(), code, __LINE__);
    return code;
}

}  // namespace

int32_t GetMonitorProfileName(const QString& uuid, char* path, char* name, char* extension)
{
    if (path)
        plugin::copyTextCut(path, kProfilePathBufferSize, "unknown");
    if (name)
        plugin::copyTextCut(name, kProfilePartBufferSize, "unknown");
    if (extension)
        plugin::copyTextCut(extension, kProfilePartBufferSize, "");
    QUrl url;
    QString cause;
    try {
        url = GetProfileLocation(displayIdForUuid(uuid).value_or(0), &cause);
    } catch (const LutorixException& failure) {
        reportWithCause(formatC("%s (%d)", hostText(kTextProfileNameProblem).c_str(), failure.code), cause, 0,
                        __LINE__);
        return 0;
    }
    const QString filePath = url.toLocalFile();
    const QString last = QFileInfo(filePath).fileName();
    const bool profileFile = isProfileFileName(last);
    if (path)
        plugin::copyTextCut(path, kProfilePathBufferSize, filePath.toUtf8().toStdString());
    if (name)
        plugin::copyTextCut(name, kProfilePartBufferSize,
                            (profileFile ? withoutProfileExtension(last) : last).toUtf8().toStdString());
    if (extension && profileFile)
        plugin::copyTextCut(extension, kProfilePartBufferSize, ("." + QFileInfo(last).suffix()).toUtf8().toStdString());
    return 0;
}

QUrl GetProfileLocation(uint32_t displayId, QString* cause)
{
    const QUrl url = ProfilePathForDisplay(displayId, cause);
    if (url.isEmpty())
        throw LutorixException{kNoCurrentProfile};
    return url;
}

int32_t LoadLUT(const QString& uuid)
{
    // Who sets the ramp is the colour device's one decision: the desktop's daemon gets back a
    // ramp of ours left on it and keeps its own otherwise; elsewhere the current profile's vcgt.
    int32_t result = 0;
    int32_t failure = 0;
    QString cause;
    if (!displayForUuid(uuid)) {
        result = kNoCurrentProfile;
        failure = kNoCurrentProfile;
    } else if (const colordevice::CalibrationShown shown = colorDevice().showCalibration(uuid); !shown.status.ok()) {
        const auto error = colordevice::ColorDeviceError(shown.status.code());
        const bool noProfile = error == colordevice::ColorDeviceError::NoProfile ||
            error == colordevice::ColorDeviceError::NoDefaultProfile ||
            error == colordevice::ColorDeviceError::NoSuchDisplay;
        result = noProfile ? kNoCurrentProfile : kLoadLUTRefused;
        failure = noProfile ? kNoCurrentProfile : kQVIFailedToSetProfile;
        cause = QString::fromStdString(shown.status.error().message);
    }
    if (failure != 0)
        reportWithCause(formatC("%s (%d)", hostText(kTextDownloadProblem).c_str(), failure), cause, result, __LINE__);
    return result;
}

int32_t LoadLUTFromProfile(Gamma* gamma)
{
    if (gamma)
        LoadLUT(gamma->mDisplayDescriptor.GetDeviceUUIDString());
    return 0;
}

int32_t LoadAllLUTs(GammaTracker* tracker)
{
    if (!tracker)
        return 0;
    for (Gamma* gamma = tracker->GetFirstGammaObject(); gamma; gamma = tracker->GetNextGammaObject(gamma))
        LoadLUT(gamma->mDisplayDescriptor.GetDeviceUUIDString());
    return 0;
}

int32_t SetGammaFromProfile(const QString&, const char*, int32_t*) { return 0; }
int32_t SetGammaLinear(const QString&) { return 0; }

QString userProfileFolder() { return colordevice::profileFolders().user; }

QString profileFileFor(const char* name)
{
    char cleaned[kFileNameBufferSize];
    if (plugin::copyTextCut(cleaned, name ? name : "") == 0)
        return {};
    ValidateFileName(cleaned);
    // No leading dot either: a hidden file is in no list of profiles.
    QString base = withoutProfileExtension(QString::fromUtf8(cleaned));
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    if (base.isEmpty())
        return {};
    return userProfileFolder() + "/" + base + ".icc";
}

int32_t SaveProfileToDisk(Gamma* gamma, const char* name, int32_t singlePointGamma, bool makeSystemProfile)
{
    if (!gamma)
        return kQVIBadProfileName;
    const QString folder = userProfileFolder();
    if (!QDir().mkpath(folder))
        return kQVIFailedToCreateProfilesFolder;
    const QString file = profileFileFor(name);
    // Cleaning leaves no separator, so the file can only be a direct child of the folder.
    if (file.isEmpty() || QFileInfo(file).absolutePath() != QFileInfo(folder).absoluteFilePath())
        return kQVIBadProfileName;
    bool kept = false;
    const int32_t code = saveProfile(*gamma, file, singlePointGamma, makeSystemProfile, &kept);
    if (code == 0 || (code == kQVIFailedToSetProfile && kept))
        gamma->SetProfileURL(QUrl::fromLocalFile(file));
    return code;
}

bool SetProfileForDisplay64(const QUrl& profile, const QString& uuid)
{
    if (!profile.isLocalFile())
        return false;
    // The desktop's colour service not told is the caller's to say (desktopNotTold), as the save says it.
    return colorDevice().setCustomProfile(uuid, profile.toLocalFile()).ok();
}

bool SetProfileForDisplay(const QUrl& profile, uint32_t displayId)
{
    const base::Result<display::DisplayInfo> info = displays()->display(displayId);
    return info.ok() && SetProfileForDisplay64(profile, info.value().uuid);
}

}  // namespace zentyr::lutorix
