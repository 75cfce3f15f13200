// The analysis program's fault runs through its harness on the Xvfb rig, the second display
// carrying a profile whose vcgt is not the identity: a Cancel on the uniformity prompt, the
// colorimeter unplugged in the middle of the tone ramp, and Begin while a helper holds the
// tray's busy mutex. Each ends on page 0 with the display's LUT back at the vcgt, and each quit
// leaves no mutex, no file beside the program and no hand-off file.
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/e2e/qorvel/AnalysisSession.h"
#include "tests/support/MutexHolder.h"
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
std::optional<RunReport> runFault(const AnalysisSession& session, const QString& scenario, QStringList arguments = {})
{
    const QStringList before = besideTheProgram();
    const QString out = QDir::homePath() + '/' + scenario;
    arguments << "--scenario" << scenario << "--out" << out << "--report" << out + "/analysis.json"
              << "--log" << out + "/analysis.log";
    const RunResult run =
        session.run(test::binPath(QStringLiteral("Support/zentyrcalqorvel_e2e")), arguments, out, kFaultRunMs);
    const std::string log = run.log.toStdString() + run.output.toStdString();
    EXPECT_FALSE(run.timedOut) << "the process did not end within its bound\n" << log;
    EXPECT_EQ(run.exitCode, 0) << log;
    const std::optional<RunReport> report = readRunReport(out + "/analysis.json");
    EXPECT_TRUE(report) << log;
    if (!report)
        return std::nullopt;
    EXPECT_TRUE(report->failure.isEmpty()) << report->failure.toStdString() << '\n' << log;
    EXPECT_TRUE(report->unexpectedDialogs.isEmpty()) << report->unexpectedDialogs.join('\n').toStdString();
    const QMap<QString, QString>& facts = report->facts;
    EXPECT_EQ(facts["mutexAfterQuit"], "free");
    EXPECT_FALSE(test::mutexHolder("ZentyrAQorvel"));
    EXPECT_EQ(besideTheProgram(), before) << "nothing is left beside the program";
    EXPECT_FALSE(facts["handOffPath"].isEmpty());
    EXPECT_FALSE(QFileInfo::exists(facts["handOffPath"])) << "no hand-off file remains";
    EXPECT_EQ(facts["lutAtBegin"], "vcgt") << "the second display's profile is loaded before the run";
    return report;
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
    EXPECT_EQ(facts["cancel.readings"], "0");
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

TEST(AnalysisFaults, BeginWaitsForTheTraysBusyMutexAndThenOpensTheSensor)
{
    AnalysisSession session(kBusyTimescale);
    ZENTYR_REQUIRE_SESSION(session);
    const int busyMs = int(kBusySimulatedMs / kBusyTimescale);
    const auto report = runFault(session, "busy", {"--busy-ms", QString::number(busyMs)});
    ASSERT_TRUE(report);
    const QMap<QString, QString>& facts = report->facts;
    EXPECT_EQ(facts["busy.helper"], "held");
    EXPECT_EQ(facts["busy.heldAtBegin"], "yes");
    const int opened = facts["gamut.openedAfterMs"].toInt();
    EXPECT_GE(opened, busyMs * 3 / 4) << "Begin waits while the mutex is held";
    EXPECT_LT(opened, int(kUtilityWaitSimulatedMs / kBusyTimescale))
        << "the sensor opens once the mutex is free, before the wait runs out (and its beep)";
    EXPECT_EQ(facts["gamut.busyHeld"], "no");
    EXPECT_EQ(facts["readings.gamut"], "5");
    EXPECT_EQ(facts["gamut.lutAfter"], "vcgt");
}

}  // namespace
}  // namespace zentyr::e2e
