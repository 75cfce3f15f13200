// The version text, the stage words, the application name and the user's account name.
#include "tests/zentyrtray/core/TrayFixture.h"

using namespace zentyr;
using namespace zentyr::tray;

// The number replaces "##", and a leading "@@ " goes with it: {5, 2, 0, 14} reads "Version 5.2"
// because a zero patch is left out, and the build joins as "-14" when control is true.
TEST(VersionInfoTest, VersionStringByTable)
{
    struct Row {
        const char* name;
        TrayVersion version;
        const char* prefix;
        bool control;
        const char* expected;
    };
    // The last three rows pin the odd prefixes. With no "##" the number is appended after a space
    // and "@@" stays; with two, the first takes major and minor and the second the patch as well.
    const Row rows[] = {
        {"no patch", {5, 2, 0, 14}, "@@ Version ##", false, "Version 5.2"},
        {"patch", {5, 2, 1, 14}, "@@ Version ##", false, "Version 5.2.1"},
        {"build with Control", {5, 2, 1, 14}, "@@ Version ##", true, "Version 5.2.1-14"},
        {"log prefix", {5, 2, 1, 0}, "------- Linux version, build", false, "------- Linux version, build 5.2.1"},
        {"## twice", {5, 2, 1, 0}, "## and ##", false, "5.2 and 5.2.1"},
        {"@@ without ##", {5, 2, 0, 0}, "@@ Version", false, "@@ Version 5.2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VersionInfo::GetVersionString(row.prefix, row.version, row.control), row.expected);
    }
}

TEST(VersionInfoTest, StageWordsAndAnUnknownCodeLeavesThem)
{
    const struct {
        int stage;
        const char *shortWord, *longWord;
    } rows[] = {{0, "d", "Dev"}, {1, "a", "Alpha"}, {2, "b", "Beta"}, {3, "", ""}, {7, "keep", "kept"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stage);
        // Starting from "keep" and "kept" tells a code that empties the words (3) from one that
        // leaves them untouched (7).
        QString shortWord = "keep", longWord = "kept";
        VersionInfo::GetStageStrings(row.stage, shortWord, longWord);
        EXPECT_EQ(shortWord, row.shortWord);
        EXPECT_EQ(longWord, row.longWord);
    }
}

TEST(VersionInfoTest, ApplicationNameDropsTheLastFieldAndTheDots)
{
    EXPECT_EQ(VersionInfo::GetApplicationName("Zentyr.Tray.app"), "ZentyrTray");
    EXPECT_EQ(VersionInfo::GetApplicationName("ZentyrTray.app"), "ZentyrTray");
    EXPECT_EQ(VersionInfo::GetApplicationName("ZentyrTray"), "ZentyrTray");
    EXPECT_EQ(VersionInfo::GetApplicationName(), "ZentyrTray") << "the program's own name, never the executable's";
    EXPECT_EQ(VersionInfo::GetApplicationNameForPrefsFolder(), "ZentyrTray");
}

TEST(VersionInfoTest, UserNameIsTheHomesLastPartCutTo20)
{
    EXPECT_EQ(VersionInfo::GetOSUserName("/home/abcdefghijklmnopqrstuvwxy"), "abcdefghijklmnopqrst");
    EXPECT_EQ(VersionInfo::GetOSUserName("/home/ann"), "ann");
    // A trailing slash makes the last part empty, so the result is empty and not "ann".
    EXPECT_EQ(VersionInfo::GetOSUserName("/home/ann/"), "");
    EXPECT_EQ(VersionInfo::GetOSUserName(""), "");
}

TEST(VersionInfoTest, VersionNumberOfTheCallbackAndTheBuildsRecord)
{
    // 5 * 1000000 + 7 * 10000 + 2 * 100 gives 5070200.
    EXPECT_EQ((TrayVersion{5, 7, 2, 0}).number(), 5070200);
    // The build's own version changes between releases, so the expected text is put together from
    // its fields.
    const TrayVersion build = buildVersion();
    EXPECT_EQ(build.shortText(), QStringLiteral("%1.%2.%3").arg(build.major).arg(build.minor).arg(build.patch));
}
