#pragma once
// Small text rules shared by the preferences and the display records.
#include <QString>

#include <cstdint>
#include <optional>

namespace zentyr::store {

// The number a value begins with (sign, digits, fraction with a full stop, exponent);
// 0 when it begins with anything else. Leading blanks are not skipped.
double leadingNumber(const QString& text);
// The same, but nothing when that number overflows the double range ("1e999"), which
// leadingNumber gives as 0.
std::optional<double> leadingFiniteNumber(const QString& text);
// The same number truncated toward zero, exact for whole numbers of up to 18 digits and
// held at the ends of the 64-bit range beyond them.
int64_t leadingInteger(const QString& text);

// Removes \ / : * ? " < > | and every unprintable character, so that the text can be part of a
// file name (base::Utils::ValidateFileName).
QString validateFileName(QString text);

// The computer's host name as the system gives it (never from running a command);
// "-computerName-" when the system gives none.
QString computerName();

// The running application's name with its blanks kept ("ZentyrCal"); the name of its
// folder under the company folder.
QString applicationName();

}  // namespace zentyr::store
