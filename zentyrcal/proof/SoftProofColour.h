#pragma once
// The device preview's colour engine state: the profiles it opened with the file each came
// from, the gamut-warning colour as alarm codes, the profile IDs, intents and flags the two
// cached transforms were built with, and the alert a picture request has to raise after the
// paint. It lives as a child object of the window, so it outlasts the window's own profile and
// transform properties. Everything is made in lcms2's global context: a context of its own
// would put every out-of-gamut pixel of a banded run through lcms2's context-list lock.
#include "common/colour/ParallelTransform.h"
#include "zentyrcal/proof/ColourHandles.h"
#include "zentyrcal/proof/canvas/PaintAlert.h"

#include <QByteArray>
#include <QObject>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>


namespace zentyr::proof {

class SoftProofDialog;

enum class CachedTransform { Normal, Softproof };

// What a cached transform was built from: the MD5 profile IDs in order, the intents and flags.
struct TransformKey {
    std::vector<QByteArray> profileIds;
    uint32_t intent = 0;
    uint32_t proofingIntent = 0;
    uint32_t flags = 0;
    bool operator==(const TransformKey&) const = default;
};

class SoftProofColour : public QObject {
    Q_OBJECT
public:
    // The window's state, made on first use.
    static SoftProofColour& of(SoftProofDialog& window);

    // A profile file opened read-only; none for anything but a regular file lcms2 reads.
    ProfileRef openFile(const QString& path) const;
    // A profile from bytes (an embedded profile); none when lcms2 refuses them.
    ProfileRef openMemory(const QByteArray& bytes) const;
    ProfileRef builtInSRGB() const;
    // Transforms of 8-bit formats of the first and the last profile.
    TransformRef multiprofile(const std::vector<ProfileRef>& profiles, uint32_t intent, uint32_t flags) const;
    TransformRef proofing(const ProfileRef& input, const ProfileRef& output, const ProfileRef& proof, uint32_t intent,
                          uint32_t proofingIntent, uint32_t flags) const;

    TransformKey normalKey;
    TransformKey softproofKey;
    // The gamut-warning colour the proofing transform was last built with.
    colour::AlarmCodes alarmCodes{};
    PaintAlert alert;

    // Seams for tests: told of every cached-transform build; may refuse an application.
    std::function<void(CachedTransform)> onBuild;
    std::function<bool(CachedTransform)> refuseApply;

private:
    explicit SoftProofColour(QObject* parent);
};

// App.DoAlert (text, False, False, True): through the host, else the dialog service; nothing without either.
void alertNow(SoftProofDialog& window, const QString& message);
// The same alert raised while a picture is made: posted to run after the paint, once until a
// picture is made without a failure.
void alertAfterPaint(SoftProofDialog& window, const QString& message);

// The file a profile was opened from by SoftProofColour::openFile; empty otherwise.
QString profileFileOf(const ProfileRef& profile);
// lcms2's MD5 profile ID of the profile; empty when it cannot be computed.
QByteArray profileIdOf(const ProfileRef& profile);
// lcms2's description, asked with no language or country.
QString profileDescription(const ProfileRef& profile);
// The profile as ICC bytes; empty when lcms2 cannot write it.
QByteArray profileBytesOf(const ProfileRef& profile);
bool isRgbProfile(const ProfileRef& profile);
// The 8-bit format of the profile's colour space.
uint32_t eightBitFormatOf(const ProfileRef& profile);

// Runs the transform over a 3-byte RGB picture in place: an RGB input as it stands, a gray
// input over the picture's first channel. False, the picture untouched, for any other shape.
bool applyInPlace(const TransformRef& transform, QImage& picture);
// The same for a gamut-check transform, its out-of-gamut pixels given `codes`.
bool applyInPlace(const TransformRef& transform, QImage& picture, const colour::AlarmCodes& codes);

// A new 3-byte RGB picture of `source` with up to two transforms run over it in turn, `codes`
// given to the second's out-of-gamut pixels when set; both stages in row bands on every core,
// each band copied and transformed while it is in the cache. Its bytes are those of
// convertToFormat(Format_RGB888) followed by applyInPlace of each stage.
struct StagedPicture {
    QImage picture;  // null when it cannot be made; then nothing ran
    bool firstApplied = false, secondApplied = false;  // false for no transform or one that refused
};
StagedPicture eightBitPictureThrough(const QImage& source, const TransformRef& first, const TransformRef& second,
                                     const colour::AlarmCodes* codes = nullptr);

}  // namespace zentyr::proof
