#pragma once
// Taking the hand-off file "qorvel_startup" that the calibration program leaves before it
// starts this program: read once and removed. Only a regular file of a few kilobytes is read
// (the line is far shorter), so a pipe or a huge file under the name never blocks or floods
// the opening; whatever is there is removed all the same.
#include <QString>
#include <QStringList>

#include <optional>

namespace zentyr::qorvel {

inline constexpr qint64 kMaxHandOffBytes = 4 * 1024;

// Nothing when nothing is at the path (nothing is removed then). Otherwise the fields of the
// trimmed UTF-8 text as the calibration program's line splits them (a name holding "," comes
// back whole), none when the text holds no "," or could not be read; the file is gone after.
std::optional<QStringList> takeHandOff(const QString& path);

// A numeric field: the number it begins with, truncated toward zero; 0 when it begins with
// anything else.
int handOffNumber(const QString& field);

}  // namespace zentyr::qorvel
