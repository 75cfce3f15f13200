#pragma once
// A display's current profile: finding and naming it, making a profile the display's profile
// (the colour manager then loads its vcgt into the LUT), reloading a display's LUT by assigning
// its profile again, and saving a gamma object as an ICC display profile in the user's folder.
#include <QString>
#include <QUrl>

#include <cstdint>

namespace zentyr::lutorix {

class Gamma;
class GammaTracker;

constexpr int32_t kNoCurrentProfile = 5;
constexpr int32_t kLoadLUTRefused = -99;
// A profile name that is empty, "." or ".." once cleaned (the system's bad-name code).
constexpr int32_t kQVIBadProfileName = -37;
constexpr size_t kProfilePathBufferSize = 1024;
constexpr size_t kProfilePartBufferSize = 256;

// Path (1024 bytes), name without the profile extension and extension (256 bytes each); any may
// be nullptr. Presets "unknown", "unknown" and "". Always 0.
int32_t GetMonitorProfileName(const QString& uuid, char* path, char* name, char* extension);
// The display's current profile; throws LutorixException{kNoCurrentProfile} when there is none,
// with why in cause when one is given.
QUrl GetProfileLocation(uint32_t displayId, QString* cause = nullptr);
int32_t LoadLUT(const QString& uuid);
int32_t LoadLUTFromProfile(Gamma* gamma);
int32_t LoadAllLUTs(GammaTracker* tracker);
int32_t SetGammaFromProfile(const QString& uuid, const char* path, int32_t* code);
int32_t SetGammaLinear(const QString& uuid);

// The user's profile folder (~/.local/share/icc).
QString userProfileFolder();
// "<name>.icc" in the user's profile folder, with \ / : * ? " < > | made "-", a profile
// extension and then any leading dots dropped (a name never makes a hidden file); empty for a
// name that leaves nothing.
QString profileFileFor(const char* name);
// Writes the profile completely under a temporary name in a folder of our own (no desktop's
// profile store watches it), then puts it in place, then (when asked) makes it the display's
// profile. 0, or the failure's code; on failure the gamma object
// keeps its profile URL and the folder keeps whatever profile it had under that name.
int32_t SaveProfileToDisk(Gamma* gamma, const char* name, int32_t singlePointGamma, bool makeSystemProfile);

bool SetProfileForDisplay64(const QUrl& profile, const QString& uuid);
bool SetProfileForDisplay(const QUrl& profile, uint32_t displayId);

}  // namespace zentyr::lutorix
