#pragma once
// The texts around a saved profile: the characters a name field refuses as they come, the
// single-byte reduction on Save, and the confirmation built from the profile's path.
#include <QString>
#include <QStringView>

#include <functional>

class QLineEdit;

namespace zentyr::pages {

// Refused in a profile name: what file names may not hold, then tab, line feed, carriage return.
inline constexpr QStringView kProfileNameRefused = u"\\/:*?\"<>|\t\n\r";
// Refused in a target name: what file names may not hold.
inline constexpr QStringView kTargetNameRefused = u"\\/:*?\"<>|";

// The library keeps at most 255 bytes of name and the file is the name plus ".icc"; after the
// single-byte reduction every character is one byte.
inline constexpr int kMaxProfileNameLength = 255 - 4;

// Removes every occurrence of each refused character; answers how many kinds were found.
int removeRefused(QString& text, QStringView refused);

// When the field's text is written back: only after a removal, or after every change.
enum class WriteBack { AfterRemoval, Always };

// The name field's filter: one beep per kind of refused character found, then the text
// written back with the caret at the end. The write-back does not run the filter again.
void filterNameField(QLineEdit& field, QStringView refused, WriteBack writeBack, const std::function<void()>& beep);

// The characters of code 127 and below, in their order; changed tells whether any went.
QString singleByteName(const QString& text, bool& changed);

// A class's folder separator, looked up like the catalogue's texts under its key for the
// interface language; "/" without a translation.
QString localisedPathDelimiter(const char* key);

// A path split at its last delimiter: the file name (extension included) and the folder
// before it without that delimiter (empty when nothing stands before it).
struct ProfilePathParts {
    QString file;
    QString folder;
};
ProfilePathParts splitProfilePath(const QString& path, const QString& delimiter);

// The in-use sentence, a line end, then where the profile was saved.
QString profileCreatedText(const QString& path, const QString& delimiter);

}  // namespace zentyr::pages
