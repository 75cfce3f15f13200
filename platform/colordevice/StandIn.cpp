#include "platform/colordevice/StandIn.h"

#include "common/base/AppFolders.h"
#include "common/base/RegularFile.h"
#include "common/base/UnheldFile.h"
#include "common/base/WholeFile.h"
#include "platform/colordevice/ProfileFolders.h"
#include "platform/colordevice/DisplayProfileFile.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zentyr::colordevice::detail {

namespace {

// The stand-in's id starts so; its metadata names the profile it stands for and that one's file.
const QString kStandInPrefix = QStringLiteral("zentyr-stand-in-");
const QString kStandInKey = QStringLiteral("ZentyrStandInFor");
const QString kStandInFileKey = QStringLiteral("ZentyrStandInForFile");
const QString kStandInScope = QStringLiteral("temp");
// Ids tried for a stand-in, the first the copy's MD5 and the rest with a random suffix.
constexpr int kStandInIdAttempts = 3;
// colord keeps a title to this length.
constexpr int kMaxTitleLength = 200;
// From a stand-in's write to its place on the device: within a write's bound, and some.
constexpr int kHandBackSeconds = 60;

const QRegularExpression& standInName()
{
    static const QRegularExpression name(QStringLiteral("^StandIn-([0-9a-f]{32})\\.icc$"));
    return name;
}

// A stand-in's object path's last part: colord's path is made of the id (each character outside
// [A-Za-z0-9_] made '_'), the copy's MD5 after the prefix, then any suffix and the owner's name.
const QRegularExpression& standInObjectName()
{
    static const QRegularExpression name(
        QStringLiteral("^%1([0-9a-f]{32})(?:_.*)?$").arg(QString(kStandInPrefix).replace('-', '_')));
    return name;
}

QVariant objectPath(const QString& path) { return QVariant::fromValue(QDBusObjectPath(path)); }

// The marks writeStandIn leaves on its copy: a display profile's header, its embedded ID cleared.
bool carriesStandInMarks(const QByteArray& bytes)
{
    return bytes.size() >= kIccHeaderBytes && bytes.mid(kIccSignatureOffset, 4) == "acsp" &&
        bytes.mid(kIccDeviceClassOffset, 4) == "mntr" &&
        bytes.mid(kIccProfileIdOffset, kIccProfileIdSize) == QByteArray(kIccProfileIdSize, '\0');
}

// Whether the file open at `fd` is one we wrote as a stand-in: a regular file of ours that no
// other name leads to (a hard link to a file of the user's is not ours to remove), carrying the
// stand-in's marks, its bytes those `md5` gives where one is given.
bool isStandInWeWrote(int fd, const QString& path, const QString& md5)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || info.st_nlink != 1)
        return false;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return false;
    const auto bytes = base::readRestOf(file, path, base::kMaxProfileBytes, info.st_size);
    return bytes && carriesStandInMarks(bytes.value()) && (md5.isEmpty() || md5Hex(bytes.value()) == md5);
}

// A file we wrote as a stand-in: in our folder under the name itself (not a link), and one we
// wrote, its bytes those its name gives.
bool isStandInFile(const QString& path)
{
    const QFileInfo info(path);
    if (QDir::cleanPath(info.absolutePath()) != standInFolder())
        return false;
    const QRegularExpressionMatch named = standInName().match(info.fileName());
    if (!named.hasMatch())
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ours = isStandInWeWrote(fd, path, named.captured(1));
    ::close(fd);
    return ours;
}

bool goneMeanwhile(const base::Error& error)
{
    return error.code == int(ColordError::NotFound) || error.code == int(ColordError::Vanished);
}

// Whose colord's profile is: a stand-in of ours (our user registered it, and its file is one we
// wrote), another client's, or gone meanwhile.
enum class Whose { Ours, Others, Gone };
base::Result<Whose> whoseProfile(Session& session, const QString& profile)
{
    auto file = session.property(profile, kProfile, "Filename");
    if (!file)
        return goneMeanwhile(file.error()) ? base::Result<Whose>(Whose::Gone) : base::Result<Whose>(file.error());
    if (!isStandInFile(file.value().toString()))
        return Whose::Others;
    auto owner = session.property(profile, kProfile, "Owner");
    if (!owner)
        return goneMeanwhile(owner.error()) ? base::Result<Whose>(Whose::Gone) : base::Result<Whose>(owner.error());
    return owner.value().toUInt() == ::geteuid() ? Whose::Ours : Whose::Others;
}

// Our folder, held as the profile drafts' is: a folder of ours that nobody else may enter (no
// link, our own, 0700), and out of the profile folders that the desktops' stores scan (a folder
// above it may be a link into one). One an earlier version made open to others is closed.
base::Result<QString> privateStandInFolder()
{
    const QString folder = standInFolder();
    // Checked before the folder is made: a link above it would have it made in a profile folder.
    for (const QString& profiles : profileFolders().all())
        if (base::liesInFolder(folder, profiles))
            return failure(ColordError::BadProfile, folder + " lies in the profile folder " + profiles);
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
        info.st_uid == ::geteuid() && (info.st_mode & 07777) != 0700)
        (void)::chmod(QFile::encodeName(folder).constData(), 0700);
    if (const auto refused = base::makePrivateFolder(folder))
        return failure(ColordError::BadProfile, refused->folder + ": " + refused->reason);
    return folder;
}

// The copy of a display profile, readable by no more than the original is, in our folder; a
// link or anything else under its name is replaced, never written through. Its path.
base::Result<QString> writeStandIn(const QString& original)
{
    auto source = readDisplayProfile(original);
    if (!source)
        return failure(ColordError::BadProfile, QString::fromStdString(source.error().message));
    QByteArray copy = source.value().bytes;
    copy.replace(kIccProfileIdOffset, kIccProfileIdSize, QByteArray(kIccProfileIdSize, '\0'));
    copy[kIccCreationSecondsOffset] = char(copy[kIccCreationSecondsOffset] ^ 1);
    auto folder = privateStandInFolder();
    if (!folder)
        return folder.error();
    const QString path = folder.value() + "/StandIn-" + md5Hex(copy) + ".icc";
    if (const auto written = base::replaceFileWhole(path, copy, base::LinkPolicy::ReplaceLink))
        return failure(ColordError::BadProfile, path + ": " + written->reason);
    // Ours to read, and no one else's where the original is not.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const bool narrowed = fd >= 0 && ::fchmod(fd, (source.value().mode & 0600) | 0400) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!narrowed) {
        QFile::remove(path);
        return failure(ColordError::BadProfile, path + ": its mode cannot be set");
    }
    return path;
}

QString standInTitle(Session& session, const QString& original, const QString& file)
{
    auto title = session.property(original, kProfile, "Title");
    QString of = title ? title.value().toString() : QString();
    if (of.isEmpty())
        of = QFileInfo(file).completeBaseName();
    return QStringLiteral("%1 (Zentyr's copy)").arg(of.left(kMaxTitleLength));
}

// A stand-in of the device's default on top of it: added, it is the newest and so the default.
base::Status putStandInOnTop(Session& session, const QString& device, const QString& original)
{
    auto file = session.property(original, kProfile, "Filename");
    if (!file)
        return file.error();
    const QString path = file.value().toString();
    auto standInPath = writeStandIn(path);
    if (!standInPath)
        return standInPath.error();
    // It goes with our program (scope temp), so that it never stays the default when its work is
    // done: the hand-back's caller sees the daemon apply it before it goes on. Its id by the copy's
    // MD5, as its file is named (two displays with one default share it); where another client
    // holds that id (it can be foretold), one of its own.
    const QString md5 = standInName().match(QFileInfo(standInPath.value()).fileName()).captured(1);
    const StringMap metadata{
        {kStandInKey, original}, {kStandInFileKey, path}, {"Title", standInTitle(session, original, path)}};
    QString id = kStandInPrefix + md5;
    base::Result<QString> standIn = QString();
    for (int attempt = 0;; ++attempt) {
        standIn = registerProfile(session, id, kStandInScope, standInPath.value(), metadata);
        if (!standIn) {
            QFile::remove(standInPath.value());
            return standIn.error();
        }
        auto whose = whoseProfile(session, standIn.value());
        if (!whose)
            return whose.error();
        if (whose.value() == Whose::Ours)
            break;
        if (attempt + 1 == kStandInIdAttempts)
            return whose.value() == Whose::Gone
                ? failure(ColordError::Vanished,
                          standIn.value() + ", our stand-in, is gone: it left colord as soon as it was made")
                : failure(ColordError::Refused, standIn.value() + " holds our stand-in's id and is another client's");
        // One gone meanwhile leaves its id free again.
        if (whose.value() == Whose::Others)
            id = kStandInPrefix + md5 + '-' + QString::number(QRandomGenerator::system()->generate64(), 16);
    }
    if (auto added = session.call(device, kDevice, "AddProfile", {QStringLiteral("hard"), objectPath(standIn.value())});
        !added && added.code() != int(ColordError::AlreadyAdded))
        return added.error();
    if (auto made = session.call(device, kDevice, "MakeProfileDefault", {objectPath(standIn.value())}); !made)
        return made.error();
    return {};
}

// The profiles the display devices hold.
base::Result<QSet<QString>> heldProfiles(Session& session)
{
    QSet<QString> held;
    const base::Status walked = session.forEachDisplayDevice([&](const QString&, const QStringList& profiles) {
        for (const QString& profile : profiles)
            held.insert(profile);
        return base::Status();
    });
    if (!walked)
        return walked.error();
    return held;
}

// The stand-in's file, once no profile of colord names it, when it is ours.
void removeStandInFile(const QString& path)
{
    if (isStandInFile(path))
        QFile::remove(path);
}

}  // namespace

QString standInFolder()
{
    return QDir::cleanPath(QFileInfo(base::dataFolder(QStringLiteral("StandIns"))).absoluteFilePath());
}

base::Result<bool> isOurStandIn(Session& session, const QString& profile)
{
    auto whose = whoseProfile(session, profile);
    if (!whose)
        return whose.error();
    return whose.value() == Whose::Ours;
}

base::Result<QString> originalFileOf(Session& session, const QString& profile)
{
    auto file = session.property(profile, kProfile, "Filename");
    if (!file)
        return file.error();
    if (file.value().toString().isEmpty())
        return failure(ColordError::NotFound, profile + " has no file");
    auto ours = isOurStandIn(session, profile);
    if (!ours)
        return ours.error();
    if (ours.value()) {
        auto metadata = session.property(profile, kProfile, "Metadata");
        if (!metadata)
            return metadata.error();
        if (const QString original = qdbus_cast<StringMap>(metadata.value()).value(kStandInFileKey);
            !original.isEmpty())
            return original;
    }
    return file.value().toString();
}

base::Status dropStandIn(Session& session, const QString& device, const QString& standIn)
{
    auto file = session.property(standIn, kProfile, "Filename");
    if (auto removed = session.call(device, kDevice, "RemoveProfile", {objectPath(standIn)});
        !removed && !goneMeanwhile(removed.error()))
        return removed.error();
    // Two displays with one default share its stand-in.
    auto held = heldProfiles(session);
    if (!held)
        return held.error();
    if (held.value().contains(standIn))
        return {};
    const base::Status deleted = deleteProfile(session, standIn);
    if (deleted && file)
        removeStandInFile(file.value().toString());
    return deleted;
}

base::Status changeDefaultToItsStandIn(Session& session, const QString& device)
{
    auto profiles = session.deviceProfiles(device);
    if (!profiles)
        return profiles.error();
    QStringList ours;
    for (const QString& profile : profiles.value()) {
        auto mine = isOurStandIn(session, profile);
        if (!mine)
            return mine.error();
        if (mine.value())
            ours << profile;
    }
    if (profiles.value().isEmpty())
        return failure(ColordError::NotFound, device + " has no default profile");
    // The user took what it stood for off the device: nothing of theirs to hand back to.
    if (ours.size() == profiles.value().size())
        return failure(ColordError::NotFound, device + " holds nothing but a stand-in of ours");
    // The daemon reads the device when it handles colord's signal, after these calls, and applies
    // its default only when that is another profile than the one it applied: one change of the
    // default, to the same calibration, is what it sees.
    const QString first = profiles.value().first();
    for (const QString& standIn : ours)
        if (standIn != first)
            if (const base::Status dropped = dropStandIn(session, device, standIn); !dropped)
                return dropped;
    if (ours.contains(first))
        return dropStandIn(session, device, first);
    return putStandInOnTop(session, device, first);
}

namespace {

// Ours that colord lists on no device, their hand-back long over, leave colord; `named` gets the
// files of those that stay. Only profiles whose ids carry the MD5 of a file we `wrote` are asked.
base::Status clearStandInsInColord(Session& session, const QSet<QString>& wrote, QSet<QString>& named)
{
    auto held = heldProfiles(session);
    if (!held)
        return held.error();
    auto profiles = session.paths("GetProfiles", {});
    if (!profiles)
        return profiles.error();
    for (const QDBusObjectPath& profile : profiles.value()) {
        const QRegularExpressionMatch id = standInObjectName().match(profile.path().section('/', -1));
        if (!id.hasMatch() || !wrote.contains(id.captured(1)))
            continue;
        auto ours = isOurStandIn(session, profile.path());
        if (!ours)
            return ours.error();
        if (!ours.value())
            continue;
        const QString file = session.property(profile.path(), kProfile, "Filename").valueOr({}).toString();
        // On no device and its hand-back long over: the user took it off the device.
        // A stamp ahead of the clock (a clock set back) is a young one: a hand-back may be on its way.
        const int fd = held.value().contains(profile.path())
            ? -1
            : base::holdUnheldFile(file, kHandBackSeconds, base::StampAhead::Young);
        if (fd < 0) {
            named.insert(file);
            continue;
        }
        const base::Status deleted = deleteProfile(session, profile.path());
        ::close(fd);
        if (!deleted)
            return deleted;
    }
    return {};
}

// The files in our folder that no profile of colord names (`named`), when we wrote them.
void removeUnnamedStandInFiles(const QSet<QString>& named)
{
    // A folder that is no private folder of ours (a link, say) is left alone.
    if (!QFileInfo(standInFolder()).isDir() || !privateStandInFolder())
        return;
    const QDir folder(standInFolder());
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = folder.filePath(name);
        const std::optional<QString> temporaryOf = base::writerTemporaryOf(name);
        const QRegularExpressionMatch standIn = standInName().match(temporaryOf.value_or(name));
        if (named.contains(path) || !standIn.hasMatch())
            continue;
        // Ours by what we wrote, not by the name alone; a writer's temporary left behind is cut
        // off anywhere after its header, so only a finished one is asked its MD5.
        if (const int fd = base::holdUnheldFile(path, kHandBackSeconds, base::StampAhead::Young); fd >= 0) {
            if (isStandInWeWrote(fd, path, temporaryOf ? QString() : standIn.captured(1)))
                (void)::unlink(QFile::encodeName(path).constData());
            ::close(fd);
        }
    }
}

}  // namespace

base::Status clearStandIns(Session& session)
{
    // Judged by what we wrote before colord is asked: a profile of ours has a stand-in file of
    // ours, whose MD5 its id carries, so the profiles of other clients (named as they please) are
    // not asked about one by one, and without such a file colord is not asked at all.
    QSet<QString> written;
    const QDir folder(standInFolder());
    for (const QString& name : folder.entryList({QStringLiteral("StandIn-*.icc")}, QDir::Files | QDir::System))
        if (isStandInFile(folder.filePath(name)))
            written.insert(standInName().match(name).captured(1));
    QSet<QString> named;
    if (!written.isEmpty())
        if (const base::Status swept = clearStandInsInColord(session, written, named); !swept)
            return swept;
    removeUnnamedStandInFiles(named);
    return {};
}

}  // namespace zentyr::colordevice::detail
