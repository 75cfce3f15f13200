// Prints the figures the calibration program itself reaches on panels (the reference panel, the
// profile given first, or panels of the panel set, tests/sim/panel/PanelSet.h), run end to end by
// its harness under Xorg with the dummy driver for the three luminance variants, scored as the
// closed loop is (tests/support/GrayRampScore.h), beside ArgyllCMS's figures and the closed
// loop's when it is the reference panel at the default target they were measured on; then one
// table of every panel and mode. A report, not a timed benchmark.
//   zentyrcal_end_to_end_report [PANEL | --panels all|list|NAME,...] [--noise on|off|both]
//                               [--jobs N] [--gamma G | --curve srgb|lstar|FILE] [--luminance CD]
//                               [--white KELVIN|native] [--seed N] [--keep DIR]
// The target as the user picks it (a curve file loaded as the curve popup loads one); each
// variant is scored against it with the display's black at its final brightness as the offset.
// --panels picks panels of the set (else ZENTYR_BENCH_PANELS), each with its own channel
// interaction; "list" names them. --noise runs with the colorimeter's shot noise, without it
// (ZENTYR_SIM_NOISE=off: a change's bias apart from its noise), or both (else ZENTYR_BENCH_NOISE,
// else on). --jobs N runs that many panels and modes side by side, each in a report of its own
// (else ZENTYR_BENCH_JOBS, else 4). --keep DIR copies each variant's installed profile there as
// <variant>.icc (in <panel>-<noise>/ below it for several). --seed N seeds the simulator's noise
// and drift (else ZENTYR_SIM_SEED, else the harness's own).
#include "bench/EndToEndPanelRun.h"
#include "tests/e2e/E2eSession.h"
#include "tests/sim/panel/PanelSet.h"
#include "tests/support/GrayRampScore.h"
#include "tests/support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using namespace zentyr;
using bench::PanelFigures;
using bench::PanelRun;
using bench::TargetOptions;

namespace {

QString takeOption(QStringList& args, const QString& name)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return {};
    const QString value = args.value(at + 1);
    args.remove(at, std::min<qsizetype>(2, args.size() - at));
    return value.isEmpty() ? QStringLiteral("?") : value;
}

bool writeCurveFile(const QString& path, const std::vector<double>& curve)
{
    QFile file(path);
    const std::string text = test::curveFileText(curve);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(text.data(), qint64(text.size())) == qint64(text.size());
}

std::optional<TargetOptions> targetOptions(QStringList& args, const QString& folder)
{
    TargetOptions t;
    const QString gamma = takeOption(args, "--gamma"), curve = takeOption(args, "--curve"),
                  luminance = takeOption(args, "--luminance"), white = takeOption(args, "--white");
    bool ok = true;
    if (!gamma.isEmpty() && !curve.isEmpty()) {
        std::fprintf(stderr, "--gamma and --curve exclude each other\n");
        return std::nullopt;
    }
    if (!gamma.isEmpty()) {
        const double g = gamma.toDouble(&ok);
        if (!ok || !(g > 0.0) || g > 5.0) {
            std::fprintf(stderr, "--gamma needs a number above 0 and at most 5\n");
            return std::nullopt;
        }
        t.harnessArguments << "--gamma" << QString::number(g);
        t.description = QStringLiteral("gamma %1").arg(g);
        t.isDefault = g == 2.2;
    }
    if (!curve.isEmpty()) {
        QString file = QFileInfo(curve).absoluteFilePath();
        if (curve == "srgb" || curve == "lstar") {
            t.curve = curve == "srgb" ? test::srgbCurve() : test::lstarCurve();
            file = QDir(folder).filePath(curve + ".txt");
            if (!writeCurveFile(file, t.curve)) {
                std::fprintf(stderr, "the %s curve could not be written to %s\n", qPrintable(curve), qPrintable(file));
                return std::nullopt;
            }
        } else if (!QFileInfo(file).isFile()) {
            std::fprintf(stderr, "--curve needs srgb, lstar or a curve file: %s is none\n", qPrintable(curve));
            return std::nullopt;
        }
        t.harnessArguments << "--curve" << file;
        t.description = curve == "srgb" ? QStringLiteral("the sRGB curve")
            : curve == "lstar"          ? QStringLiteral("the L* curve")
                                        : QStringLiteral("the curve %1").arg(file);
        t.isDefault = false;
    }
    if (!luminance.isEmpty()) {
        t.luminance = luminance.toDouble(&ok);
        if (!ok || !(t.luminance > 0.0)) {
            std::fprintf(stderr, "--luminance needs cd/m2 above 0\n");
            return std::nullopt;
        }
        t.harnessArguments << "--luminance" << QString::number(t.luminance);
        t.isDefault = t.isDefault && t.luminance == 120.0;
    }
    if (!white.isEmpty()) {
        const int kelvin = white == "native" ? -1 : white.toInt(&ok);
        if (!ok || (kelvin != -1 && (kelvin < 3000 || kelvin > 13000))) {
            std::fprintf(stderr, "--white needs native or 3000-13000 kelvin\n");
            return std::nullopt;
        }
        t.harnessArguments << "--white" << white;
        t.isDefault = false;
    }
    // The program's 6500 K is D65 rounded; the harness scores it against D65 itself.
    const QString whiteText = white.isEmpty() || white == "6500"
        ? QStringLiteral("6500 K, scored against D65 (0.3127, 0.3290)")
        : white == "native" ? white
                            : white + " K";
    t.description += QStringLiteral(", %1 cd/m2, white %2").arg(t.luminance).arg(whiteText);
    return t;
}

// The seed: --seed N, else the environment's, else the harness's.
std::optional<int> seedOption(QStringList& args)
{
    QString text = takeOption(args, "--seed");
    if (text.isEmpty())
        text = qEnvironmentVariable("ZENTYR_SIM_SEED");
    if (text.isEmpty())
        return e2e::kSeed;
    bool ok = false;
    const int seed = text.toInt(&ok);
    if (!ok || seed < 0) {
        std::fprintf(stderr, "--seed needs a whole number of 0 or more\n");
        return std::nullopt;
    }
    return seed;
}

// The option's value, else the environment's; empty when neither gives one.
QString optionOrEnvironment(QStringList& args, const QString& name, const char* variable)
{
    const QString given = takeOption(args, name);
    return given.isEmpty() ? qEnvironmentVariable(variable) : given;
}

void listPanelSet()
{
    std::printf("the panel set (--panels NAME,... or all):\n");
    for (const sim::test::SetPanel& panel : sim::test::panelSet())
        std::printf("  %-14s %s\n", panel.name, panel.what);
}

// The panels to run: of the set (its made ones written to `folder`), or the one file given, or
// the reference. Nothing when a name is not the set's.
std::optional<std::vector<PanelRun>> choosePanels(const QString& names, const QStringList& files, const QString& folder)
{
    std::vector<PanelRun> panels;
    if (names.isEmpty()) {
        const QString path =
            files.isEmpty() ? test::testDataPath("panel-reference.icc") : QFileInfo(files[0]).absoluteFilePath();
        panels.push_back(
            {files.isEmpty() ? QStringLiteral("reference") : QFileInfo(path).completeBaseName(), path, {}, true});
        return panels;
    }
    if (!files.isEmpty()) {
        std::fprintf(stderr, "give a panel file or --panels, not both\n");
        return std::nullopt;
    }
    QStringList wanted;
    for (const sim::test::SetPanel& panel : sim::test::panelSet())
        wanted << QString::fromLatin1(panel.name);
    if (names != "all")
        wanted = names.split(',', Qt::SkipEmptyParts);
    for (const QString& name : wanted) {
        const sim::test::SetPanel* panel = sim::test::setPanel(name.trimmed());
        if (!panel) {
            std::fprintf(stderr, "no panel %s in the set\n", qPrintable(name));
            listPanelSet();
            return std::nullopt;
        }
        QString path = test::testDataPath(QString::fromLatin1(panel->dataFile ? panel->dataFile : ""));
        if (panel->made) {
            path = QDir(folder).filePath(name.trimmed() + ".icc");
            QFile file(path);
            const QByteArray icc = sim::test::panelProfile(*panel, {});
            if (!file.open(QIODevice::WriteOnly) || file.write(icc) != icc.size()) {
                std::fprintf(stderr, "the panel %s could not be written to %s\n", panel->name, qPrintable(path));
                return std::nullopt;
            }
        }
        panels.push_back({name.trimmed(), path, sim::test::interactionSetting(*panel), true});
    }
    return panels;
}

std::optional<std::vector<bool>> chooseNoise(const QString& text)
{
    if (text.isEmpty() || text == "on")
        return std::vector<bool>{true};
    if (text == "off")
        return std::vector<bool>{false};
    if (text == "both")
        return std::vector<bool>{true, false};
    std::fprintf(stderr, "--noise needs on, off or both\n");
    return std::nullopt;
}

// Each panel and mode in a report of its own, `jobs` at a time; each one's output printed whole
// in order once it and those before it are done.
std::vector<PanelFigures> runSideBySide(const std::vector<PanelRun>& runs, const QStringList& passedOn, int jobs,
                                        const QString& keep, const QString& folder)
{
    struct Job {
        std::unique_ptr<QProcess> process;
        QString figures;
        QByteArray output;
        bool done = false;
    };
    std::vector<Job> all(runs.size());
    std::vector<PanelFigures> figures;
    size_t next = 0;
    QEventLoop loop;
    // The report a job runs takes its panel from its arguments, never from this one's environment.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("ZENTYR_BENCH_PANELS");
    const auto printDone = [&] {
        while (figures.size() < all.size() && all[figures.size()].done) {
            const size_t i = figures.size();
            std::fwrite(all[i].output.constData(), 1, size_t(all[i].output.size()), stdout);
            std::fflush(stdout);
            const auto read = bench::readFigures(all[i].figures);
            figures.push_back(read ? *read : PanelFigures{runs[i].name, runs[i].noise, {}, 0});
        }
        if (figures.size() == all.size())
            loop.quit();
    };
    std::function<void()> startNext = [&] {
        if (next >= runs.size())
            return;
        const size_t i = next++;
        const PanelRun& run = runs[i];
        Job& job = all[i];
        job.figures = QDir(folder).filePath(QStringLiteral("figures-%1.json").arg(i));
        QStringList arguments = passedOn;
        arguments << run.profilePath << "--noise" << (run.noise ? "on" : "off") << "--jobs"
                  << "1"
                  << "--figures" << job.figures << "--name" << run.name;
        if (!run.interaction.isEmpty())
            arguments << "--interaction" << run.interaction;
        if (!keep.isEmpty())
            arguments << "--keep" << QDir(keep).filePath(run.name + (run.noise ? "-noise" : "-noise-free"));
        job.process = std::make_unique<QProcess>();
        job.process->setProcessEnvironment(environment);
        job.process->setProcessChannelMode(QProcess::MergedChannels);
        QProcess* process = job.process.get();
        QObject::connect(process, &QProcess::readyRead, [&job, process] { job.output += process->readAll(); });
        QObject::connect(process, &QProcess::finished, [&, i, process] {
            all[i].output += process->readAll();
            all[i].done = true;
            startNext();
            printDone();
        });
        QObject::connect(process, &QProcess::errorOccurred, [&, i, process](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            all[i].output += "the report could not be started: " + process->errorString().toUtf8() + "\n";
            all[i].done = true;
            startNext();
            printDone();
        });
        process->start(QCoreApplication::applicationFilePath(), arguments);
    };
    for (int started = 0; started < jobs; ++started)
        startNext();
    if (figures.size() < all.size())
        loop.exec();
    return figures;
}

QString ratioText(const bench::VariantFigures& v)
{
    QStringList texts;
    for (double ratio : v.lowStepRatios)
        texts << QString::number(ratio, 'f', 3);
    return texts.join(' ');
}

void printTable(const std::vector<PanelFigures>& all, const TargetOptions& target, int seed)
{
    std::printf("\nall panels, seed %d, %s: mean CIEDE2000 of the 21 steps (panel model), and the 5/10/15/20 %% "
                "steps' luminance over target\n",
                seed, qPrintable(target.description));
    std::printf("%-14s %-5s %6s %6s %6s   %-27s %-27s %-27s\n", "panel", "noise", "GL", "GBL", "GIL", "GL 5/10/15/20 %",
                "GBL 5/10/15/20 %", "GIL 5/10/15/20 %");
    for (const PanelFigures& f : all) {
        std::printf("%-14s %-5s", qPrintable(f.panel), f.noise ? "on" : "off");
        for (int i = 0; i < 3; ++i) {
            if (i < int(f.variants.size()) && f.variants[i].ran)
                std::printf(" %6.2f", f.variants[i].meanDeltaE);
            else
                std::printf(" %6s", "failed");
        }
        std::printf("  ");
        for (const bench::VariantFigures& v : f.variants)
            std::printf(" %-27s", v.ran ? qPrintable(ratioText(v)) : "-");
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The harness and the test data where this build put them, unless told otherwise.
    if (qEnvironmentVariableIsEmpty("ZENTYR_TEST_DATA"))
        qputenv("ZENTYR_TEST_DATA", ZENTYR_TEST_DATA_DIR);
    if (qEnvironmentVariableIsEmpty("ZENTYR_BIN_DIR"))
        qputenv("ZENTYR_BIN_DIR", ZENTYR_BUILT_BIN_DIR);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.contains("--panels") && args.value(args.indexOf("--panels") + 1) == "list") {
        listPanelSet();
        return 0;
    }
    // What a report of one panel and mode is handed on by the one that runs several.
    QStringList passedOn;
    for (const char* name : {"--gamma", "--curve", "--luminance", "--white", "--seed"})
        if (const qsizetype at = args.indexOf(name); at >= 0)
            passedOn << args.mid(at, 2);
    QString keep = takeOption(args, "--keep");
    const QString figuresFile = takeOption(args, "--figures"), name = takeOption(args, "--name"),
                  interaction = takeOption(args, "--interaction");
    const QString panelNames = optionOrEnvironment(args, "--panels", "ZENTYR_BENCH_PANELS");
    const auto noise = chooseNoise(optionOrEnvironment(args, "--noise", "ZENTYR_BENCH_NOISE"));
    const QString jobsText = optionOrEnvironment(args, "--jobs", "ZENTYR_BENCH_JOBS");
    bool jobsOk = true;
    const int jobs = jobsText.isEmpty() ? 4 : jobsText.toInt(&jobsOk);
    if (!noise)
        return 2;
    if (!jobsOk || jobs < 1) {
        std::fprintf(stderr, "--jobs needs a whole number of 1 or more\n");
        return 2;
    }
    if (!keep.isEmpty() && !QDir().mkpath(keep)) {
        std::fprintf(stderr, "--keep needs a folder it can make\n");
        return 2;
    }
    QTemporaryDir scratch;
    const std::optional<TargetOptions> target = targetOptions(args, scratch.path());
    const std::optional<int> seed = seedOption(args);
    if (!target || !seed)
        return 2;
    if (const qsizetype unknown = args.indexOf(QRegularExpression("^--.*")); unknown >= 0) {
        std::fprintf(stderr, "unknown option %s\n", qPrintable(args[unknown]));
        return 2;
    }
    auto panels = choosePanels(panelNames, args, scratch.path());
    if (!panels)
        return 2;
    if (!QFileInfo(test::binPath("zentyrcal_e2e")).isExecutable()) {
        std::fprintf(stderr, "the harness %s is not built (it is the calibration program with its driver)\n",
                     qPrintable(test::binPath("zentyrcal_e2e")));
        return 1;
    }
    std::vector<PanelRun> runs;
    for (PanelRun panel : *panels)
        for (bool withNoise : *noise) {
            panel.noise = withNoise;
            if (!name.isEmpty())
                panel.name = name;
            if (!interaction.isEmpty())
                panel.interaction = interaction;
            runs.push_back(panel);
        }

    QElapsedTimer wall;
    wall.start();
    std::vector<PanelFigures> figures;
    if (jobs > 1 && runs.size() > 1) {
        figures = runSideBySide(runs, passedOn, jobs, keep, scratch.path());
    } else {
        for (const PanelRun& run : runs) {
            QString kept = keep;
            if (!keep.isEmpty() && runs.size() > 1)
                kept = QDir(keep).filePath(run.name + (run.noise ? "-noise" : "-noise-free"));
            if (!kept.isEmpty() && !QDir().mkpath(kept)) {
                std::fprintf(stderr, "--keep: %s cannot be made\n", qPrintable(kept));
                return 2;
            }
            figures.push_back(bench::runPanel(run, *target, *seed, kept));
        }
    }
    if (!figuresFile.isEmpty() && (figures.size() != 1 || !bench::writeFigures(figuresFile, figures.front()))) {
        std::fprintf(stderr, "the figures could not be written to %s\n", qPrintable(figuresFile));
        return 1;
    }
    bool allRan = true;
    for (const PanelFigures& f : figures)
        allRan = allRan && f.allRan();
    if (figuresFile.isEmpty()) {
        printTable(figures, *target, *seed);
        std::printf("\n%zu panel runs of three variants in %.1f min, %d side by side\n", runs.size(),
                    wall.elapsed() / 60000.0, runs.size() > 1 ? jobs : 1);
    }
    return allRan ? 0 : 1;
}
