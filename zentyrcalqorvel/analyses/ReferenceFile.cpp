/*
 * Turns a reference text into parallel lists of names and Lab values, and reads such a text from a
 * file of limited size. Parsing stops at the first bad line and keeps the patches before it.
 */
#include "zentyrcalqorvel/analyses/ReferenceFile.h"

#include "common/base/RegularFile.h"

#include <QRegularExpression>

namespace zentyr::qorvel {

ReferencePatches readReferenceText(const QByteArray& text)
{
    // The line as a whole; a field is split off at the one whitespace character before it.
    static const QRegularExpression line(QStringLiteral(R"(^(\w+)\s(-?\d+\.?\d*)\s(-?\d+\.?\d*)\s(-?\d+\.?\d*)$)"));
    ReferencePatches patches;
    const QString whole = QString::fromUtf8(text);
    static const QRegularExpression ends(QStringLiteral("\r\n|\r|\n"));
    for (const QString& entry : whole.split(ends)) {
        if (entry.isEmpty())
            continue;
        // "A1 50 -3.5 20" gives the name A1 and the values 50, -3.5 and 20. Two spaces in a row,
        // or a line of spaces alone, do not match and set wrongFormat.
        const QRegularExpressionMatch match = line.match(entry);
        if (!match.hasMatch()) {
            patches.wrongFormat = true;
            break;
        }
        patches.names << match.captured(1);
        patches.lab.push_back(
            {match.captured(2).toDouble(), match.captured(3).toDouble(), match.captured(4).toDouble()});
    }
    return patches;
}

ReferenceFileRead readReferenceFile(const QString& path, ReferencePatches& patches)
{
    const auto bytes = base::readRegularFile(path, kMaxReferenceBytes);
    if (!bytes)
        return bytes.error().code == int(base::FileRefusal::Missing) ? ReferenceFileRead::Missing
                                                                     : ReferenceFileRead::Unreadable;
    // patches is replaced only when the bytes were read. Read is returned even for a badly formed
    // text, so callers must look at wrongFormat as well.
    patches = readReferenceText(bytes.value());
    return ReferenceFileRead::Read;
}

}  // namespace zentyr::qorvel
