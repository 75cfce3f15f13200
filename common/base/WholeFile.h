#pragma once
// Replacing a file whole: the bytes go to a temporary file beside it, which is then renamed
// over it, so a reader sees the old or the new content, never a torn one. Every byte is
// written before the rename, so a full disk or a size limit leaves the old file as it was.
// Only a regular file is ever replaced: a folder, a pipe or a device under the name (or at the
// end of its links) refuses the write.
#include <QByteArray>
#include <QString>

#include <optional>

namespace zentyr::base {

enum class WriteStage { Open = 1, Write, Commit };

struct WriteFailure {
    WriteStage stage = WriteStage::Open;
    int code = 0;    // QFileDevice::FileError
    QString reason;  // the system's error text, or what stood under the name
};

enum class LinkPolicy {
    // A link is written through to the file it leads to (the user's own files, which dotfile
    // managers keep as links into their own folders).
    FollowLink,
    // A link is replaced by the file itself (what the program makes for its own use): a link
    // planted under the name never leads the write elsewhere.
    ReplaceLink,
};

// Nothing on success; on failure the file at `path` is left as it was.
std::optional<WriteFailure> replaceFileWhole(const QString& path, const QByteArray& bytes,
                                             LinkPolicy links = LinkPolicy::FollowLink);

// A failed write in words for the user: the file and the system's cause ("[file]: cause"), the
// cause alone where it names the file already.
QString writeFailureText(const QString& path, const QString& reason);

// The file that a temporary copy of replaceFileWhole stands for, by its name:
// "<name>.zentyr-writing-XXXXXX" (six ASCII letters or digits) gives "<name>"; none for any other
// name, the bare "<name>.XXXXXX" of earlier versions too (a user's "MyPanel.icc.backup" has that
// form). The writer holds a file lock on its copy from its first byte to the rename.
std::optional<QString> writerTemporaryOf(const QString& fileName);

// Test seam: while one lives, replaceFileWhole fails at the stage given, the file untouched,
// as a full disk or a read-only folder would (which root does not see); the first
// `writesBefore` calls still succeed.
class ScopedWriteFailure {
public:
    explicit ScopedWriteFailure(WriteStage stage = WriteStage::Write, int writesBefore = 0);
    ~ScopedWriteFailure();
    ScopedWriteFailure(const ScopedWriteFailure&) = delete;
    ScopedWriteFailure& operator=(const ScopedWriteFailure&) = delete;

private:
    int m_previousStage;
    int m_previousWrites;
};

}  // namespace zentyr::base
