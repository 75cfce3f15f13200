/*
 * Writes a profile first as a draft outside the profile folder, then puts it under its final name:
 * by rename within one file system, otherwise by reading the draft back and writing the bytes
 * there. The constructor chooses the draft's folder, and when none serves it leaves m_path empty
 * and the reason in m_failure, which write and putInPlace then return. write comes before
 * putInPlace, and the destructor clears away what is left. A separate sweep removes stale drafts
 * from the shared drafts folder.
 */
#include "common/base/ProfileDraft.h"

#include "common/base/AppFolders.h"
#include "common/base/RegularFile.h"
#include "common/base/WholeFile.h"
#include "common/base/WriterLeftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace zentyr::base {
namespace {

constexpr int kDraftFailure = 1;
const QString kDraftSuffix = QStringLiteral(".partial");

QString draftsFolder() { return QDir::cleanPath(dataFolder(QStringLiteral("ProfileDrafts"))); }

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool isDraftName(const QString& name)
{
    // Matches the names the constructor makes: a 64-bit number in hex without leading zeros, hence
    // 1 to 16 digits, as in "ff.partial" for 255. The pattern, kDraftSuffix and that naming must
    // change together, or the sweep passes over stale drafts.
    static const QRegularExpression kDraft(QStringLiteral("^[0-9a-f]{1,16}\\.partial$"));
    return kDraft.match(name).hasMatch();
}

// The temporary folder a draft's own folder is made in: $TMPDIR as it is given (Qt's tempPath()
// is empty for one that does not stand, and the draft would be tried in the root), the system's
// own when $TMPDIR lies in the profile folder.
QString temporaryFolder(const QString& profileFolder)
{
    const QString given = qEnvironmentVariable("TMPDIR");
    // An absolute path is needed for the comparison with the profile folder, so a relative $TMPDIR
    // is resolved against the current folder.
    const QString folder = given.isEmpty() ? QStringLiteral("/tmp") : QDir::cleanPath(QDir(given).absolutePath());
    return liesInFolder(folder, profileFolder) ? QStringLiteral("/tmp") : folder;
}

}  // namespace

ProfileDraft::ProfileDraft(const QString& profileFolder)
{
    QString folder = draftsFolder();
    // A folder above the drafts folder may be a link into the profile folder: then the drafts
    // folder is not even made.
    const std::optional<FolderFailure> refused = liesInFolder(folder, profileFolder)
        ? FolderFailure{folder, QStringLiteral("it lies in the profile folder")}
        : makePrivateFolder(folder);
    // The drafts folder was refused, so a folder for this draft alone is made instead. The first
    // refusal is kept, because a second failure reports both folders and both reasons.
    if (refused) {
        const QString temporary = temporaryFolder(profileFolder);
        const auto failed = [&](const QString& why) {
            m_failure = QStringLiteral("No folder takes the profile's draft: \"%1\": %2; \"%3\": %4")
                            .arg(QDir::toNativeSeparators(refused->folder), refused->reason,
                                 QDir::toNativeSeparators(temporary), why);
        };
        // temporaryFolder can still answer with a folder inside the profile folder, as when the
        // profile folder is "/tmp" itself, so its answer is tested again.
        if (liesInFolder(temporary, profileFolder)) {
            failed(QStringLiteral("it lies in the profile folder"));
            return;
        }
        // mkdtemp makes it 0700, of a name nobody else holds.
        QByteArray own = QFile::encodeName(temporary + QStringLiteral("/zentyr-profile-draft-XXXXXX"));
        if (!::mkdtemp(own.data())) {
            const int error = errno;  // before anything else may set it
            failed(systemError(error));
            return;
        }
        // mkdtemp has written the real name over the X's in the buffer. Keeping it in m_ownFolder
        // is what makes the destructor remove the folder.
        m_ownFolder = QFile::decodeName(own);
        folder = m_ownFolder;
    }
    struct stat drafts {
    }, profiles{};
    // rename cannot cross file systems, so the device numbers decide how putInPlace works. If
    // either folder cannot be examined this is false, and the bytes are copied, which works in
    // both cases.
    m_besideProfiles = ::stat(QFile::encodeName(folder).constData(), &drafts) == 0 &&
        ::stat(QFile::encodeName(profileFolder).constData(), &profiles) == 0 && drafts.st_dev == profiles.st_dev;
    // The random name keeps drafts made at the same time, by this or another process, apart in the
    // shared folder.
    m_path = folder + QLatin1Char('/') + QString::number(QRandomGenerator::global()->generate64(), 16) + kDraftSuffix;
}

ProfileDraft::~ProfileDraft()
{
    // The file goes before its folder, since rmdir takes only an empty one. After a rename nothing
    // is left at m_path and the removal simply fails. The shared drafts folder stays, as
    // m_ownFolder is empty for it.
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    if (!m_ownFolder.isEmpty())
        (void)::rmdir(QFile::encodeName(m_ownFolder).constData());
}

QString ProfileDraft::writeFailure(const QString& reason) const
{
    return QStringLiteral("The profile's draft could not be written in \"%1\": %2")
        .arg(QDir::toNativeSeparators(QFileInfo(m_path).absolutePath()), reason);
}

Status ProfileDraft::write(const QByteArray& bytes)
{
    if (m_path.isEmpty())
        return Status::failure(kDraftFailure, m_failure.toStdString());
    if (const std::optional<WriteFailure> failed = replaceFileWhole(m_path, bytes))
        return Status::failure(kDraftFailure, writeFailure(failed->reason).toStdString());
    return Status::success();
}

Status ProfileDraft::putInPlace(const QString& finalPath)
{
    if (m_path.isEmpty())
        return Status::failure(kDraftFailure, m_failure.toStdString());
    const auto refused = [&finalPath](const QString& reason) {
        return Status::failure(kDraftFailure,
                               QStringLiteral("The finished profile could not be put in \"%1\": %2")
                                   .arg(QDir::toNativeSeparators(QFileInfo(finalPath).absolutePath()), reason)
                                   .toStdString());
    };
    if (m_besideProfiles) {
        // The rename swaps the finished file in at one step: whoever opens finalPath gets the old
        // profile or the new one, never a part. A link at finalPath is itself replaced, not its
        // target.
        if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(finalPath).constData()) != 0)
            return refused(systemError(errno));
        return Status::success();
    }
    const Result<QByteArray> bytes = readRegularFile(m_path, kMaxProfileBytes);
    if (!bytes.ok())
        return Status::failure(kDraftFailure, bytes.error().message);
    if (const std::optional<WriteFailure> failed = replaceFileWhole(finalPath, bytes.value(), LinkPolicy::ReplaceLink))
        return refused(failed->reason);
    return Status::success();
}

Status writeProfileWhole(const QString& finalPath, const QByteArray& bytes)
{
    // The draft must live until putInPlace has returned; its destructor then cleans up, also on
    // the early return after a failed write.
    ProfileDraft draft(QFileInfo(finalPath).absolutePath());
    if (Status written = draft.write(bytes); !written.ok())
        return written;
    return draft.putInPlace(finalPath);
}

int removeStaleProfileDrafts()
{
    const QString folder = draftsFolder();
    // A value from makePrivateFolder is a refusal, and nothing is removed from such a folder. The
    // isDir test comes first because makePrivateFolder would otherwise create the folder just to
    // sweep it.
    if (!QFileInfo(folder).isDir() || makePrivateFolder(folder))
        return 0;
    // A name is judged by what writerTemporaryOf gives for it, or as it stands when that gives
    // nothing. Files that match neither way are not taken for drafts.
    return removeStaleFilesIn(folder,
                              [](const QString& name) { return isDraftName(writerTemporaryOf(name).value_or(name)); });
}

}  // namespace zentyr::base
