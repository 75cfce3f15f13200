#pragma once
// The colour-accuracy test's reference patch files: one patch a line, a name of word
// characters and L*, a*, b* (D50), each after one whitespace character; empty lines skipped.
// Only a regular file (after links) of at most kMaxReferenceBytes is read.
#include "common/colour/Types.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace zentyr::qorvel {

inline constexpr qint64 kMaxReferenceBytes = 1024 * 1024;

struct ReferencePatches {
    QStringList names;
    std::vector<colour::LabColor> lab;
    // The first line that does not match ("Wrong file format"); the lines before it are kept.
    bool wrongFormat = false;
};

// The lines of a file's text (ends LF, CRLF or CR), numbers with "." whatever the locale.
ReferencePatches readReferenceText(const QByteArray& text);

enum class ReferenceFileRead { Read, Missing, Unreadable };
// The file's patches; Missing: no such name (nothing read); Unreadable: not a regular file,
// larger than the limit, or not readable.
ReferenceFileRead readReferenceFile(const QString& path, ReferencePatches& patches);

}  // namespace zentyr::qorvel
