#pragma once
// The recalibration page's read-only target summary: gamma (or curve), white point and white
// luminance of a display's target, one line each, joined by "\n".
#include "common/plugins/GammaTarget.h"

#include <QString>

#include <functional>

namespace zentyr::pages {

struct SummaryTexts {
    QString native;          // gamma 0 and luminance left to the display ("Do Not Adjust")
    QString uncorrected;     // the native white (code -1)
    QString toBeDetermined;  // a measured luminance not yet set
};

// "2.2" (the second decimal only when it is not 0), "Do Not Adjust" or the curve's name
// without ".crv" / ".tgt".
QString summaryGamma(const plugins::IGammaTarget& target, const SummaryTexts& texts);
// "6500K", "D65", "x 0.313 y 0.329" or "Do Not Adjust".
QString summaryWhitePoint(const plugins::IGammaTarget& target, const SummaryTexts& texts);
// "120", "to be determined" or "Do Not Adjust".
QString summaryLuminance(const plugins::IGammaTarget& target, const SummaryTexts& texts);
QString settingsSummary(const plugins::IGammaTarget& target, const SummaryTexts& texts);

}  // namespace zentyr::pages
