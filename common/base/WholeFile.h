#pragma once
// Replacing a file whole: the bytes go to a temporary file beside it, which is then renamed
// over it, so a reader sees the old or the new content, never a torn one.
#include <QByteArray>
#include <QString>

#include <optional>

namespace zentyr::base {

enum class WriteStage { Open = 1, Write, Commit };

struct WriteFailure {
    WriteStage stage = WriteStage::Open;
    int code = 0;    // QFileDevice::FileError
    QString reason;  // the file's own error text
};

// Nothing on success; on failure the file at `path` is left as it was.
std::optional<WriteFailure> replaceFileWhole(const QString& path, const QByteArray& bytes);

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
