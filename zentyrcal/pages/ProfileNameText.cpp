/*
 * Text helpers for profile names and paths: two clean up what is typed or passed in, the others
 * split a profile path and put its parts into the message shown after a profile is created.
 */
#include "zentyrcal/pages/ProfileNameText.h"

#include "common/texts/TextLookup.h"
#include "common/texts/Vosk3_10_Strings.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace zentyr::pages {

// Counts kinds of refused characters, not occurrences: "a//b:" with "/:" refused becomes "ab" and
// gives 2. A character listed twice counts once, since the first pass removed it.
int removeRefused(QString& text, QStringView refused)
{
    int kinds = 0;
    for (const QChar c : refused) {
        if (!text.contains(c))
            continue;
        ++kinds;
        text.remove(c);
    }
    return kinds;
}

void filterNameField(QLineEdit& field, QStringView refused, WriteBack writeBack, const std::function<void()>& beep)
{
    QString text = field.text();
    const int kinds = removeRefused(text, refused);
    // One beep for each kind removed, however often it occurred.
    for (int i = 0; i < kinds; ++i)
        beep();
    if (kinds == 0 && writeBack == WriteBack::AfterRemoval)
        return;
    // Written back without a second round of change handling: nothing refused is left.
    const QSignalBlocker quiet(field);
    if (field.text() != text)
        field.setText(text);
    // The cursor goes to the end, even if it stood in the middle; the early return above leaves it
    // alone.
    field.setCursorPosition(static_cast<int>(text.size()));
}

QString singleByteName(const QString& text, bool& changed)
{
    changed = false;
    QString name;
    // Going by code points makes a surrogate pair one character to drop. "Zoë" becomes "Zo" with
    // changed set.
    for (const char32_t c : text.toUcs4()) {
        if (c > 127) {
            changed = true;
            continue;
        }
        name.append(QChar(static_cast<char16_t>(c)));
    }
    return name;
}

QString localisedPathDelimiter(const char* key) { return texts::lookup(key, QStringLiteral("/"), QString()); }

ProfilePathParts splitProfilePath(const QString& path, const QString& delimiter)
{
    ProfilePathParts parts;
    const qsizetype cut = delimiter.isEmpty() ? -1 : path.lastIndexOf(delimiter);
    parts.file = cut < 0 ? path : path.mid(cut + delimiter.size());
    // The 1 stands for the delimiter: "/a/b.icc" has 8 characters, the file 5, which leaves 2 for
    // "/a". Without a delimiter the result is -1 and the folder stays empty, as it does for
    // "/b.icc" with 0.
    const qsizetype folderLength = path.size() - parts.file.size() - 1;
    parts.folder = folderLength > 0 ? path.left(folderLength) : QString();
    return parts;
}

QString profileCreatedText(const QString& path, const QString& delimiter)
{
    const ProfilePathParts parts = splitProfilePath(path, delimiter);
    // Each placeholder once, in order: a file name holding "#2" receives the folder there.
    QString message = texts::Vosk3_10_Strings::IDS_Profile_Created_FullPath();
    if (const qsizetype at = message.indexOf(QLatin1String("#1")); at >= 0)
        message.replace(at, 2, parts.file);
    if (const qsizetype at = message.indexOf(QLatin1String("#2")); at >= 0)
        message.replace(at, 2, parts.folder);
    return texts::Vosk3_10_Strings::IDS_Profile_Created_In_Use() + QLatin1Char('\n') + message;
}

}  // namespace zentyr::pages
