// The search for the calibration program in a folder of executables the test makes.
#include "zentyrtray/core/MainAppSearch.h"
#include "tests/zentyrtray/core/TrayFixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// Writes a small script and sets its mode outright, so whether the owner may run it depends on the
// flag alone and not on the umask. A failed ASSERT_TRUE returns from this helper only; the calling
// test records the failure and goes on.
void makeProgram(const QString& path, bool executable = true)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    ASSERT_TRUE(file.setPermissions(permissions));
}

}  // namespace

// Each row fills a folder, runs the search on it and compares the path found, the display name and
// the launch name. With both zentyravantri and zentyrcal present, zentyravantri wins. A file
// without the execute bit counts as no program.
TEST(MainAppSearchTest, ByTable)
{
    // The link's target lies outside the searched folder, so the last row can tell a resolved path
    // from the path of the link itself.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.path() + "/real-zentyrcal";
    makeProgram(target);
    struct Row {
        const char* name;
        std::function<void(const QString&)> make;
        std::function<QString(const QString&)> mainApp;
        const char *mainAppName, *launchAppName;
    };
    const Row rows[] = {
        {"two installed",
         [](const QString& d) {
             makeProgram(d + "/zentyravantri");
             makeProgram(d + "/zentyrcal");
         },
         [](const QString& d) { return d + "/zentyravantri"; }, "ZentyrAVantri", "ZentyrAVantri"},
        {"ZentyrCal", [](const QString& d) { makeProgram(d + "/zentyrcal"); },
         [](const QString& d) { return d + "/zentyrcal"; }, "ZentyrCal", "ZentyrCal"},
        {"not executable", [](const QString& d) { makeProgram(d + "/zentyrcal", false); },
         [](const QString&) { return QString(); }, "ZentyrApplication", "Zentyr"},
        {"a link", [&](const QString& d) { QFile::link(target, d + "/zentyrcal"); },
         [&](const QString&) { return target; }, "ZentyrCal", "ZentyrCal"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new folder and new globals for each row keep one row's program or names from leaking
        // into the next.
        QTemporaryDir folder;
        row.make(folder.path());
        tray::Globals globals;
        tray::SetMainAppName(globals, folder.path());
        EXPECT_EQ(globals.gMainApp, row.mainApp(folder.path()));
        EXPECT_EQ(globals.gMainAppName, row.mainAppName);
        EXPECT_EQ(globals.gLaunchAppName, row.launchAppName);
    }
}

// Both calls use the same globals, so the second must replace the fallback name left by the first.
// A missing folder leaves the launch name empty, whereas an existing folder without a usable
// program gives "Zentyr".
TEST(MainAppSearchTest, AMissingFolderAtTheFirstCallThenAProgramAddedLater)
{
    QTemporaryDir parent;
    const QString folder = parent.path() + "/programs";
    tray::Globals globals;
    tray::SetMainAppName(globals, folder);
    EXPECT_EQ(globals.gMainApp, "");
    EXPECT_EQ(globals.gMainAppName, "ZentyrApplication");
    EXPECT_EQ(globals.gLaunchAppName, "");

    ASSERT_TRUE(QDir().mkpath(folder));
    makeProgram(folder + "/zentyre");
    tray::SetMainAppName(globals, folder);
    EXPECT_EQ(globals.gMainApp, folder + "/zentyre");
    EXPECT_EQ(globals.gMainAppName, "ZentyrE");
}

TEST(MainAppSearchTest, FifteenRowsWithTheirExecutables)
{
    const auto rows = tray::mainAppCandidates();
    ASSERT_EQ(rows.size(), 15u);
    // The file name is the display name in lower case without spaces: "ZentyrBVantri HD" gives
    // "zentyrbvantrihd".
    for (const tray::MainAppCandidate& row : rows)
        EXPECT_EQ(QString(row.executable), QString(row.name).toLower().remove(' '));
    EXPECT_STREQ(rows[4].name, "ZentyrBVantri HD");
    EXPECT_STREQ(rows[13].name, "ZentyrE");
    EXPECT_STREQ(rows[14].name, "Zentyr");
}
