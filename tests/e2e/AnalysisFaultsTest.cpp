// The analysis program's fault runs through its harness on the Xvfb rig, the second display
// carrying a profile whose vcgt is not the identity: a Cancel on the uniformity test's second
// prompt, the colorimeter unplugged in the middle of the tone ramp, and Begin while a helper
// holds the tray's busy mutex. Each ends on page 0 with the display's LUT back at the vcgt, and each quit
// leaves no mutex, no file beside the program and no hand-off file.
#include "tests/e2e/AnalysisHarnessRun.h"
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/e2e/qorvel/AnalysisSession.h"
#include "tests/support/MutexHolder.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zentyr::e2e {
namespace {

constexpr int kFaultRunMs = 90000;
// The device goes after forty transfers of its counts request: four readings of the ramp are
// taken, the fifth finds it gone.
constexpr char kUnplugInTheRamp[] = "ZentyrC:unplug@0xC1+40";
// The busy run's clock, slow enough that the helper's hold stands out from the start-up's own time.
constexpr double kBusyTimescale = 5.0;
constexpr int kBusySimulatedMs = 2000;
// How long the analysis program waits for the tray before it beeps and goes on (600 ticks).
constexpr int kUtilityWaitSimulatedMs = 10000;

QStringList besideTheProgram()
{
    return QDir(test::binPath(QStringLiteral("Support"))).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

/// One fault run; fails the test (and says why) when it hung, failed, met a dialog nobody
/// expected or quit untidily.
std::optional<RunReport> runFault(const AnalysisSession& session, const QString& scenario, QStringList arguments = {},
                                  const QString& name = {})
{
    const QStringList before = besideTheProgram();
    // A calibrated second display: its profile's vcgt is what the LUT holds outside the measuring.
    arguments << "--display-row"
              << "1"
              << "--profile" << test::writeProfile("fault-calibrated.icc", {{"vcgt", test::vcgtTag(256, 2)}})
              << "--scenario" << scenario;
    const std::optional<AnalysisRun> run = runAnalysisHarness(
        session, arguments, QDir::homePath() + '/' + (name.isEmpty() ? scenario : name), kFaultRunMs);
    if (!run)
        return std::nullopt;
    const QMap<QString, QString>& facts = run->report.facts;
    EXPECT_EQ(facts["mutexAfterQuit"], "free");
    EXPECT_FALSE(test::mutexHolder("ZentyrAQorvel"));
    EXPECT_EQ(besideTheProgram(), before) << "nothing is left beside the program";
    EXPECT_FALSE(facts["handOffPath"].isEmpty());
    EXPECT_FALSE(QFileInfo::exists(facts["handOffPath"])) << "no hand-off file remains";
    EXPECT_EQ(facts["lutAtBegin"], "vcgt") << "the second display's profile is loaded before the run";
    return run->report;
}

/// A test that ended early: back on page 0, the LUT at the vcgt again, no report window and no
/// section of that test in the report document.
void expectAbandoned(const QMap<QString, QString>& facts, const QString& prefix, const QString& section)
{
    SCOPED_TRACE(prefix.toStdString());
    EXPECT_EQ(facts[prefix + "page"], "0");
    EXPECT_EQ(facts[prefix + "lut"], "vcgt") << "the LUT back at the profile's vcgt";
    EXPECT_EQ(facts[prefix + "reportShown"], "no");
    EXPECT_FALSE(facts[prefix + "sections"].split(',').contains(section)) << facts[prefix + "sections"].toStdString();
}

TEST(AnalysisFaults, CancelOnTheUniformityPromptLeavesNoReportAndTheNextBeginRunsNormally)
{
    AnalysisSession session;
    ZENTYR_REQUIRE_SESSION(session);
    const auto report = runFault(session, "cancel");
    ASSERT_TRUE(report);
    const QMap<QString, QString>& facts = report->facts;
    expectAbandoned(facts, "cancel.", "uniformity");
    EXPECT_EQ(facts["cancel.readings"], "4") << "the first cell's four levels, then the Cancel";
    EXPECT_EQ(facts["cancel.identitySeen"], "yes") << "the cell measured without the correction";
    // The second Begin: the gamut test as in any run, its report saved and shown.
    EXPECT_EQ(facts["readings.gamut"], "5");
    EXPECT_EQ(facts["gamut.identitySeen"], "yes") << "the gamut test measures without the correction";
    EXPECT_EQ(facts["gamut.lutAfter"], "vcgt");
    const QStringList saved = QDir(QDir::homePath() + "/.config/Orvanta/ZentyrCal/Qorvel").entryList({"*.xml"});
    EXPECT_EQ(saved.size(), 1) << saved.join(' ').toStdString();
}

TEST(AnalysisFaults, AColorimeterUnpluggedInTheToneRampGivesOneMessageAndNoToneSection)
{
    AnalysisSession session(kAnalysisTimescale, kUnplugInTheRamp);
    ZENTYR_REQUIRE_SESSION(session);
    const auto report = runFault(session, "unplug");
    ASSERT_TRUE(report);
    const QMap<QString, QString>& facts = report->facts;
    EXPECT_EQ(facts["unplug.messages"], "1");
    EXPECT_EQ(facts["unplug.readings"], "4") << "four readings taken, the fifth failed";
    EXPECT_EQ(facts["unplug.identitySeen"], "yes") << "the ramp measured without the correction";
    expectAbandoned(facts, "unplug.", "tone");
}

TEST(AnalysisFaults, BeginWaitsForTheTraysBusyMutexAndBeepsOnlyWhenTheWaitRunsOut)
{
    AnalysisSession session(kBusyTimescale);
    ZENTYR_REQUIRE_SESSION(session);
    const int waitMs = int(kUtilityWaitSimulatedMs / kBusyTimescale);
    const struct {
        const char* name;
        int holdSimulatedMs;
        const char* bells;  ///< rung before the sensor opened
    } cases[] = {
        {"released within the wait: no beep", kBusySimulatedMs, "0"},
        {"held past the wait: one beep, then the sensor opens anyway", kUtilityWaitSimulatedMs + 4000, "1"},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each run saves its report afresh under the display's name.
        QDir(QDir::homePath() + "/.config/Orvanta/ZentyrCal/Qorvel").removeRecursively();
        const int busyMs = int(c.holdSimulatedMs / kBusyTimescale);
        const auto report =
            runFault(session, "busy", {"--busy-ms", QString::number(busyMs)}, QStringLiteral("busy%1").arg(++run));
        ASSERT_TRUE(report);
        const QMap<QString, QString>& facts = report->facts;
        EXPECT_EQ(facts["busy.helper"], "held");
        EXPECT_EQ(facts["busy.heldAtBegin"], "yes");
        EXPECT_EQ(facts["busy.bellsHeard"], "yes") << "the run's server reports its bells";
        const int opened = facts["gamut.openedAfterMs"].toInt();
        EXPECT_GE(opened, std::min(busyMs, waitMs) * 3 / 4) << "Begin waits while the mutex is held";
        EXPECT_LT(opened, waitMs + 1000) << "no longer than the wait";
        EXPECT_EQ(facts["gamut.bellsBeforeOpening"], c.bells);
        EXPECT_EQ(facts["readings.gamut"], "5");
        EXPECT_EQ(facts["gamut.lutAfter"], "vcgt");
    }
}

}  // namespace
}  // namespace zentyr::e2e
