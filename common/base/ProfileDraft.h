#pragma once
// A profile is built where no desktop's profile store looks: the stores (csd-color's, xiccd's,
// colord's session helpers) register every profile-like file that appears in a profile folder,
// a half-built one or a writer's temporary too, and keep it after it is gone. So a draft is
// written in a folder of our own and only the finished file enters the profile folder.
#include <QByteArray>
#include <QString>

namespace zentyr::base {

class ProfileDraft {
public:
    /// A draft of its own name for a profile that goes into `profileFolder`: in
    /// GenericDataLocation/Orvanta/ProfileDrafts (0700), else the temporary folder.
    explicit ProfileDraft(const QString& profileFolder);
    /// A draft never put in place is removed.
    ~ProfileDraft();
    ProfileDraft(const ProfileDraft&) = delete;
    ProfileDraft& operator=(const ProfileDraft&) = delete;

    /// Where the draft is written.
    const QString& path() const { return m_path; }
    /// The finished draft under `finalPath`: one rename on one file system; across two, its bytes
    /// through the whole-file writer (one temporary beside the name, renamed over it, never a
    /// half-built profile). A link under the name is replaced, never written through.
    bool putInPlace(const QString& finalPath);

private:
    QString m_path;
    bool m_besideProfiles = false;
};

/// The bytes as a profile under `finalPath`, through a draft: false when they could not be.
bool writeProfileWhole(const QString& finalPath, const QByteArray& bytes);

}  // namespace zentyr::base
