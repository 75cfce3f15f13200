/*
 * Checks the rule tables declared in IncludeRules.h in two ways. The first tests scan the real
 * source tree, found through environment variables, and fail with the list of findings if a
 * checker returns a line. The fixture tests plant small files under a temporary root, run the same
 * scanners, checkers and rule tables over them, and compare the reports with expected text. So a
 * rule changed in the tables can fail a planted row as well as the real tree. Scans cover the
 * folders in kSourceFolders, and the mirror tests scan tests/ besides, so a planted path has to
 * start with one of those to be seen.
 */
#include "tests/layout/IncludeRules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

using namespace zentyr::layout;
namespace fs = std::filesystem;

namespace {

// An unset variable becomes an empty path, because building an fs::path from a null pointer is
// undefined. The tests on the real tree check a directory or a file count before they judge the
// rules, so a wrong source root shows up as a failed scan and not as a clean result.
fs::path fromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? fs::path(value) : fs::path();
}

// Puts a newline after each finding, the last one included: {"a", "b"} becomes "a\nb\n" and an
// empty list becomes "". The expected reports below rely on both, ending in "\n" where something
// is found and being "" where nothing is.
std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Shared by the real scans and the planted ones. A new top-level product folder goes unchecked
// until it is added here; tests/ is left out because the mirror tests pass it on its own.
const std::vector<std::string> kSourceFolders{"common",    "platform",        "sim",        "photrix",     "lutorix",
                                              "zentyrcal", "zentyrcalqorvel", "zentyrtray", "zentyrengage"};

// What makes a product folder: its sources, or its CMake file where it only generates them.
std::vector<SourceFile> productFolderFiles(const fs::path& root)
{
    std::vector<SourceFile> files = sourcesUnder(root, kSourceFolders);
    // Without the CMake files a folder such as zentyrtray/texts/, whose code is generated at build
    // time, would not count as a product folder, and its tests in tests/zentyrtray/texts/ would be
    // reported. A folder with both kinds of file simply appears more than once in the list.
    const auto buildFiles = buildFilesUnder(root, kSourceFolders);
    files.insert(files.end(), buildFiles.begin(), buildFiles.end());
    return files;
}

}  // namespace

// Judges the tree by houseRules() alone; the floor tables have a test of their own below.
TEST(IncludeRules, TheSourceTreeKeepsItsFloors)
{
    const fs::path root = fromEnvironment("ZENTYR_SOURCE_DIR");
    // Has to come before the scan is judged: a wrong root yields no files, no files yield no
    // offences, and the test would pass without having checked anything.
    ASSERT_TRUE(fs::is_directory(root / "common")) << root;
    std::vector<SourceFile> files = sourcesUnder(root, kSourceFolders);
    // A lower bound that tells a real scan from a nearly empty one, not a count to keep up to
    // date.
    ASSERT_GT(files.size(), 100u) << "the scan found almost no sources";
    // Each variable points at the output folder of one text generator. Both outputs are named as
    // files of common/texts/, so their includes are judged as if they were written there by hand,
    // wherever the build directory lies.
    for (const char* catalogue : {"ZENTYR_GENERATED_TEXTS", "ZENTYR_GENERATED_TRAY_TEXTS"}) {
        const fs::path generated = fromEnvironment(catalogue);
        const auto texts = generatedSourcesUnder(generated, "common/texts/");
        // Fails when the generator has not run or the path is wrong; otherwise its accessors would
        // silently drop out of the check.
        ASSERT_FALSE(texts.empty()) << "no generated text accessors in " << generated;
        files.insert(files.end(), texts.begin(), texts.end());
    }
    const auto offences = offendingIncludes(files, houseRules());
    // The whole list is printed on failure, so one run shows every offence and not just the first.
    EXPECT_TRUE(offences.empty()) << joined(offences);
}

// Besides includes that reach upwards, a source in a folder that no floor names is an offence too.
// Adding a folder under one of the roots in floorRules() therefore needs an entry in that table
// before this test passes.
TEST(FloorRules, EveryFolderIncludesItsFloorOrBelow)
{
    const fs::path root = fromEnvironment("ZENTYR_SOURCE_DIR");
    std::vector<SourceFile> files = sourcesUnder(root, kSourceFolders);
    ASSERT_GT(files.size(), 100u) << "the scan found almost no sources";
    // The generated accessors take the floor of common/texts/, the folder they are named under.
    const auto texts = generatedSourcesUnder(fromEnvironment("ZENTYR_GENERATED_TEXTS"), "common/texts/");
    files.insert(files.end(), texts.begin(), texts.end());
    const auto offences = offendingFloors(files, floorRules());
    EXPECT_TRUE(offences.empty()) << joined(offences);
}

// The check runs from tests to products: a test folder needs a product folder, while a product
// folder without tests is not reported.
TEST(MirrorRules, EveryTestFolderMirrorsAProductFolder)
{
    const fs::path root = fromEnvironment("ZENTYR_SOURCE_DIR");
    // Sources alone are gathered here, so a test folder that holds nothing but a CMake file is not
    // asked to mirror anything.
    const auto tests = sourcesUnder(root, {"tests"});
    ASSERT_GT(tests.size(), 100u) << "the scan found almost no tests";
    const auto offences = unmirroredTestFolders(tests, productFolderFiles(root), mirrorRules());
    EXPECT_TRUE(offences.empty()) << joined(offences);
}

// Reads the CMake files and not the sources, since a catalogue reaches a program through the
// targets it links.
TEST(LinkRules, EachProgramNamesOnlyItsOwnCatalogue)
{
    const fs::path root = fromEnvironment("ZENTYR_SOURCE_DIR");
    const auto files = buildFilesUnder(root, kSourceFolders);
    // There are far fewer CMake files than sources, hence the smaller bound than in the other
    // scans.
    ASSERT_GT(files.size(), 10u) << "the scan found almost no CMake files";
    const auto offences = offendingLinks(files, linkRules());
    EXPECT_TRUE(offences.empty()) << joined(offences);
}

// A dialog's button captions are the catalogue's, so they follow the interface language: a
// caption set from a literal ("okCaption = QStringLiteral(...)") stays English.
TEST(CaptionRules, DialogCaptionsComeFromTheCatalogue)
{
    const fs::path root = fromEnvironment("ZENTYR_SOURCE_DIR");
    const std::vector<SourceFile> files = sourcesUnder(root, kSourceFolders);
    ASSERT_GT(files.size(), 100u);
    // The search is done here, on the text of each line, and not through lineRules(). The finding
    // has the same shape as the checkers' reports: a twelfth line holding dialog.okCaption =
    // QStringLiteral("OK") in common/ui/A.cpp gives "common/ui/A.cpp:12: okCaption =
    // QStringLiteral(".
    std::vector<std::string> offences;
    for (const SourceFile& source : files) {
        // The file is read from its place on disk but reported by its name from the repository
        // root, so the message does not depend on where the tree is checked out.
        std::ifstream in(source.file);
        std::string line;
        // Counts from 1, as editors and the checkers' reports do. A line that sets both captions
        // from literals gives two findings.
        for (int number = 1; std::getline(in, line); ++number)
            for (const char* field : {"okCaption = QStringLiteral(", "cancelCaption = QStringLiteral("})
                if (line.find(field) != std::string::npos)
                    offences.push_back(source.name + ":" + std::to_string(number) + ": " + field);
    }
    EXPECT_TRUE(offences.empty()) << joined(offences);
}

// The patterns and the folders they cover live in lineRules(); the last test in this file shows,
// line by line, which spellings they catch and which they let through.
TEST(LineRules, EveryWindowNamesItsControlsOneWay)
{
    const fs::path root = fromEnvironment("ZENTYR_SOURCE_DIR");
    const std::vector<SourceFile> files = sourcesUnder(root, kSourceFolders);
    ASSERT_GT(files.size(), 100u);
    const auto offences = offendingLines(files, lineRules());
    EXPECT_TRUE(offences.empty()) << joined(offences);
}

// A small tree breaking each rule once, beside files that keep them.
class IncludeRulesOnATree : public ::testing::Test {
protected:
    // Leaves no directory behind it: the root comes into being with the first put().
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's trees.
        root = fs::temp_directory_path() / ("layout-test-" + std::to_string(::getpid()));
        // Process ids are reused, so a run that was killed may have left a tree of the same name,
        // whose files would be scanned along with the new ones. Removing a path that does not
        // exist is not an error.
        fs::remove_all(root);
    }
    // Googletest calls this after a failed assertion as well, so a failing test does not leave its
    // tree in the temporary directory.
    void TearDown() override { fs::remove_all(root); }
    // Writes the text as it stands, replacing a file of the same name, and creates the folders it
    // needs. Callers supply their own line breaks; an empty text is enough where a test is about
    // paths alone.
    void put(const std::string& name, const std::string& text)
    {
        fs::create_directories((root / name).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a scan can read the file.
        std::ofstream(root / name) << text;
    }
    // Both kinds of rule over the tree: the house's exceptions and the floor tables.
    std::vector<std::string> offences()
    {
        // Scans the disk anew on each call, so the result follows whatever has been put so far.
        // House findings come first and floor findings after them; an include that broke both
        // kinds of rule would give two lines.
        const auto files = sourcesUnder(root, kSourceFolders);
        std::vector<std::string> found = offendingIncludes(files, houseRules());
        const auto floors = offendingFloors(files, floorRules());
        found.insert(found.end(), floors.begin(), floors.end());
        return found;
    }
    // Plays the part of the repository root: put("photrix/E.cpp", ...) is judged and reported as
    // photrix/E.cpp, with nothing of the temporary path in the report.
    fs::path root;
};

TEST_F(IncludeRulesOnATree, EachBrokenRuleIsNamedWithItsFileAndLine)
{
    put("common/base/A.cpp", "#include \"common/base/A.h\"\n#include \"platform/display/D.h\"\n");
    // Spaces around the '#' and angle brackets do not hide an include. The report puts the path in
    // quotes whichever brackets the source used.
    put("common/xml/B.h", "#pragma once\n  #  include <common/store/prefs/P.h>\n");
    put("platform/usb/C.cpp", "#include \"sim/colorimeter/S.h\"\n");
    put("photrix/E.cpp", "#include \"lutorix/L.h\"\n");
    // The same include stands first in a comment and then as code. Only the second counts, and the
    // commented line still counts towards the line number.
    put("lutorix/F.cpp", "// #include \"photrix/P.h\" is a comment\n#include \"photrix/P.h\"\n");
    // sim/attach/ is open to the programs while sim/panel/ is not, so the second include is the
    // one reported.
    put("zentyrtray/G.cpp", "#include \"sim/attach/SimulationAttach.h\"\n#include \"sim/panel/Panel.h\"\n");
    // The path starts with the allowed sim/attach/ but leads to sim/panel/. It is judged, and
    // reported, after the ".." is resolved; a bare prefix comparison would let it through.
    put("zentyrcal/app/H.cpp", "#include \"sim/attach/../panel/Panel.h\"\n");
    const std::string report = joined(offences());
    // These checks look for fragments without the rule's name, so rewording a rule does not
    // disturb them. The count at the end makes up for what fragments cannot show.
    EXPECT_NE(report.find("common/base/A.cpp:2: includes \"platform/display/D.h\""), std::string::npos) << report;
    EXPECT_NE(report.find("common/xml/B.h:2: includes \"common/store/prefs/P.h\""), std::string::npos) << report;
    EXPECT_NE(report.find("platform/usb/C.cpp:1:"), std::string::npos) << report;
    EXPECT_NE(report.find("photrix/E.cpp:1:"), std::string::npos) << report;
    EXPECT_NE(report.find("lutorix/F.cpp:2:"), std::string::npos) << report;
    EXPECT_NE(report.find("zentyrtray/G.cpp:2: includes \"sim/panel/Panel.h\""), std::string::npos) << report;
    EXPECT_NE(report.find("zentyrcal/app/H.cpp:1: includes \"sim/panel/Panel.h\""), std::string::npos) << report;
    // One finding for each of the seven files. An eighth would mean that the allowed or commented
    // includes beside them had been reported too.
    EXPECT_EQ(offences().size(), 7u) << report;
}

// The counterpart of the test above: a rule made too strict fails here.
TEST_F(IncludeRulesOnATree, WhatTheFloorsAllowIsNotReported)
{
    // <QString> belongs to no folder of the tree, so no rule applies to it.
    put("common/colour/A.cpp",
        "#include \"common/base/Result.h\"\n#include \"common/xml/XmlTree.h\"\n#include <QString>\n");
    put("platform/display/B.cpp", "#include \"common/colour/Types.h\"\n#include \"platform/system/Clock.h\"\n");
    put("common/store/device/C.cpp", "#include \"platform/display/DisplayServices.h\"\n");
    put("sim/panel/D.cpp", "#include \"platform/display/DisplayServices.h\"\n#include \"common/store/prefs/P.h\"\n");
    // The notifier may use sim/attach/ just as the tray may.
    put("zentyrengage/E.cpp", "#include \"sim/attach/SimulationAttach.h\"\n#include \"common/ui/Cursor.h\"\n");
    // The file's name contains "photrix", but its path starts with lutorix/. Rules go by the start
    // of the path, not by a word somewhere in it.
    put("lutorix/F.cpp", "#include \"lutorix/photrixless.h\"\n");
    // Comparing the joined text, and not just its emptiness, makes a failure print the offending
    // lines.
    EXPECT_EQ(joined(offences()), "");
}

// Sets base/ below push/, toast/ and app/, and app/ above push/ and toast/. Of the eight includes
// planted here, three point upwards.
TEST_F(IncludeRulesOnATree, TheNotifiersFloorsIncludeDownwardsOnly)
{
    put("zentyrengage/base/A.cpp", "#include \"zentyrengage/push/PushManager.h\"\n");
    put("zentyrengage/push/B.cpp",
        "#include \"zentyrengage/base/Diagnostics.h\"\n#include \"zentyrengage/app/Config.h\"\n");
    // The application folder sits above both others it names, so neither include is reported.
    put("zentyrengage/app/C.cpp",
        "#include \"zentyrengage/push/PushManager.h\"\n#include \"zentyrengage/base/Diagnostics.h\"\n");
    // Together with E.cpp this tests one pair of folders in both directions: app/ may include
    // toast/, but toast/ may not include app/.
    put("zentyrengage/toast/D.cpp",
        "#include \"zentyrengage/base/UserDefaults.h\"\n#include \"zentyrengage/app/AppManager.h\"\n");
    put("zentyrengage/app/E.cpp", "#include \"zentyrengage/toast/ToastManager.h\"\n");
    const std::string report = joined(offences());
    EXPECT_NE(report.find("zentyrengage/base/A.cpp:1: includes \"zentyrengage/push/PushManager.h\""), std::string::npos)
        << report;
    EXPECT_NE(report.find("zentyrengage/push/B.cpp:2: includes \"zentyrengage/app/Config.h\""), std::string::npos)
        << report;
    EXPECT_NE(report.find("zentyrengage/toast/D.cpp:2: includes \"zentyrengage/app/AppManager.h\""), std::string::npos)
        << report;
    // Rules out findings for the five downward includes, which the searches above would not
    // notice.
    EXPECT_EQ(offences().size(), 3u) << report;
}

TEST_F(IncludeRulesOnATree, AProgramNamingAnotherProgramsCatalogueIsNamed)
{
    put("zentyrtray/CMakeLists.txt",
        "zentyr_program(zentyrtray_app SOURCES Main.cpp\n  DEPENDS zentyr_base zentyrtray_texts zentyrcal_texts)\n");
    // A forbidden name after '#' is a CMake comment and is not reported.
    put("zentyrtray/texts/CMakeLists.txt",
        "# not zentyrcal_texts\nzentyr_text_catalogue(zentyrtray_texts DATA zentyrtray.json)\n");
    // The calibration program may name its own catalogue, and a target whose name merely begins
    // the same way is not reported either.
    put("zentyrcal/app/CMakeLists.txt",
        "zentyr_program(zentyrcal_app DEPENDS zentyrcal_texts zentyrcal_texts_extra)\n");
    put("zentyrengage/CMakeLists.txt", "zentyr_program(zentyrengage DEPENDS zentyrtray_texts)\n");
    const auto found = offendingLinks(buildFilesUnder(root, kSourceFolders), linkRules());
    // Compares the complete text, so the order counts as well: the tray comes before the notifier,
    // as in kSourceFolders, although it sorts after it by name.
    EXPECT_EQ(
        joined(found),
        "zentyrtray/CMakeLists.txt:2: names zentyrcal_texts (the tray links only its own text catalogue)\n"
        "zentyrengage/CMakeLists.txt:1: names zentyrtray_texts (only the tray links the tray's text catalogue)\n");
}

// Each row plants one include in an otherwise empty tree: the report names it, or nothing.
struct PlantedInclude {
    // The folder of this path decides which floor the include is judged from.
    const char* file;
    // Written between the quotes exactly as given, so a row may contain ".." to check that the
    // path is resolved.
    const char* include;
    const char* report;  // empty where the floors allow it
};

// Runs the floor tables alone, without the house rules. The rows set the engine below the pages'
// kit, the wizard's spine below the pages, and the pages below the application layer and the
// shell, and do the same for the analysis program.
TEST_F(IncludeRulesOnATree, AnIncludeUpAProgramsFloorsIsNamed)
{
    // In a floor report the brackets name the rule, then the floor of the file, then the floor of
    // the include. The row for zentyrcal/newfolder/ has no line number because the folder itself
    // is the finding, whatever it includes. zentyrcal/proof/canvas/ and zentyrcal/proof/ stand on
    // different floors, since a floor names its folders exactly and a subfolder does not inherit
    // its parent's place.
    const PlantedInclude rows[] = {
        {"zentyrcal/engine/A.cpp", "zentyrcal/pagekit/Popups.h",
         "zentyrcal/engine/A.cpp:2: includes \"zentyrcal/pagekit/Popups.h\" (the calibration program's floors: the "
         "engine and the image canvases, below the pages' kit)\n"},
        {"zentyrcal/pagekit/A.cpp", "zentyrcal/app/App.h",
         "zentyrcal/pagekit/A.cpp:2: includes \"zentyrcal/app/App.h\" (the calibration program's floors: the pages' "
         "kit, below the application layer)\n"},
        {"zentyrcal/pages/A.h", "zentyrcal/app/WizardPageKit.h",
         "zentyrcal/pages/A.h:2: includes \"zentyrcal/app/WizardPageKit.h\" (the calibration program's floors: the "
         "wizard pages, below the application layer)\n"},
        {"zentyrcal/wizard/A.cpp", "zentyrcal/pages/WizardPageKit.h",
         "zentyrcal/wizard/A.cpp:2: includes \"zentyrcal/pages/WizardPageKit.h\" (the calibration program's floors: "
         "the wizard's spine, below the wizard pages)\n"},
        {"zentyrcal/wizard/A.h", "zentyrcal/app/Globals.h",
         "zentyrcal/wizard/A.h:2: includes \"zentyrcal/app/Globals.h\" (the calibration program's floors: the "
         "wizard's spine, below the application layer)\n"},
        {"zentyrcal/pages/A.cpp", "zentyrcal/ProgramShell.h",
         "zentyrcal/pages/A.cpp:2: includes \"zentyrcal/ProgramShell.h\" (the calibration program's floors: the "
         "wizard pages, below the shell)\n"},
        {"zentyrcal/proof/canvas/A.cpp", "zentyrcal/proof/SoftProofDialog.h",
         "zentyrcal/proof/canvas/A.cpp:2: includes \"zentyrcal/proof/SoftProofDialog.h\" (the calibration program's "
         "floors: the engine and the image canvases, below the device preview)\n"},
        {"zentyrcal/tools/A.cpp", "zentyrcal/engine/../app/App.h",
         "zentyrcal/tools/A.cpp:2: includes \"zentyrcal/app/App.h\" (the calibration program's floors: the tools and "
         "the image import, below the application layer)\n"},
        {"zentyrcal/newfolder/A.cpp", "zentyrcal/tools/Curve.h",
         "zentyrcal/newfolder/A.cpp: zentyrcal/newfolder/ stands on no floor (the calibration program's floors)\n"},
        {"zentyrcalqorvel/valuetexts/A.cpp", "zentyrcalqorvel/engine/Task.h",
         "zentyrcalqorvel/valuetexts/A.cpp:2: includes \"zentyrcalqorvel/engine/Task.h\" (the analysis program's "
         "floors: the value texts and the report's controls, below the engine)\n"},
        {"zentyrcalqorvel/engine/A.cpp", "zentyrcalqorvel/app/Globals.h",
         "zentyrcalqorvel/engine/A.cpp:2: includes \"zentyrcalqorvel/app/Globals.h\" (the analysis program's floors: "
         "the engine, below the analyses and the application layer)\n"},
        {"zentyrcalqorvel/windows/measuring/A.cpp", "zentyrcalqorvel/windows/main/wndMain.h",
         "zentyrcalqorvel/windows/measuring/A.cpp:2: includes \"zentyrcalqorvel/windows/main/wndMain.h\" (the "
         "analysis program's floors: the report's charts and the measuring windows, below the main window)\n"},
        {"zentyrcal/app/A.h", "zentyrcal/pages/WizardPageKit.h", ""},
        {"zentyrcal/pages/A.cpp", "zentyrcal/wizard/WizardApp.h", ""},
        {"zentyrcal/wizard/A.cpp", "zentyrcal/pagekit/Popups.h", ""},
        {"zentyrcal/app/A.cpp", "zentyrcal/pagekit/Popups.h", ""},
        {"zentyrcal/proof/A.cpp", "zentyrcal/pagekit/ShiftKeyTimer.h", ""},
        {"zentyrcal/tools/A.cpp", "zentyrcal/proof/import/LargeImage.h", ""},
        {"zentyrcal/A.cpp", "zentyrcal/pages/WizardPageFactory.h", ""},
        {"zentyrcal/engine/A.cpp", "common/ui/Dialogs.h", ""},
        {"zentyrcalqorvel/windows/main/A.cpp", "zentyrcalqorvel/windows/measuring/wndPatch.h", ""},
        {"zentyrcalqorvel/report/charts/A.cpp", "zentyrcalqorvel/report/window/wndReport.h", ""},
    };
    for (const PlantedInclude& row : rows) {
        // Adds the row to the message of a failure inside this iteration; without it the message
        // would not say which of the rows was planted.
        SCOPED_TRACE(std::string(row.file) + " includes " + row.include);
        // Each row needs a tree to itself: the file of an earlier row would be scanned again and
        // its finding added to this row's report.
        fs::remove_all(root);
        put(row.file, std::string("// planted\n#include \"") + row.include + "\"\n");
        EXPECT_EQ(joined(offendingFloors(sourcesUnder(root, kSourceFolders), floorRules())), row.report);
    }
}

// Runs both kinds of rule, so a row's report also shows that the other kind stays silent. A
// bracket with "below" in it comes from the floor tables; a bracket with one plain sentence comes
// from the house rules.
TEST_F(IncludeRulesOnATree, AnIncludeUpTheSharedFloorsOrFromAPageIntoTheApplicationIsNamed)
{
    // The house rules cover what the floors permit. lutorix/ stands above the simulation, so its
    // include of sim/panel/ points downwards and the floor tables accept it, yet a house rule
    // forbids it. The rows on inner order work the same way: common/store/records/ and
    // common/store/device/ are both shared services, so it takes a house rule to forbid an include
    // from the first to the second.
    const PlantedInclude rows[] = {
        {"common/net/A.cpp", "zentyrcal/app/App.h",
         "common/net/A.cpp:2: includes \"zentyrcal/app/App.h\" (the shared floors: the shared services, below the "
         "programs)\n"},
        {"common/base/A.cpp", "common/net/HttpsClient.h",
         "common/base/A.cpp:2: includes \"common/net/HttpsClient.h\" (the shared floors: the ground floor, below the "
         "shared services)\n"},
        {"platform/system/A.cpp", "common/net/HttpsClient.h",
         "platform/system/A.cpp:2: includes \"common/net/HttpsClient.h\" (the shared floors: the platform, below the "
         "shared services)\n"},
        {"sim/panel/A.cpp", "photrix/CZentyrC.h",
         "sim/panel/A.cpp:2: includes \"photrix/CZentyrC.h\" (the shared floors: the simulation, below the plug-in "
         "cores)\n"},
        {"common/newfolder/A.cpp", "common/base/Result.h",
         "common/newfolder/A.cpp: common/newfolder/ stands on no floor (the shared floors)\n"},
        {"lutorix/A.cpp", "sim/panel/Panel.h",
         "lutorix/A.cpp:2: includes \"sim/panel/Panel.h\" (the plug-in cores stand on no simulation)\n"},
        {"zentyrcal/app/A.cpp", "lutorix/Gamma.h",
         "zentyrcal/app/A.cpp:2: includes \"lutorix/Gamma.h\" (programs reach the plug-in cores only through the "
         "plug-in host)\n"},
        {"zentyrtray/core/A.cpp", "zentyrtray/app/StatusMenu.h",
         "zentyrtray/core/A.cpp:2: includes \"zentyrtray/app/StatusMenu.h\" (the tray's floors: the application "
         "object and its services, below the preferences, the profile management and the program layer)\n"},
        {"zentyrtray/newfolder/A.cpp", "zentyrtray/core/UtilityApp.h",
         "zentyrtray/newfolder/A.cpp: zentyrtray/newfolder/ stands on no floor (the tray's floors)\n"},
        // Any application header, the adapters' names no exception.
        {"zentyrcal/pages/A.cpp", "zentyrcal/app/App.h",
         "zentyrcal/pages/A.cpp:2: includes \"zentyrcal/app/App.h\" (the calibration program's floors: the wizard "
         "pages, below the application layer)\n"},
        {"zentyrcal/pages/A.cpp", "zentyrcal/app/../app/AppDialog.h",
         "zentyrcal/pages/A.cpp:2: includes \"zentyrcal/app/AppDialog.h\" (the calibration program's floors: the "
         "wizard pages, below the application layer)\n"},
        {"zentyrcal/pages/A.cpp", "zentyrcal/app/AppDialogAccess.h",
         "zentyrcal/pages/A.cpp:2: includes \"zentyrcal/app/AppDialogAccess.h\" (the calibration program's floors: "
         "the wizard pages, below the application layer)\n"},
        {"zentyrcal/pages/HostPlaceSensorWorld.cpp", "zentyrcal/app/Globals.h",
         "zentyrcal/pages/HostPlaceSensorWorld.cpp:2: includes \"zentyrcal/app/Globals.h\" (the calibration "
         "program's floors: the wizard pages, below the application layer)\n"},
        {"zentyrcal/pages/ModulePopups.cpp", "zentyrcal/app/AppTargetFiles.h",
         "zentyrcal/pages/ModulePopups.cpp:2: includes \"zentyrcal/app/AppTargetFiles.h\" (the calibration "
         "program's floors: the wizard pages, below the application layer)\n"},
        {"zentyrcal/app/HostPlaceSensorWorld.cpp", "zentyrcal/app/App.h", ""},
        {"zentyrcal/app/A.cpp", "zentyrcal/app/AppDialog.h", ""},
        {"zentyrtray/tasks/A.cpp", "zentyrtray/dialogs/AlertDialog.h", ""},
        {"zentyrtray/A.cpp", "zentyrtray/app/UtilityProgram.h", ""},
        {"sim/monitor/A.cpp", "sim/attach/SimulationAttach.h", ""},
        {"common/ui/A.cpp", "common/net/ProgressSource.h", ""},
        {"common/store/records/A.cpp", "common/store/device/VideoLut.h",
         "common/store/records/A.cpp:2: includes \"common/store/device/VideoLut.h\" (the shared services keep their "
         "inner order)\n"},
        {"common/ui/builder/A.h", "common/ui/Dialogs.h",
         "common/ui/builder/A.h:2: includes \"common/ui/Dialogs.h\" (the shared services keep their inner order)\n"},
        {"common/ui/graph/A.cpp", "common/net/HttpsClient.h",
         "common/ui/graph/A.cpp:2: includes \"common/net/HttpsClient.h\" (the shared services keep their inner "
         "order)\n"},
        {"common/store/prefs/A.cpp", "common/store/records/DisplayInfo.h",
         "common/store/prefs/A.cpp:2: includes \"common/store/records/DisplayInfo.h\" (the shared services keep "
         "their inner order)\n"},
        {"common/net/A.cpp", "common/store/records/DisplayInfo.h", ""},
        {"common/ui/graph/A.cpp", "common/ui/builder/Canvas.h", ""},
        {"common/net/windows/A.cpp", "common/ui/Dialogs.h", ""},
        {"common/store/device/A.cpp", "common/store/monitordb/MonitorDatabase.h", ""},
        {"photrix/A.cpp", "platform/usb/Transport.h", ""},
    };
    for (const PlantedInclude& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " includes " + row.include);
        fs::remove_all(root);
        put(row.file, std::string("// planted\n#include \"") + row.include + "\"\n");
        // An exact comparison: a second line from either table fails the row even when the
        // expected one is there.
        EXPECT_EQ(joined(offences()), row.report);
    }
}

// The floor tables say nothing about one program including another, so these reports hold the
// house rule's line alone. The last two rows turn to allowed directions: common/texts/ may include
// common/base/, though not the reverse, and a program may include its own folders.
TEST_F(IncludeRulesOnATree, AProgramIncludingAnotherProgramOrBaseIncludingTextsIsNamed)
{
    const PlantedInclude rows[] = {
        {"zentyrcal/app/A.cpp", "zentyrcalqorvel/app/Globals.h",
         "zentyrcal/app/A.cpp:2: includes \"zentyrcalqorvel/app/Globals.h\" (a program includes no other program)\n"},
        {"zentyrcalqorvel/engine/A.cpp", "zentyrtray/core/TrayApp.h",
         "zentyrcalqorvel/engine/A.cpp:2: includes \"zentyrtray/core/TrayApp.h\" (a program includes no other "
         "program)\n"},
        {"zentyrtray/app/A.cpp", "zentyrengage/base/Diagnostics.h",
         "zentyrtray/app/A.cpp:2: includes \"zentyrengage/base/Diagnostics.h\" (a program includes no other "
         "program)\n"},
        {"zentyrengage/app/A.cpp", "zentyrcal/app/App.h",
         "zentyrengage/app/A.cpp:2: includes \"zentyrcal/app/App.h\" (a program includes no other program)\n"},
        {"common/base/A.cpp", "common/texts/TextLookup.h",
         "common/base/A.cpp:2: includes \"common/texts/TextLookup.h\" (the ground floor's helpers stand on no text "
         "lookup)\n"},
        {"common/texts/A.cpp", "common/base/Result.h", ""},
        {"zentyrcalqorvel/app/A.cpp", "zentyrcalqorvel/engine/Task.h", ""},
    };
    for (const PlantedInclude& row : rows) {
        SCOPED_TRACE(std::string(row.file) + " includes " + row.include);
        fs::remove_all(root);
        put(row.file, std::string("// planted\n#include \"") + row.include + "\"\n");
        EXPECT_EQ(joined(offences()), row.report);
    }
}

// Empty files are enough, because the check looks at where files lie and not at what they contain.
TEST_F(IncludeRulesOnATree, ATestFolderWithNoProductFolderIsNamedOnce)
{
    put("zentyrcal/pages/Page.cpp", "");
    put("zentyrcal/proof/canvas/Canvas.cpp", "");
    // A source directly in zentyrcal/ makes that folder a product folder too, which is what
    // tests/zentyrcal/ProgramTest.cpp mirrors.
    put("zentyrcal/Main.cpp", "");
    put("zentyrtray/core/Core.cpp", "");
    // No source here, just the CMake file, and still tests/zentyrtray/texts/ finds its product
    // folder.
    put("zentyrtray/texts/CMakeLists.txt", "");
    put("tests/zentyrcal/pages/PageTest.cpp", "");
    put("tests/zentyrcal/proof/canvas/CanvasTest.cpp", "");
    put("tests/zentyrcal/ProgramTest.cpp", "");
    // Three files share a folder that has no counterpart, but the report names the folder once,
    // through Fixture.h, which sorts before ViewerTest.cpp.
    put("tests/zentyrcal/proof/viewer/ViewerTest.cpp", "");
    put("tests/zentyrcal/proof/viewer/Fixture.h", "");
    put("tests/zentyrcal/proof/viewer/CMakeLists.txt", "");
    put("tests/zentyrtray/core/CoreTest.cpp", "");
    put("tests/zentyrtray/texts/TextsTest.cpp", "");
    put("tests/zentyrtray/wizard/WizardTest.cpp", "");
    put("common/base/Result.cpp", "");
    put("platform/plugin/PluginHost.cpp", "");
    put("tests/common/base/ResultTest.cpp", "");
    put("tests/platform/plugin/PluginHostTest.cpp", "");
    // platform/plugin/ exists, but its tests belong in tests/platform/plugin/. The path below
    // tests/ has to match in full, so the last folder name alone is not enough.
    put("tests/plugin/CHost.c", "");
    // This folder and tests/e2e/harness/ have no product folder either. Their absence from the
    // report rests on the exemptions in mirrorRules(), which also reach the folders below an
    // exempt one.
    put("tests/support/TemporaryHome.cpp", "");
    put("tests/e2e/harness/Driver.cpp", "");
    const auto found = unmirroredTestFolders(sourcesUnder(root, {"tests"}), productFolderFiles(root), mirrorRules());
    EXPECT_EQ(joined(found),
              "tests/plugin/CHost.c: tests/plugin/ mirrors no product folder (a test folder mirrors a product "
              "folder)\n"
              "tests/zentyrcal/proof/viewer/Fixture.h: tests/zentyrcal/proof/viewer/ mirrors no product folder (a "
              "test folder mirrors a product folder)\n"
              "tests/zentyrtray/wizard/WizardTest.cpp: tests/zentyrtray/wizard/ mirrors no product folder (a test "
              "folder mirrors a product folder)\n");
}

// Each row plants one line in an otherwise empty tree: the report names it, or nothing.
TEST_F(IncludeRulesOnATree, AControlNamedAnotherWayIsNamed)
{
    // The accessor rule turns on the two names being equal: Selected() looking up "Selected" is
    // reported, while crossButton() looking up "CloseButton" is not. Likewise m_controls.get<...>
    // is reported where controlLookup(m_controls).get<...> passes, and common/ui/builder/ may use
    // the direct form.
    const struct {
        const char* file;
        // Planted with its indentation and odd spacing intact, since the patterns have to cope
        // with both.
        const char* line;
        const char* rule;  // empty where the line keeps the rules
    } rows[] = {
        {"zentyrcalqorvel/windows/main/A.h", "    ZENTYR_MAIN_CONTROL(QLabel, StaticText7)",
         "controls are named with ZENTYR_CONTROL, not an older dialect"},
        {"zentyrcalqorvel/report/window/A.h", "#define ZENTYR_REPORT_CONTROL(Type, Name) \\",
         "controls are named with ZENTYR_CONTROL, not an older dialect"},
        {"zentyrcal/proof/A.cpp", "ZENTYR_ACCESSOR(QLabel, PromptText)",
         "controls are named with ZENTYR_CONTROL, not an older dialect"},
        {"zentyrtray/dialogs/A.h", "T* findControl(const QWidget& window, QStringView name, int index = -1)",
         "a window keeps no control lookup of its own"},
        {"zentyrcal/proof/A.cpp", "    return controlAs<QPushButton>(\"PB_OK1\");",
         "a window keeps no control lookup of its own"},
        {"common/ui/A.cpp", "    m_controls.get<Canvas>(u\"AlertCanvas\")->setBackdrop(icon);",
         "a window finds its controls through controlLookup"},
        {"zentyrengage/toast/A.cpp",
         "QLabel* label(QStringView name) const { return m_controls . get <QLabel>(name); }",
         "a window finds its controls through controlLookup"},
        {"zentyrcal/engine/A.h", "    QLabel* FinishMsg1() const { return find<QLabel>(\"FinishMsg1\"); }",
         "an accessor named as its control is ZENTYR_CONTROL"},
        {"zentyrcal/pages/A.h",
         "    QCheckBox* Selected(int index) const { return controlLookup(m_controls).get<QCheckBox>(u\"Selected\", "
         "index); }",
         "an accessor named as its control is ZENTYR_CONTROL"},
        {"zentyrcal/app/A.cpp",
         "QLabel* D::mSerial() const { return controlLookup(m_controls).get<QLabel>(u\"mSerial\"); }",
         "an accessor named as its control is ZENTYR_CONTROL"},
        {"zentyrcal/pages/A.h", "    QLabel* StaticText2() const { return label(u\"StaticText2\"); }",
         "an accessor named as its control is ZENTYR_CONTROL"},
        {"zentyrcal/tools/A.cpp", "QWidget* I::Line1() const { return m_controls.widget(u\"Line1\"); }",
         "an accessor named as its control is ZENTYR_CONTROL"},
        {"zentyrcal/app/A.cpp", "ZENTYR_CONTROL_OF(D, QLabel, mSerial)", ""},
        {"zentyrcal/pages/A.h", "    ZENTYR_CONTROL_ARRAY(QCheckBox, Selected)", ""},
        {"zentyrengage/toast/A.cpp",
         "ToastButton* V::crossButton() const { return controlLookup(m_controls).get<ToastButton>(u\"CloseButton\"); }",
         ""},
        {"zentyrcal/pages/A.cpp", "    // m_controls.get<QLabel>(u\"Title\") is a comment", ""},
        {"common/ui/builder/A.h", "        return m_controls.get<T>(name);", ""},
        {"zentyrcal/pagekit/A.cpp", "        controls.get<Canvas>(u\"Canvas1\")->setBackdrop(icon);", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.file) + ": " + row.line);
        fs::remove_all(root);
        put(row.file, std::string("// planted\n") + row.line + "\n");
        // Only the rule's name is kept in the row; the rest of the report is built here. An empty
        // name starts with the terminating zero, so *row.rule is false and nothing is expected.
        const std::string expected = *row.rule ? std::string(row.file) + ":2: matches (" + row.rule + ")\n" : "";
        // As the whole report is compared, a planted line must match exactly one rule, or none
        // where the name is empty.
        EXPECT_EQ(joined(offendingLines(sourcesUnder(root, kSourceFolders), lineRules())), expected);
    }
}
