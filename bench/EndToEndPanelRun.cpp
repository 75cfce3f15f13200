/*
 * Runs the end-to-end harness once for each calibration variant on one panel, scores the gray
 * ramps that each run reports, and prints a table of totals followed by a table per step. The
 * result is built up in a PanelFigures as the runs go by; a variant that fails keeps its entry,
 * marked as not run, so that a partial set can be told from a complete one. The same structure
 * goes out to a JSON file and comes back from it through a writer and a reader that must agree on
 * the key names.
 */
#include "bench/EndToEndPanelRun.h"

#include "tests/e2e/E2eSession.h"
#include "tests/e2e/harness/RunReport.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdio>
#include <utility>

namespace zentyr::bench {

namespace {

// 600,000 ms, handed to runChild for each variant's run separately and not for the panel as a
// whole.
constexpr int kRunTimeoutMs = 10 * 60 * 1000;

// The name is the row label in the tables and, with ".icc" added, the file name of a kept profile;
// the number goes to the harness as its --variant argument.
struct Variant {
    const char* name;
    int grayBalance;
};
constexpr Variant kVariants[] = {{"CalibrateGL", 0}, {"CalibrateGBL", 1}, {"CalibrateGIL", 2}};

// The figures of other tools below were measured on the reference panel: a panel given by a
// path of its own counts as that panel only with the same bytes.
bool isReferencePanel(const QString& panel)
{
    // Both files are read whole. If either cannot be opened the answer is false, which only means
    // that the other tools' figures are left out of the output.
    QFile given(panel), reference(test::testDataPath("panel-reference.icc"));
    return given.open(QIODevice::ReadOnly) && reference.open(QIODevice::ReadOnly) &&
        given.readAll() == reference.readAll();
}

// A step's measured over target luminance; at a target of 0 (the 0 %% step of a panel with no
// black) there is no ratio, so the measured luminance itself.
void printStep(double deltaE, double ratio, double measuredY)
{
    // isfinite turns away both infinity and NaN, so the second branch is taken whichever of them
    // the missing ratio holds.
    if (std::isfinite(ratio))
        std::printf(" %11.2f / %6.3f", deltaE, ratio);
    else
        std::printf(" %11.2f / Y %.3f", deltaE, measuredY);
}

// The column widths repeat those of the heading that runPanel prints; change the two together or
// the table no longer lines up.
void printScore(const char* variant, const char* through, int readings, const test::GrayRampScore& s)
{
    std::printf("%-13s %-11s %8d %7.4f %7.4f %8.2f %7.2f %7.2f %7.2f %9.2f\n", variant, through, readings, s.whiteX,
                s.whiteY, s.whiteLuminance, s.whiteDeltaE, s.meanDeltaE, s.maxDeltaE, s.maxDeltaEAbove10);
}

// Prints a row for each ramp step and a column for each entry of `steps`. runPanel adds entries
// only for variants that were scored, so a failed one has no column here.
void printSteps(const std::vector<std::pair<const char*, test::GrayRampScore>>& steps)
{
    std::printf("\nper step (panel model): CIEDE2000 / measured Y over target Y\n%-6s", "step");
    for (const auto& s : steps)
        std::printf(" %20s", s.first);
    std::printf("\n");
    // The label takes the steps as 5 % apart from black: index 4 is 20 % and index 20 is 100 %.
    for (int i = 0; i < test::kGrayRampSteps; ++i) {
        std::printf("%5d%%", i * 5);
        for (const auto& s : steps)
            printStep(s.second.stepDeltaE[i], s.second.stepLuminanceRatio[i], s.second.stepLuminance[i]);
        std::printf("\n");
    }
    std::printf("(Y n: a step whose target is 0 cd/m2, as black is on a panel without one, and the luminance "
                "measured there)\n");
}

}  // namespace

// An empty list counts as not run; without that last test, figures that hold no variants at all
// would pass as complete.
bool PanelFigures::allRan() const
{
    for (const VariantFigures& v : variants)
        if (!v.ran)
            return false;
    return !variants.empty();
}

// A variant that fails is reported in its row and the loop goes on to the next, so the caller has
// to ask allRan() whether the set is complete.
PanelFigures runPanel(const PanelRun& run, const TargetOptions& target, int seed, const QString& keep)
{
    // Filled by position: panel, noise, variants, wallSeconds. A member added in between in the
    // header shifts these, and also the initializer in readFigures.
    PanelFigures figures{run.name, run.noise, {}, 0};
    std::printf(
        "panel: %s (%s)\nsimulator: colorimeter %s, channel interaction %s %%\n", qPrintable(run.name),
        qPrintable(run.profilePath), run.noise ? "with shot noise" : "without shot noise (ZENTYR_SIM_NOISE=off)",
        qPrintable(run.interaction.isEmpty() ? qEnvironmentVariable("ZENTYR_SIM_INTERACTION", "0") : run.interaction));
    std::printf("target: %s; 21-step gray ramp, CIEDE2000, the display's black at its final brightness "
                "as the offset\ntimescale: ZENTYR_SIM_TIMESCALE=%g (wall times below are at it), "
                "ZENTYR_SIM_SEED=%d\n\n",
                qPrintable(target.description), e2e::kTimescale, seed);
    std::printf("%-13s %-11s %8s %7s %7s %8s %7s %7s %7s %9s\n", "variant", "read by", "readings", "x", "y", "Y cd/m2",
                "white", "mean", "max", "max>=10%");
    // The noise setting is passed in either case, while the interaction is passed only if the
    // panel run names one; the heading above shows the environment's value, or 0, when it does
    // not.
    QStringList simulator{QStringLiteral("ZENTYR_SIM_NOISE=%1").arg(run.noise ? "on" : "off")};
    if (!run.interaction.isEmpty())
        simulator << "ZENTYR_SIM_INTERACTION=" + run.interaction;
    // Collected during the loop and printed after it, so that these long lines do not break up the
    // table.
    QStringList times;
    std::vector<std::pair<const char*, test::GrayRampScore>> steps;
    for (const Variant& v : kVariants) {
        // The entry is made before anything can fail, so each variant has one even if its run is
        // skipped below. The reference holds for this pass only, as the next emplace_back may move
        // the elements.
        VariantFigures& kept = figures.variants.emplace_back();
        kept.variant = QString::fromLatin1(v.name);
        // Constructed before the session and therefore destroyed after it. The report and the log
        // lie under its path, so whatever is needed from them is taken within this pass.
        test::TempHome home;
        e2e::E2eSession session({.panelProfile = run.profilePath, .seed = seed});
        if (!session.available()) {
            std::printf("%-13s no session: %s\n", v.name, qPrintable(session.problem()));
            continue;
        }
        e2e::E2eSession::presetServers();
        const QString reportPath = home.path() + "/run.json", logPath = home.path() + "/run.log";
        const QStringList arguments =
            QStringList{"--scenario", "calibrate", "--variant", QString::number(v.grayBalance),
                        "--report",   reportPath,  "--log",     logPath} +
            target.harnessArguments;
        const e2e::RunResult result = e2e::runChild(test::binPath("zentyrcal_e2e"), arguments,
                                                    session.environment() + simulator, kRunTimeoutMs, logPath);
        // Added before the result is checked, so failed runs count too: runs of 42,000 and 38,500
        // ms give 80.5 s.
        figures.wallSeconds += result.wallMs / 1000.0;
        const auto report = e2e::readRunReport(reportPath);
        // An exit code of 0 is not enough: there must be a report, it must name no failure, and
        // both ramps must have their full number of steps before they are scored. The report is
        // tested for presence before it is dereferenced, so that order has to stay.
        if (result.exitCode != 0 || !report || !report->failure.isEmpty() ||
            report->sensorRamp.size() != size_t(test::kGrayRampSteps) ||
            report->modelRamp.size() != size_t(test::kGrayRampSteps)) {
            std::printf("%-13s failed (exit %d%s): %s\n%s\n", v.name, result.exitCode,
                        result.timedOut ? ", timed out" : "", report ? qPrintable(report->failure) : "no report",
                        qPrintable(result.log.right(2000)));
            continue;
        }
        // White and black come from the run's own report; the curve is replaced when the target is
        // a built-in one, so the score does not depend on the 256-level text version given to the
        // harness.
        test::ScoreTarget scored = report->target;
        if (!target.curve.empty())
            scored.curve = target.curve;
        printScore(v.name, "colorimeter", report->calibrationReadings,
                   test::scoreGrayRamp(scored, report->sensorRamp, report->sensorLevels));
        // Of the two scores only this one goes into the step table and the kept figures; the
        // colorimeter's is printed and dropped.
        const test::GrayRampScore model = test::scoreGrayRamp(scored, report->modelRamp);
        printScore(v.name, "panel model", report->calibrationReadings, model);
        steps.push_back({v.name, model});
        kept.ran = true;
        kept.meanDeltaE = model.meanDeltaE;
        kept.maxDeltaE = model.maxDeltaE;
        // Step 0 is left out because black may have no finite ratio. Steps 1 to 4 are 5 to 20 %,
        // stored one place lower, so the 10 % step (2) goes to index 1.
        for (int step = 1; step <= 4; ++step)
            kept.lowStepRatios[step - 1] = model.stepLuminanceRatio[step];
        std::printf("%-13s target white x %.4f y %.4f, black %.3f cd/m2; Y over target at 5/10/15/20 %%: "
                    "%.3f / %.3f / %.3f / %.3f\n",
                    "", scored.whiteX, scored.whiteY, scored.nativeBlack, model.stepLuminanceRatio[1],
                    model.stepLuminanceRatio[2], model.stepLuminanceRatio[3], model.stepLuminanceRatio[4]);
        times << QString("%1: %2 pre-calibration readings apart (its white %3 dE from the target at Continue); "
                         "run %4 s, start to main window %5 s")
                     .arg(v.name)
                     .arg(report->preCalibrationReadings)
                     .arg(report->preCalibrationDelta, 0, 'f', 2)
                     .arg(report->wallMs / 1000.0, 0, 'f', 1)
                     .arg(report->mainWindowMs / 1000.0, 0, 'f', 2);
        // QFile::copy does not overwrite, so an earlier copy has to be removed first. A failed
        // copy is reported on stderr and leaves the variant counted as run.
        if (!keep.isEmpty() && !report->profilePath.isEmpty()) {
            const QString copy = QDir(keep).filePath(QString::fromLatin1(v.name) + ".icc");
            QFile::remove(copy);
            if (!QFile::copy(report->profilePath, copy))
                std::fprintf(stderr, "%s: the profile could not be copied to %s\n", v.name, qPrintable(copy));
        }
    }
    std::printf("\n%s\n", qPrintable(times.join('\n')));
    if (!steps.empty())
        printSteps(steps);
    // The figures below are fixed text, so the panel, the target and the noise setting must all
    // match the conditions they were taken under.
    if (isReferencePanel(run.profilePath) && target.isDefault && run.noise) {
        std::printf("\nArgyllCMS dispcal on the same panel (readings, white, mean, max, max >= 10%%):\n"
                    "  low     243  0.28  0.72  2.48  1.76\n"
                    "  medium  440  0.25  0.67  2.58  1.70\n"
                    "  high    754  0.34  0.65  2.36  1.78\n"
                    "closed loop, host run (lutorix_closed_loop_report): white about 0.49, mean 1.04-1.12, "
                    "max >= 10%% 2.49-3.05, 28-76 readings\n");
    } else {
        std::printf("\nArgyllCMS's and the closed loop's figures were taken on the reference panel at the default "
                    "target, with noise, only; none for this one.\n");
    }
    std::printf("\n");
    // Output to a pipe or a file is buffered in blocks; the flush puts this panel's text out
    // before the caller goes on.
    std::fflush(stdout);
    return figures;
}

// Replaces the file's former contents. The result is false if the file cannot be opened or fewer
// bytes are accepted than the document has.
bool writeFigures(const QString& path, const PanelFigures& figures)
{
    QJsonArray variants;
    for (const VariantFigures& v : figures.variants) {
        QJsonArray ratios;
        for (double ratio : v.lowStepRatios)
            ratios.append(ratio);
        variants.append(QJsonObject{{"variant", v.variant},
                                    {"ran", v.ran},
                                    {"mean", v.meanDeltaE},
                                    {"max", v.maxDeltaE},
                                    {"lowStepRatios", ratios}});
    }
    const QJsonObject o{{"panel", figures.panel},
                        {"noise", figures.noise},
                        {"wallSeconds", figures.wallSeconds},
                        {"variants", variants}};
    QFile file(path);
    const QByteArray bytes = QJsonDocument(o).toJson();
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Text that is not valid JSON parses to an empty object and so fails the same test as a file
// without "variants". Other missing keys are no error: they read as an empty string, false or 0.
std::optional<PanelFigures> readFigures(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
    if (!o.contains("variants"))
        return std::nullopt;
    PanelFigures figures{o.value("panel").toString(), o.value("noise").toBool(), {}, o.value("wallSeconds").toDouble()};
    for (const QJsonValue& value : o.value("variants").toArray()) {
        const QJsonObject v = value.toObject();
        VariantFigures& kept = figures.variants.emplace_back();
        kept.variant = v.value("variant").toString();
        kept.ran = v.value("ran").toBool();
        kept.meanDeltaE = v.value("mean").toDouble();
        kept.maxDeltaE = v.value("max").toDouble();
        const QJsonArray ratios = v.value("lowStepRatios").toArray();
        // Bounded by the array and by the file: further ratios are ignored, and missing ones stay
        // 0.
        for (int i = 0; i < 4 && i < ratios.size(); ++i)
            kept.lowStepRatios[i] = ratios[i].toDouble();
    }
    return figures;
}

}  // namespace zentyr::bench
