#pragma once
// The per-display calibration history file: where it lives, what it is called, how an
// existing file is judged before a record goes in, and the append itself. A good file grows by
// exactly the record's bytes; a file that cannot be trusted is kept aside, never written over.
#include "common/base/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zentyr::tools {

inline constexpr char kHistoryRoot[] = "DisplayHistory";
inline constexpr char kHistoryClosingTag[] = "</DisplayHistory>";
// Larger files are not histories this program wrote (a record is about 5 KB).
inline constexpr qint64 kMaxHistoryBytes = 64 * 1024 * 1024;

// "DisplayHistory_ARM" for an Arm processor (QSysInfo::currentCpuArchitecture()), else "DisplayHistory".
QString historyFolderName(const QString& cpuArchitecture);
// computer + "_" + display + "_History.xml", both cleaned of \ / : * ? " < > |.
QString historyFileName(QString computerName, QString displayName);

// What an existing file holds, as the append sees it.
enum class HistoryKind {
    Empty,        ///< no bytes: the file is started afresh
    EndsInTag,    ///< a history ending in "</DisplayHistory>": the record goes before the tag
    OtherEnding,  ///< a history ending otherwise (white space after it, an empty root): rebuilt
    Damaged,      ///< anything else (not well-formed, another root, a DTD): kept aside
};
HistoryKind checkHistory(const QByteArray& bytes);

// The new content of a file holding `existing` once the one-record document `document` is
// appended; nothing for a damaged file.
std::optional<QByteArray> appendedHistory(const QByteArray& existing, const QByteArray& document);

struct HistoryAppend {
    QString path;    ///< the history file
    QString keptAs;  ///< the damaged file's new name when one was kept aside; else empty
};

// Appends the record of `document` (a one-record history) to the file, which is replaced whole
// (a temporary file beside it renamed over it). The folder is made when missing. A damaged file
// is renamed to "<name>.damaged-YYYYMMDD-HHMMSS" (stamp from `stamp`) first. Leftover temporary
// files of an earlier killed write are removed. The error names what failed; the file is then as
// it was.
base::Result<HistoryAppend> appendHistoryRecord(const QString& folder, const QString& fileName,
                                                const QByteArray& document, const QString& stamp);

}  // namespace zentyr::tools
