/*
 * Formats report numbers into blank-padded text, maps chromaticities to picture positions and
 * finds the page for a tab caption. The number functions first apply a mask through formatted and
 * then swap characters for blanks to keep columns aligned.
 */
#include "zentyrcalqorvel/report/reading/ReportFormatting.h"

#include "common/base/NumberFormat.h"
#include "common/texts/Qorvel_Strings1.h"
#include "zentyrcalqorvel/report/controls/VuzedodeAquaTabPanelDeux.h"

namespace zentyr::qorvel {
namespace {

QString formatted(double value, const QString& mask)
{
    return QString::fromStdString(base::formatNumber(value, mask.toStdString()));
}

void replaceFirst(QString& text, QLatin1String what, QLatin1String with)
{
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.replace(at, what.size(), with);
}

}  // namespace

// The order matters: "+0" goes before "+", or the padding zero would survive. "+05.25" becomes "
// 5.25", "+12.50" becomes " 12.50" and "-03.10" becomes " -3.10".
QString getFString(double value)
{
    QString text = formatted(value, QStringLiteral("+00.00"));
    replaceFirst(text, QLatin1String("+0"), QLatin1String("  "));
    replaceFirst(text, QLatin1String("+"), QLatin1String(" "));
    replaceFirst(text, QLatin1String("-0"), QLatin1String(" -"));
    return text;
}

QString getLabString(const colour::LabColor& colour)
{
    return getFString(colour.L) + QLatin1Char(' ') + getFString(colour.a) + QLatin1Char(' ') + getFString(colour.b);
}

// Only zeros at the very start are blanked: "007.5" becomes "  7.5", "0.50" becomes " .50" and
// "000" turns entirely blank. A sign in front stops the loop at once.
QString MyFormat(double value, const QString& mask)
{
    QString text = formatted(value, mask);
    qsizetype zeros = 0;
    while (zeros < text.size() && text[zeros] == u'0')
        ++zeros;
    text.replace(0, zeros, QString(zeros, QLatin1Char(' ')));
    return text;
}

colour::xyColor ScaleXY(const colour::xyColor& chromaticity)
{
    // 327 / 0.8, 367 / 0.9 and 1 - 0.9 as doubles give them, in this order of evaluation.
    constexpr double kScaleX = 408.75;
    constexpr double kScaleY = 407.77777777777777;
    constexpr double kTop = 0.09999999999999998;
    // For example, x 0.4 and y 0.45 give 163.5 + 39 = 202.5 and about 183.5 + 16 = 199.5.
    return {kScaleX * chromaticity.x + 39.0, kScaleY * (1.0 - chromaticity.y) - kScaleY * kTop + 16.0};
}

int64_t GetPanelID(const QString& caption)
{
    namespace Qorvel_Strings1 = texts::Qorvel_Strings1;
    // The position in this list is the page number returned, so the order has to match
    // ReportSection.
    const QString titles[] = {
        Qorvel_Strings1::kGamut(),
        Qorvel_Strings1::kToneResponse(),
        Qorvel_Strings1::kWhiteLuminanceAndContrast(),
        Qorvel_Strings1::kOSDSettings(),
        Qorvel_Strings1::kScreenUniformity(),
        Qorvel_Strings1::kCalibrationAccuracy(),
        Qorvel_Strings1::kMonitorRating(),
    };
    for (int64_t page = 0; page < static_cast<int64_t>(std::size(titles)); ++page) {
        if (caption.compare(titles[page], Qt::CaseInsensitive) == 0)
            return page;
    }
    // An unknown caption gives the same result as the gamut title, so 0 does not prove a match.
    return 0;
}

// Goes by the selected tab's caption, not by its number.
int64_t GetPanelID(const report::VuzedodeAquaTabPanelDeux& tabs) { return GetPanelID(tabs.TabName(tabs.TabValue())); }

void LogWrite(const QString& text) { Q_UNUSED(text); }

}  // namespace zentyr::qorvel
