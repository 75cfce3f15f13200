#pragma once
// One panel of the calibration program's benchmark in one mode: the three luminance variants
// run end to end by the harness under Xorg with the dummy driver, each scored through the panel
// model and the colorimeter, printed in full; what the summary table takes of them kept apart
// (and written as JSON by a report run as one job of several).
#include "tests/support/GrayRampScore.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace zentyr::bench {

struct PanelRun {
    QString name;         ///< the set's name, or the file's
    QString profilePath;  ///< absolute
    QString interaction;  ///< ZENTYR_SIM_INTERACTION for the run; empty: as this process's environment has it
    bool noise = true;    ///< the colorimeter's shot noise
};

// The target options as the user gave them, handed on to the harness; a built-in curve is
// written as a text curve of 256 levels for it and scored against its own formula.
struct TargetOptions {
    QStringList harnessArguments;
    QString description = QStringLiteral("gamma 2.2");
    double luminance = 120.0;
    std::vector<double> curve;  // a built-in curve; empty for a gamma or a curve file
    bool isDefault = true;
};

struct VariantFigures {
    QString variant;
    bool ran = false;
    double meanDeltaE = 0, maxDeltaE = 0;
    std::array<double, 4> lowStepRatios{};  ///< measured over target luminance at 5, 10, 15 and 20 %
};

struct PanelFigures {
    QString panel;
    bool noise = true;
    std::vector<VariantFigures> variants;
    double wallSeconds = 0;
    bool allRan() const;
};

/// Runs the three variants on the panel and prints each one's figures as the report always has.
/// keep: a folder to copy each variant's installed profile to (empty: none).
PanelFigures runPanel(const PanelRun& run, const TargetOptions& target, int seed, const QString& keep);

bool writeFigures(const QString& path, const PanelFigures& figures);
std::optional<PanelFigures> readFigures(const QString& path);

}  // namespace zentyr::bench
