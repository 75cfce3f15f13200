/*
 * Turns the texts of a what's-new record into a number, a shortened reason and an expiry time; the
 * expiry reads its parts with decimalValue and converts with macSecondsOf.
 */
#include "common/net/WhatsNewRecord.h"

#include "common/base/MacTime.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace zentyr::net {

double decimalValue(const QString& text)
{
    static const QRegularExpression kDecimal(QStringLiteral("^\\s*[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)"));
    const QRegularExpressionMatch match = kDecimal.match(text);
    // The C locale keeps the point as decimal sign whatever the user's settings.
    return match.hasMatch() ? QLocale::c().toDouble(match.captured(0).trimmed()) : 0.0;
}

QString shownReason(const QString& reason)
{
    if (reason.size() <= kReasonShownChars)
        return reason;
    qsizetype cut = kReasonShownChars;
    // If the 2000th unit opens a surrogate pair, 1999 units are kept before the ellipsis.
    if (reason.at(cut - 1).isHighSurrogate())
        --cut;  // never half a character
    return reason.left(cut) + QChar(0x2026);
}

int64_t macSecondsOf(const QDateTime& localTime)
{
    const int64_t unixSeconds = localTime.toSecsSinceEpoch();
    return base::unixToMacSeconds(unixSeconds, base::localUtcOffset(unixSeconds));
}

std::optional<int64_t> whatsNewExpiry(const QString& expiration, const QDateTime& now)
{
    const QStringList parts = expiration.split(QLatin1Char('.'));
    if (parts.size() < 3)
        return std::nullopt;
    // "12.31.24" gives 31 December 2024. An empty or wordy month or day reads as 0, which is no
    // valid date; parts after the third are ignored.
    const int month = static_cast<int>(decimalValue(parts[0]));
    const int day = static_cast<int>(decimalValue(parts[1]));
    int year = static_cast<int>(decimalValue(parts[2]));
    if (year < 100)
        year += 2000;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return macSecondsOf(QDateTime(date, now.time()));
}

}  // namespace zentyr::net
