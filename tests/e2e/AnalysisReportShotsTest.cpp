// The analysis report as a user sees it at its first save, on Xorg with the dummy driver under
// openbox: the gamut test run through the main window, the report window noted and grabbed
// while the Save As is open and again once saved, when its header holds the figures and no
// layout text ("NN% of P3"). The pictures are kept in build/test-shots/analysis-report/<pid>/.
#include "tests/e2e/AnalysisHarnessRun.h"
#include "tests/e2e/DrawnShare.h"
#include "tests/e2e/E2eRequirements.h"
#include "tests/e2e/E2eSession.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/e2e/qorvel/AnalysisSession.h"
#include "tests/support/ProfileReadBack.h"
#include "tests/support/TempHome.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

namespace zentyr::e2e {
namespace {

constexpr int kGamutRunMs = 150000;

TEST(AnalysisReportShots, TheReportsHeaderHoldsItsFiguresOnceTheFirstSaveIsDone)
{
    E2eSession session({.timescale = kAnalysisTimescale, .windowManager = true});
    ZENTYR_REQUIRE_SESSION(session);
    const QString profile = test::writeProfile("analysis-shots.icc", {{"vcgt", test::vcgtTag(256, 2)}});
    const QString out = QDir::homePath() + "/shots";
    QDir().mkpath(out);
    const RunResult result = runGamutTestOnRowZero(session, profile, out, kGamutRunMs);
    ASSERT_FALSE(result.timedOut) << result.told();
    EXPECT_EQ(result.exitCode, 0) << result.told();
    const std::optional<RunReport> report = readRunReport(out + "/analysis.json");
    if (!expectCleanReport(report, result.told()))
        return;
    const QMap<QString, QString>& facts = report->facts;

    // Kept beside the build for a look after the run.
    const QDir kept(test::keptRunFolder("analysis-report"));
    for (const QString& moment : {QStringLiteral("atSave."), QStringLiteral("afterSave.")}) {
        const QString shot = facts[moment + "shot"];
        const QImage picture(shot);
        ASSERT_FALSE(picture.isNull()) << "the report window's picture at " << moment.toStdString();
        EXPECT_EQ(facts[moment + "windowShown"].toStdString(), "yes") << moment.toStdString();
        EXPECT_GT(drawnShare(picture, picture.rect().adjusted(8, 8, -8, -8)), 0.05) << "the window is drawn";
        QFile::copy(shot, kept.filePath(QFileInfo(shot).fileName()));
    }
    // The window is shown before its Save As and filled after it: the layout's texts of the two
    // percentages the opening does not empty are still there while the dialog is open.
    EXPECT_EQ(facts["atSave.percents"].toStdString(), ";;NN% of P3;NN% of NTSC");
    // Once saved, every label holds its figure: sRGB, Adobe RGB and P3 ticked, NTSC not.
    EXPECT_EQ(facts["afterSave.placeholders"].toStdString(), "") << "no label keeps its layout text";
    static const QRegularExpression figure(QStringLiteral("^\\d+% of (sRGB|AdobeRGB|P3)$"));
    const QStringList percents = facts["afterSave.percents"].split(';');
    ASSERT_EQ(percents.size(), 4) << facts["afterSave.percents"].toStdString();
    for (const QString& percent : percents.mid(0, 3))
        EXPECT_TRUE(figure.match(percent).hasMatch()) << percent.toStdString();
    EXPECT_EQ(percents[3].toStdString(), "") << "NTSC, not ticked, shows no figure";
}

}  // namespace
}  // namespace zentyr::e2e
