// The floating navigation palette of the calibration program under openbox, through the
// harness's `palette` scenario, twice in one home: each time its frame opens where the
// preferences put it, every close while the program runs stores the frame's place and switches
// the option off, each reopening stands where it was closed (no drift), and the quit with it
// open stores its last place with the option kept on, where the second start opens it.
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/support/TempHome.h"

#include "common/store/prefs/Preferences.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "zentyrcal/app/AppIdentity.h"

#include <QDir>
#include <QScopeGuard>

#include <iostream>

namespace zentyr::e2e {
namespace {

constexpr int kPaletteRunMs = 90000;

store::Preferences preferences()
{
    return store::Preferences(QString::fromLatin1(store::kCompanyFolder), QString::fromLatin1(app::kApplicationName),
                              QString::fromLatin1(store::kPreferencesFileName));
}

QString storedPlace()
{
    store::Preferences prefs = preferences();
    return prefs.GetValue("netbook_left") + "," + prefs.GetValue("netbook_top");
}

TEST(PaletteRuns, ThePaletteOpensWhereItWasLeftClosedReopenedOrQuit)
{
    E2eSession session({.windowManager = true});
    ZENTYR_REQUIRE_SESSION(session);
    E2eSession::presetServers({{"netbook_controls", "True"}, {"netbook_left", "300"}, {"netbook_top", "200"}});
    QString expectedAtOpen = "300,200";
    for (const char* start : {"first", "second"}) {
        SCOPED_TRACE(start);
        const QString report = QDir::homePath() + "/palette-" + start + ".json",
                      log = QDir::homePath() + "/palette-" + start + ".log";
        const RunResult run = session.run(test::binPath("zentyrcal_e2e"),
                                          {"--scenario", "palette", "--report", report, "--log", log}, kPaletteRunMs, log);
        ASSERT_FALSE(run.timedOut) << run.log.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.log.toStdString() << run.output.toStdString();
        const auto result = readRunReport(report);
        ASSERT_TRUE(result) << run.log.toStdString();
        ASSERT_TRUE(result->failure.isEmpty()) << result->failure.toStdString() << "\n" << run.log.toStdString();
        EXPECT_TRUE(result->unexpectedDialogs.isEmpty()) << result->unexpectedDialogs.join('\n').toStdString();
        const QMap<QString, QString>& facts = result->facts;
        const auto logOnFailure = qScopeGuard([&run] {
            if (::testing::Test::HasFailure())
                std::cerr << "--- the run's log\n" << run.log.toStdString();
        });
        EXPECT_EQ(facts.value("palette.opened").toStdString(), expectedAtOpen.toStdString()) << "the frame where it was left";
        for (const char* when : {"opened", "dragged", "reopened1", "atQuit"})
            EXPECT_EQ(facts.value(QString("palette.%1.above").arg(when)).toStdString(), "yes")
                << when << ": above the active main window";
        const std::string dragged = facts.value("palette.dragged").toStdString();
        EXPECT_NE(dragged, facts.value("palette.opened").toStdString());
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(facts.value(QString("palette.stored%1").arg(i)).toLower().toStdString(), "false " + dragged)
                << "closed while running: the option off, the frame's place stored";
            EXPECT_EQ(facts.value(QString("palette.reopened%1").arg(i)).toStdString(), dragged) << "opened again where it was closed";
        }
        const QString atQuit = facts.value("palette.atQuit");
        EXPECT_NE(atQuit.toStdString(), dragged);
        EXPECT_EQ(preferences().GetValue("netbook_controls").toLower().toStdString(), "true")
            << "the quit keeps the option on";
        EXPECT_EQ(storedPlace().toStdString(), atQuit.toStdString()) << "the quit stores where it stood";
        expectedAtOpen = atQuit;
    }
}

}  // namespace
}  // namespace zentyr::e2e
