/*
 * Checks the shared helpers for program identity, user folders, tick counts, number scanning, file
 * names, error reports and help pages. Most tests compare a table of inputs with exact results.
 * The help tests share a fixture that builds a small Support tree in a temporary folder, locates
 * it as a program folder and hands the result to the lookups as a HelpLocation. Some tests change
 * the application name or the default locale, which belong to the whole process, and set them
 * again before they end.
 */
#include "common/base/Utils.h"
#include "common/base/AppFolders.h"
#include "common/texts/Catalogue.h"
#include "common/texts/HelpFiles.h"
#include "common/texts/TextLookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zentyr::base;

TEST(Identity, NameIsTheProgramsOwnAndFoldersAreNamedAfterIt)
{
    // The name is shared by every test in the process, so it is put back at the end. The checks
    // between must not use ASSERT, which would return before that.
    const QString savedName = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName("Zentyr Cal");
    QCoreApplication::setApplicationVersion("5.4");
    EXPECT_EQ(Utils::GetApplicationName(false), "Zentyr Cal");
    // With true the blanks are taken out, the form used in the folder names below.
    EXPECT_EQ(Utils::GetApplicationName(true), "ZentyrCal");
    EXPECT_EQ(Utils::GetApplicationNameForPrefsFolder(), "Zentyr Cal");
    EXPECT_EQ(Utils::GetApplicationNameForQorvelPrefsFolder(), "Zentyr Cal");
    EXPECT_EQ(Utils::GetApplicationVersion(), "5.4");
    // The test home sets XDG_CONFIG_HOME and XDG_DATA_HOME.
    EXPECT_EQ(preferencesFolder("ZentyrCal"), qEnvironmentVariable("XDG_CONFIG_HOME") + "/Orvanta/ZentyrCal/");
    EXPECT_EQ(commonFolder(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/Orvanta/Common/");
    EXPECT_EQ(dataFolder("ZentyrCal"), qEnvironmentVariable("XDG_DATA_HOME") + "/Orvanta/ZentyrCal/");
    // A displayed name with its extension: the fields before the last, joined.
    QCoreApplication::setApplicationName("Display Tool.app");
    EXPECT_EQ(Utils::GetApplicationName(false), "Display Tool");
    QCoreApplication::setApplicationName("a.b.c");
    // The pieces are joined without their dots: a.b.c loses c and gives ab.
    EXPECT_EQ(Utils::GetApplicationName(false), "ab");
    QCoreApplication::setApplicationName(savedName);
}

// Folders made for the user's files are the user's own; what stands is left as it is.
TEST(Identity, UserFoldersAreMadeForTheUserAlone)
{
    QTemporaryDir root;
    const QString top = root.filePath("config"), deep = top + "/Orvanta/ZentyrCal";
    // The result holds a failure, so false means success.
    EXPECT_FALSE(makeUserFolder(deep));
    // All three levels were missing, and each one made must be private, not just the last. The
    // mask 0x7777 covers the owner, user, group and other bits. Qt reports the owner's rights a
    // second time as the user's, so both sets are expected, and any right for group or others
    // fails the comparison.
    for (const QString& made : {top, top + "/Orvanta", deep})
        EXPECT_EQ(QFile::permissions(made) & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadUser | QFile::WriteUser | QFile::ExeUser)
            << made.toStdString();
    // Widening the top folder first shows whether a second call would tighten a folder that
    // already stands.
    ASSERT_TRUE(QFile::setPermissions(top, QFile::permissions(top) | QFile::ReadOther | QFile::ExeOther));
    EXPECT_FALSE(makeUserFolder(deep)) << "all there: nothing to make";
    EXPECT_TRUE(QFile::permissions(top) & QFile::ReadOther) << "a folder that stands keeps its mode";

    // A regular file where a folder is needed makes the creation fail even for root, which
    // permissions alone would not.
    QFile blocker(root.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const auto failed = makeUserFolder(root.filePath("file/below"));
    ASSERT_TRUE(failed);
    // The failure names the level that stood in the way, not the deeper folder that was asked for.
    EXPECT_EQ(failed->folder, root.filePath("file"));
    EXPECT_FALSE(failed->reason.isEmpty());
}

TEST(Identity, ComputerNameComesFromTheSystem)
{
    // A system without a host name gets a fixed text, so the name is never empty.
    const QString expected = QSysInfo::machineHostName().isEmpty() ? "-computerName-" : QSysInfo::machineHostName();
    EXPECT_EQ(Utils::GetComputerName(), expected);
    EXPECT_FALSE(Utils::GetComputerName().endsWith('\n'));
}

TEST(Identity, TicksAreSixtiethsInSixtyFourBits)
{
    // 999999 microseconds are 59.99994 ticks and the fraction is cut off, so a tick counts only
    // once it is complete.
    EXPECT_EQ(Utils::ticksFromMicroseconds(999999), 59);
    EXPECT_EQ(Utils::ticksFromMicroseconds(1000000), 60);
    // Past the 32-bit range (about 414 days of uptime) the count keeps growing.
    const int64_t days500 = int64_t{500} * 86400 * 1000000;
    // 500 days are 2,592,000,000 ticks, above the signed 32-bit maximum of 2,147,483,647, so any
    // 32-bit step in the conversion would show here.
    EXPECT_EQ(Utils::ticksFromMicroseconds(days500), int64_t{500} * 86400 * 60);
    // The order of the reads matters: the two later ones may equal the first but not fall below
    // it.
    const int64_t first = Utils::TickCount();
    const double fine = Utils::TickCountD();
    EXPECT_GE(Utils::TickCount(), first);
    EXPECT_GE(fine, static_cast<double>(first));
}

TEST(SmallUtilities, ScanningNumbersInTheCLocale)
{
    QLocale::setDefault(QLocale(QLocale::German));  // a decimal-comma locale must not matter
    // The result is the number of values stored. Text without a second field gives 0 and leaves
    // the variable alone. A second field that does not convert as a whole still counts as 1 and
    // stores 0, so 2,2 gives 0 and not the 2 that C's sscanf would read.
    const struct {
        const char* text;
        int result;
        double value;
    } singles[] = {
        {"Gamma 2.2", 1, 2.2}, {"123", 0, -5.0},           {"Gamma  2.2", 1, 0.0},
        {"Gamma 2,2", 1, 0.0}, {"Gamma 2.2 more", 1, 2.2},
    };
    for (const auto& row : singles) {
        SCOPED_TRACE(row.text);
        // Starting from -5 tells an untouched variable apart from a stored 0.
        double value = -5.0;
        EXPECT_EQ(Utils::SScanfDouble_(row.text, "%*s %f", value), row.result);
        EXPECT_DOUBLE_EQ(value, row.value);
    }
    double x = -1, y = -1;
    EXPECT_EQ(Utils::SScanfDouble2_("x 0.3127 y 0.3290", "x %f y %f", x, y), 2);
    EXPECT_DOUBLE_EQ(x, 0.3127);
    EXPECT_DOUBLE_EQ(y, 0.3290);
    x = y = -1;
    // All or nothing: with the second number absent the result is 0 and x keeps its -1, although
    // 0.3127 could be read. C's sscanf would return 1 and set x.
    EXPECT_EQ(Utils::SScanfDouble2_("x 0.3127 y", "x %f y %f", x, y), 0);
    EXPECT_DOUBLE_EQ(x, -1);
    QLocale::setDefault(QLocale::c());
}

TEST(SmallUtilities, FileNamesLoseReservedCharacters)
{
    // The name is changed in place and the characters are removed, not replaced, so different
    // names can become the same one.
    QString name = "Display: A/B";
    Utils::ValidateFileName(name);
    EXPECT_EQ(name, "Display AB");
    name = "a\\b:c*d?e\"f<g>h|i";
    Utils::ValidateFileName(name);
    EXPECT_EQ(name, "abcdefghi");
    // Nothing unprintable either (control bytes, a format mark); a character outside the first
    // plane stays whole.
    name = QString::fromUtf8("St\x01u\tdio\x7f\u0085\u200b \U0001F5A5");
    // The last character takes two UTF-16 units in a QString. Judged one by one, neither half is
    // printable, so the check has to go by whole characters.
    Utils::ValidateFileName(name);
    EXPECT_EQ(name, QString::fromUtf8("Studio \U0001F5A5"));
    // Here each control character becomes a hyphen instead of vanishing, so the length stays: the
    // tab gives one and the line end two.
    EXPECT_EQ(Utils::SafeProfileFileName(QString::fromUtf8("\x1b.St\tudio\r\n")), QString::fromUtf8("-.St-udio--"));
    EXPECT_DOUBLE_EQ(Utils::CurLumUnits(120.5), 120.5);
    // There is no result to compare; the test passes as long as the call returns.
    Utils::DebugMsgBox("DebugBuild: App.UnhandledException-UnhandledException");
}

// The code is shown in decimal and as 64-bit hexadecimal, so a negative one fills all sixteen
// digits: -1333 ends in ACB because 0x1000 - 0x535 = 0xACB. The source is cut after its last
// slash, which leaves nothing of folder/ and so a place that starts with a blank. Code 0 means
// there is nothing to look up: place, code text and help button all stay away.
TEST(ErrorReports, WhereAndWhatFollowTheCode)
{
    const struct {
        const char* name;
        int64_t code;
        const char* source;
        const char* method;
        const char* where;
        const char* what;
        bool help;
    } rows[] = {
        {"code 0 shows only the message", 0, "Gamma", "812", "", "", false},
        {"a source path keeps its file name", -1333, "src/lutorix/core/Gamma", "812", "Gamma 812",
         "-1333 (0xFFFFFFFFFFFFFACB)", true},
        {"decimal and upper-case hexadecimal", 1444, "CMSSupportMac", "GetColorDirectory_Mac",
         "CMSSupportMac GetColorDirectory_Mac", "1444 (0x5A4)", true},
        {"a source ending in a slash", 5, "folder/", "Lookup", " Lookup", "5 (0x5)", true},
        {"empty source and method", -1, "", "", " ", "-1 (0xFFFFFFFFFFFFFFFF)", true},
        {"a positive code without leading zeros", 1203, "Gamma", "1", "Gamma 1", "1203 (0x4B3)", true},
        {"a code beyond 32 bits", int64_t{1} << 40, "MonitorList", "Lookup", "MonitorList Lookup",
         "1099511627776 (0x10000000000)", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Utils::ErrorReport report = Utils::makeErrorReport("Sorry", row.code, row.source, row.method);
        EXPECT_EQ(report.message, "Sorry");
        EXPECT_EQ(report.where.toStdString(), row.where);
        EXPECT_EQ(report.what.toStdString(), row.what);
        EXPECT_EQ(report.helpButtonVisible, row.help);
        EXPECT_EQ(report.code, row.code);
    }
}

namespace {

// Support/Help Files/ENU with whole pages, interactive pages and control pages.
class HelpLookup : public testing::Test {
protected:
    void SetUp() override
    {
        zentyr::texts::installCatalogue(&zentyr::texts::textForKey);  // as the program does at start
        // A fatal failure in SetUp keeps the test body from running, so no lookup works on a
        // folder that was not made.
        ASSERT_TRUE(m_dir.isValid());
        for (const char* file :
             {"Support/Help Files/ENU/INF_Welcome.htm", "Support/Help Files/ENU/Interactive/CAL_PlaceSensor.htm",
              "Support/Help Files/ENU/Interactive/CAL_PlaceSensor/NextButton.htm",
              "Support/Help Files/ENU/Interactive/CAL_PlaceSensor/Both.htm",
              "Support/Help Files/ENU/Interactive/Both.htm", "Support/Help Files/ENU/Interactive/Shared.htm",
              "Support/Help Files/DEU/INF_Welcome.htm"})
            write(file);
        QDir(m_dir.path()).mkpath("Support/Help Files/ENU/Folder.htm");
        // Must come after the files are written, because locate reports only folders that exist.
        const AppFolders folders = AppFolders::locate(m_dir.path());
        m_location = {folders.supportFolder, folders.helpFolder, "ENU"};
    }
    // Makes the parent folders first, since opening a file does not create them.
    void write(const QString& relative)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html><body>page</body></html>");
    }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Each test gets a fixture of its own, so the tree is built afresh and removed with this
    // member.
    QTemporaryDir m_dir;
    HelpLocation m_location;
};

}  // namespace

TEST_F(HelpLookup, FoldersAreFoundBesideTheProgram)
{
    const AppFolders folders = AppFolders::locate(m_dir.path());
    EXPECT_EQ(folders.appFolder, m_dir.path());
    EXPECT_EQ(folders.supportFolder, path("Support"));
    EXPECT_EQ(folders.helpFolder, path("Support/Help Files"));
    // Any existing folder without a Support folder in it will do; both results are then empty, not
    // paths to nothing.
    const AppFolders bare = AppFolders::locate(path("Support/Help Files/ENU/Interactive"));
    EXPECT_FALSE(bare.supportFolder);
    EXPECT_FALSE(bare.helpFolder);
}

TEST_F(HelpLookup, WholePagesInTheLanguageFolderOnly)
{
    EXPECT_EQ(Utils::helpPageFile(m_location, "INF_Welcome.htm"), path("Support/Help Files/ENU/INF_Welcome.htm"));
    // A missing page still yields the path where it would stand, so callers must test for
    // existence themselves. An empty result is kept for a missing language folder or help folder.
    EXPECT_FALSE(QFileInfo::exists(*Utils::helpPageFile(m_location, "HLP_Preferences.htm")));
    EXPECT_EQ(Utils::helpFileMissingMessage(m_location, "HLP_Preferences.htm"),
              "Couldn't locate Help file named ENU/HLP_Preferences.htm.");
    // No fallback: a language without its folder has no help, even where English has the page.
    const HelpLocation french{m_location.supportFolder, m_location.helpFolder, "FRA"};
    EXPECT_FALSE(Utils::helpPageFile(french, "INF_Welcome.htm"));
    const HelpLocation noHelp{m_location.supportFolder, std::nullopt, "ENU"};
    EXPECT_FALSE(Utils::helpPageFile(noHelp, "INF_Welcome.htm"));
}

// The page name without its extension is the folder tried first, then Interactive itself. If
// neither has the file, the answer is the path in Interactive. CAL_PlaceSensor.x.htm loses only
// .htm, and as no folder CAL_PlaceSensor.x exists, Shared is found in Interactive.
TEST_F(HelpLookup, ControlPagesPreferThePagesOwnFolder)
{
    const struct {
        const char* name;
        const char* page;
        const char* control;
        const char* expected;  // relative path; nullptr for none
        bool exists;
    } rows[] = {
        {"in the page's folder", "CAL_PlaceSensor.htm", "NextButton",
         "Support/Help Files/ENU/Interactive/CAL_PlaceSensor/NextButton.htm", true},
        {"directly in Interactive", "CAL_PlaceSensor.htm", "Shared", "Support/Help Files/ENU/Interactive/Shared.htm",
         true},
        {"in both: the page's folder wins", "CAL_PlaceSensor.htm", "Both",
         "Support/Help Files/ENU/Interactive/CAL_PlaceSensor/Both.htm", true},
        {"missing: Interactive's child", "CAL_PlaceSensor.htm", "Nothing",
         "Support/Help Files/ENU/Interactive/Nothing.htm", false},
        {"a page name of two dots", "CAL_PlaceSensor.x.htm", "Shared", "Support/Help Files/ENU/Interactive/Shared.htm",
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Folder file = Utils::GetControlHelpFile(m_location, row.page, row.control);
        // Dereferencing an empty result would be undefined, so the row must stop here.
        ASSERT_TRUE(file);
        EXPECT_EQ(*file, path(row.expected));
        EXPECT_EQ(QFileInfo::exists(*file), row.exists);
    }
    EXPECT_FALSE(
        Utils::GetControlHelpFile({m_location.supportFolder, std::nullopt, "ENU"}, "CAL_PlaceSensor.htm", "Shared"));
}

TEST_F(HelpLookup, WizardPagesAndHintPaths)
{
    EXPECT_EQ(Utils::GetWizardPageHelpFile(m_location, "CAL_PlaceSensor.htm"),
              path("Support/Help Files/ENU/Interactive/CAL_PlaceSensor.htm"));
    const Folder missing = Utils::GetWizardPageHelpFile(m_location, "CAL_Missing.htm");
    ASSERT_TRUE(missing);  // a file object whose existence test fails
    EXPECT_FALSE(QFileInfo::exists(*missing));
    EXPECT_FALSE(
        Utils::GetWizardPageHelpFile({m_location.supportFolder, m_location.helpFolder, "FRA"}, "CAL_PlaceSensor.htm"));

    // The hint's paths are Linux paths; the control's names the page folder even when the
    // shared file is the one found.
    const QString support = QDir::cleanPath(path("Support")) + "/";
    // No folder A.B exists in the tree: the path is put together from the names alone, without a
    // look at the disk.
    EXPECT_EQ(Utils::GetControlHelpPath(m_location, "A.B.htm", "NextButton"),
              support + "Help Files/ENU/Interactive/A.B/NextButton.htm");
    EXPECT_EQ(Utils::GetWizardPageHelpPath(m_location, "CAL_PlaceSensor.htm"),
              support + "Help Files/ENU/Interactive/CAL_PlaceSensor.htm");
}

// Only the last dot counts, so a.b.htm gives a.b, and a name without a dot comes back unchanged.
TEST(HelpNames, ExtensionIsTheLastDotOnwards)
{
    EXPECT_EQ(withoutExtension("CAL_PlaceSensor.htm"), "CAL_PlaceSensor");
    EXPECT_EQ(withoutExtension("NoDot"), "NoDot");
    EXPECT_EQ(withoutExtension("a.b.htm"), "a.b");
}
