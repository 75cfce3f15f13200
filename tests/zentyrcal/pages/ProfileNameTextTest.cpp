// The name filter, the single-byte reduction and the path split the profile panes and pages share.
#include "zentyrcal/pages/ProfileNameText.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace zentyr::pages {
namespace {

// One run of the filter: refused is a view of a constant's characters, not a copy, and beeps
// counts the kinds of refused character found, not the characters.
struct FilterCase {
    const char* name;
    QString typed;
    QStringView refused;
    WriteBack writeBack;
    QString kept;
    int beeps;
};

TEST(ProfileNameText, FieldFilterBeepsOncePerKindAndPutsTheCaretAtTheEnd)
{
    // "a/b/c:d" loses three characters but beeps twice, once for both slashes and once for the
    // colon. The target list does not refuse a tab, so in the last row the bar alone goes.
    const FilterCase cases[] = {
        {"one bar", "a|b", kProfileNameRefused, WriteBack::AfterRemoval, "ab", 1},
        {"slashes then colon", "a/b/c:d", kProfileNameRefused, WriteBack::AfterRemoval, "abcd", 2},
        {"tab and line feed", "a\tb\nc", kProfileNameRefused, WriteBack::AfterRemoval, "abc", 2},
        {"all twelve", "\\/:*?\"<>|\t\n\rx", kProfileNameRefused, WriteBack::AfterRemoval, "x", 12},
        {"target keeps a tab", "a\tb|", kTargetNameRefused, WriteBack::Always, "a\tb", 1},
    };
    for (const FilterCase& c : cases) {
        QLineEdit field;
        int beeps = 0;
        int changes = 0;
        QObject::connect(&field, &QLineEdit::textChanged, [&] { ++changes; });
        field.setText(c.typed);
        // Setting the text raised a change of its own, so the count starts again here. The
        // filter's write-back must raise none, or a handler on textChanged that filters would be
        // called again by its own correction.
        changes = 0;
        filterNameField(field, c.refused, c.writeBack, [&] { ++beeps; });
        EXPECT_EQ(field.text(), c.kept) << c.name;
        EXPECT_EQ(beeps, c.beeps) << c.name;
        EXPECT_EQ(field.cursorPosition(), c.kept.size()) << c.name;
        EXPECT_EQ(changes, 0) << c.name << ": the write-back raised a change";
    }
}

TEST(ProfileNameText, CleanTextIsLeftAloneOnlyWhenWrittenBackAfterRemoval)
{
    QLineEdit field;
    field.setText("Office");
    // A caret in the middle gives the write-back away, since setText moves it to the end.
    // AfterRemoval finds nothing to remove and leaves it at 2; Always writes the same text and
    // moves it to 6.
    field.setCursorPosition(2);
    int beeps = 0;
    filterNameField(field, kProfileNameRefused, WriteBack::AfterRemoval, [&] { ++beeps; });
    EXPECT_EQ(field.cursorPosition(), 2);
    filterNameField(field, kTargetNameRefused, WriteBack::Always, [&] { ++beeps; });
    EXPECT_EQ(field.cursorPosition(), 6);
    EXPECT_EQ(beeps, 0);
}

TEST(ProfileNameText, SingleByteNameDropsEveryCharacterAbove127)
{
    bool changed = false;
    EXPECT_EQ(singleByteName(QString::fromUtf8("Écran 2"), changed), "cran 2");
    EXPECT_TRUE(changed);
    // The emoji is a surrogate pair in a QString; both halves lie above 127, so no stray half is
    // left.
    EXPECT_EQ(singleByteName(QString::fromUtf8("画面😀"), changed), "");
    EXPECT_TRUE(changed);
    // The tilde is 126 and stays. The flag still holds true from the call before, so the function
    // must set it to false itself when nothing is dropped.
    EXPECT_EQ(singleByteName("Office~", changed), "Office~");
    EXPECT_FALSE(changed);
}

struct PathCase {
    QString path, file, folder, message;
};

TEST(ProfileNameText, ProfilePathSplitsAtTheLastDelimiter)
{
    // The delimiter belongs to neither part, so "/Display.icc" has an empty folder. A path without
    // one is all file name, and one ending in it has an empty file name.
    const PathCase cases[] = {
        {"/A/B/Display.icc", "Display.icc", "/A/B", "Your profile (Display.icc) has been saved to /A/B"},
        {"/Display.icc", "Display.icc", "", "Your profile (Display.icc) has been saved to "},
        {"unknown", "unknown", "", "Your profile (unknown) has been saved to "},
        {"", "", "", "Your profile () has been saved to "},
        {"/A/B/", "", "/A/B", "Your profile () has been saved to /A/B"},
        {"/A/My Office v1.2.icc", "My Office v1.2.icc", "/A", "Your profile (My Office v1.2.icc) has been saved to /A"},
        {"/A/B/Room #2.icc", "Room #2.icc", "/A/B", "Your profile (Room /A/B.icc) has been saved to #2"},
    };
    const QString inUse = "Your new profile has been created and your system will automatically use this new profile.";
    for (const PathCase& c : cases) {
        const ProfilePathParts parts = splitProfilePath(c.path, "/");
        EXPECT_EQ(parts.file, c.file) << c.path.toStdString();
        EXPECT_EQ(parts.folder, c.folder) << c.path.toStdString();
        EXPECT_EQ(profileCreatedText(c.path, "/"), inUse + "\n" + c.message) << c.path.toStdString();
    }
}

}  // namespace
}  // namespace zentyr::pages
