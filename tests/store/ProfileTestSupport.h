#pragma once
// Display profiles that the tests write with lcms2, and lcms2's own reading of them.
#include <QByteArray>
#include <QMap>
#include <QString>

namespace zentyr::store::test {

// An sRGB display profile with the given raw tags (signature text to bytes).
QString writeProfile(const QString& name, const QMap<QString, QByteArray>& rawTags = {});
// The tag's bytes as lcms2 reads them from the file; empty when the tag is missing.
QByteArray lcmsRawTag(const QString& path, const QString& tag);
bool lcmsHasTag(const QString& path, const QString& tag);
// A vcgt table tag of three channels: value(channel, i) for each entry.
QByteArray vcgtTag(int entryCount, int entrySize, int channels = 3, uint32_t tagType = 0);

}  // namespace zentyr::store::test
