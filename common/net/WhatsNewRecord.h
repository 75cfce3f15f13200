#pragma once
// What both programs keep of the what's-new record: its four texts as the update host sent
// them, the source that fetches one, and how its texts read as numbers and dates.
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace zentyr::net {

struct WhatsNewRecord {
    QString version, expiration, url, reason;
};

// The five keys of the shared state, in the utility's preferences file, which both programs'
// checks read and write.
namespace whatsnew_keys {
inline const QString kVersionCurrent = QStringLiteral("WhatsNewVersionCurrent");
inline const QString kExpiration = QStringLiteral("WhatsNewExpiration");
inline const QString kUrl = QStringLiteral("WhatsNewURL");
inline const QString kReason = QStringLiteral("WhatsNewReason");
inline const QString kVersionLastSeen = QStringLiteral("WhatsNewVersionLastSeen");
}  // namespace whatsnew_keys

// Where the record comes from: one what's-new question to the update host (WhatsNewCheck).
class WhatsNewSource {
public:
    virtual ~WhatsNewSource() = default;
    // None when the request could not be sent, no record for the language arrived in time or
    // the document could not be read.
    virtual std::optional<WhatsNewRecord> fetch() = 0;
};

// The what's-new window's text is all that is kept of the record's reason: a note of a few
// lines, so its first kReasonShownChars characters (then "…"), whatever the host sent.
inline constexpr qsizetype kReasonShownChars = 2000;
QString shownReason(const QString& reason);

// "month.day.year" (a year below 100 counts from 2000) at now's time of day, as seconds since
// 1904 in local time. None for a text of fewer than three parts or no such date: expired.
std::optional<int64_t> whatsNewExpiry(const QString& expiration, const QDateTime& now);
// The decimal number a text begins with ("5.10" is 5.1); 0 when it begins with none.
double decimalValue(const QString& text);
// Local date and time as seconds since 1904.
int64_t macSecondsOf(const QDateTime& localTime);

}  // namespace zentyr::net
