/*
 * Splits each catalogue list into entries and joins the two that the codes pick with a slash, or
 * returns an empty string when either code is out of range.
 */
#include "zentyrcal/pages/DisplayTechnologyLine.h"

namespace zentyr::pages {

QStringList listEntries(const QString& list)
{
    QString lines = list;
    // CR LF must go first: replacing CR first would turn each pair into two line ends and add an
    // empty entry.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines.split(QLatin1Char('\n'));
}

QString displayTechnologyLine(const QString& gamutList, const QString& backlightList, int64_t gamut, int64_t backlight)
{
    if (gamut <= 0 || backlight <= 0)
        return {};
    const QStringList gamuts = listEntries(gamutList), backlights = listEntries(backlightList);
    // Code 1 reads index 2, so a list needs at least three entries for it.
    if (gamut + 1 >= gamuts.size() || backlight + 1 >= backlights.size())
        return {};
    return gamuts.at(gamut + 1) + QLatin1Char('/') + backlights.at(backlight + 1);
}

}  // namespace zentyr::pages
