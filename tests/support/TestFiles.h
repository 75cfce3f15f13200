#pragma once
// Reading files back in tests, apart from the code under test; files that are not regular
// files, and writes under a file-size limit.
#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace zentyr::test {

// The whole file; empty when it cannot be read.
QByteArray readFile(const QString& path);

enum class SpecialFile { Fifo, Device };
// Makes a FIFO, or a character device like /dev/null where the test may make one (mknod
// needs root), else a FIFO in its place. The kind made; nothing when neither could be.
std::optional<SpecialFile> makeSpecialFile(const QString& path, SpecialFile wanted);
// The file under the name (not followed) is still the kind made.
bool isSpecialFile(const QString& path, SpecialFile kind);

// What `body` wrote to the process's standard error (its descriptor, so C's and Qt's writes alike);
// standard error is given back afterwards.
QByteArray standardErrorOf(const std::function<void()>& body);

// A folder in the build tree where a test keeps pictures or logs for a look after it:
// test-shots/<kind>/<this process's id>, empty at the first call. Two runs at once over one
// build tree keep theirs apart; the folders of earlier runs that have ended go.
QString keptRunFolder(const QString& kind);

// A file as a writer killed long ago leaves its temporary copy: some bytes, last written an
// hour ago. False when it could not be made.
bool plantStaleCopy(const QString& path);

// Runs `body` in a child process whose files may not grow past `limitBytes`, as on a full
// disk; SIGXFSZ is ignored there, so a write past the limit fails instead of ending the child.
// What `body` returned, or nothing when the child died.
std::optional<bool> inChildUnderSizeLimit(qint64 limitBytes, const std::function<bool()>& body);

// Runs `body` in a child process that sees, in place of `folder`, an empty filesystem of its
// own whose few kilobytes are taken by one filler file: a write there meets the system's own
// "No space left on device", while folders and empty files can still be made. The child takes
// a mount namespace of its own (under another user than root a user namespace too), so nothing
// outside it sees the mount.
enum class FullFolderRun { Passed, Failed, Unavailable, Died };
FullFolderRun inChildOnFullFolder(const QString& folder, const std::function<bool()>& body);

// For its lifetime the temporary folder (TMPDIR) is a file, so nothing can be made there:
// "Not a directory".
class NoTemporaryFolder {
public:
    NoTemporaryFolder();
    ~NoTemporaryFolder();
    NoTemporaryFolder(const NoTemporaryFolder&) = delete;
    NoTemporaryFolder& operator=(const NoTemporaryFolder&) = delete;
    const QString& path() const { return m_file; }

private:
    QByteArray m_previous;
    QString m_file;
};

}  // namespace zentyr::test
