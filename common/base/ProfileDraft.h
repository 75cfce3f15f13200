#pragma once
// A profile is built where no desktop's profile store looks: the stores (csd-color's, xiccd's,
// colord's session helpers) register every profile-like file that appears in a profile folder,
// a half-built one or a writer's temporary too, and keep it after it is gone. So a draft is
// written in a folder of our own and only the finished file enters the profile folder.
#include "common/base/Result.h"

#include <QByteArray>
#include <QString>

namespace zentyr::base {

class ProfileDraft {
public:
    /// A draft of its own name for a profile that goes into `profileFolder`: in
    /// GenericDataLocation/Orvanta/ProfileDrafts when that is a private folder of the user's own
    /// (a link there could lead into the profile folder), else in a private folder of the
    /// draft's own in the temporary folder.
    explicit ProfileDraft(const QString& profileFolder);
    /// A draft never put in place is removed, and the draft's own folder with it.
    ~ProfileDraft();
    ProfileDraft(const ProfileDraft&) = delete;
    ProfileDraft& operator=(const ProfileDraft&) = delete;

    /// Where the draft is written; empty when no folder takes one (failure() says why).
    const QString& path() const { return m_path; }
    /// Why no draft can be written, naming the folders tried; empty when one can.
    const QString& failure() const { return m_failure; }
    /// A failed write of the draft in words, from the system's reason: the draft's folder named.
    QString writeFailure(const QString& reason) const;
    /// The bytes as the draft.
    Status write(const QByteArray& bytes);
    /// The finished draft under `finalPath`: one rename on one file system; across two, its bytes
    /// through the whole-file writer (one temporary beside the name, renamed over it, never a
    /// half-built profile). A link under the name is replaced, never written through.
    Status putInPlace(const QString& finalPath);

private:
    QString m_path;
    QString m_failure;
    QString m_ownFolder;  // made for this draft alone, removed with it
    bool m_besideProfiles = false;
};

/// The bytes as a profile under `finalPath`, through a draft; why not when they could not be.
Status writeProfileWhole(const QString& finalPath, const QByteArray& bytes);

/// The drafts a program killed halfway through a save left in the drafts folder, and their
/// writers' temporaries: removed once older than any save takes (a draft lives from a save's
/// first write to its rename, within one call) and, for a writer's temporary, unheld by its
/// writer's lock. A drafts folder that is no private folder of ours is left alone. How many.
int removeStaleProfileDrafts();

}  // namespace zentyr::base
