#pragma once
// The stand-in of a device's default that makes a desktop's colour daemon apply the default anew
// (Colord::handBackRamp): a copy of the default's file that is another profile by its bytes, the
// same calibration (its embedded ID cleared and its creation time a second off, so that its MD5
// is its own), named by that MD5 in a folder of ours alone, registered with colord under a title
// that tells it from its original in the desktop's list of the device's profiles. A device
// holds one at most. Ours are known by what no other client of colord can give a profile: our
// user registered it, and its file is a regular file of ours in our folder whose bytes are those
// its name gives; colord's metadata only says what it stands for. Its id is the copy's MD5 under a
// prefix, or, where another client holds that, the same with a random suffix.
#include "platform/colordevice/ColordSession.h"

namespace zentyr::colordevice::detail {

/// GenericDataLocation + "/Orvanta/StandIns".
QString standInFolder();
/// Whether colord's profile is a stand-in of ours; a profile gone meanwhile is none.
base::Result<bool> isOurStandIn(Session& session, const QString& profile);
/// The profile's file; for a stand-in of ours, its original's.
base::Result<QString> originalFileOf(Session& session, const QString& profile);
/// The stand-in off the device (which leaves it out of colord's mapping database), out of colord
/// once no device holds it, and its file then with it.
base::Status dropStandIn(Session& session, const QString& device, const QString& standIn);
/// One change of the device's default, to the same calibration, whatever the device holds: a
/// stand-in of ours on top is taken away, else one is put on top of the default; those of ours
/// under another profile (the user made that the default meanwhile) are taken away first.
base::Status changeDefaultToItsStandIn(Session& session, const QString& device);
/// What stand-ins leave behind: ours that colord lists on no device (the user took one off in the
/// desktop's settings) leave colord, and files in our folder that no profile of colord names (a
/// refused registration, a colord started anew) are removed, when they are ones we wrote (ours,
/// one link, a stand-in's marks and the bytes their names give); those younger than a hand-back
/// takes stay, or dated ahead of the clock, a hand-back of another program of ours may be on its way.
/// colord is asked only about profiles whose ids carry the MD5 of a file we wrote, on a session of
/// the sweep's own bound (CallKind::Sweep).
base::Status clearStandIns(Session& session);

}  // namespace zentyr::colordevice::detail
