/*
 * Turns stored text into numbers and supplies names for files and folders. Number reading has two
 * steps: a scan finds how much of the text's start is a number, then Qt converts just that part.
 * The integer reader tries an exact conversion first and falls back on the floating-point one.
 */
#include "common/store/prefs/StoreText.h"

#include "common/base/SafeConvert.h"
#include "common/base/Utils.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <cmath>
#include <limits>

namespace zentyr::store {
namespace {

struct NumberSpan {
    qsizetype length = 0;
    bool whole = true;  // no fraction and no exponent
};

qsizetype digitsFrom(const QString& text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
        ++end;
    return end - at;
}

NumberSpan numberSpan(const QString& text)
{
    qsizetype at = 0;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        ++at;
    const qsizetype intDigits = digitsFrom(text, at);
    at += intDigits;
    NumberSpan span;
    qsizetype fracDigits = 0;
    // A full stop counts only with a digit on at least one side: "5." and ".5" are numbers, "."
    // alone is not.
    if (at < text.size() && text[at] == u'.') {
        fracDigits = digitsFrom(text, at + 1);
        if (intDigits + fracDigits > 0) {
            at += 1 + fracDigits;
            span.whole = false;
        }
    }
    if (intDigits + fracDigits == 0)
        return {};
    if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
        qsizetype exp = at + 1;
        if (exp < text.size() && (text[exp] == u'-' || text[exp] == u'+'))
            ++exp;
        // Without digits after it the "e" is left out of the span, so "2em" has length 1 and still
        // counts as whole.
        const qsizetype expDigits = digitsFrom(text, exp);
        if (expDigits > 0) {
            at = exp + expDigits;
            span.whole = false;
        }
    }
    span.length = at;
    return span;
}

}  // namespace

double leadingNumber(const QString& text) { return leadingFiniteNumber(text).value_or(0.0); }

std::optional<double> leadingFiniteNumber(const QString& text)
{
    const NumberSpan span = numberSpan(text);
    if (span.length == 0)
        return 0.0;
    bool ok = false;
    const double value = QStringView(text).left(span.length).toDouble(&ok);
    if (ok)
        return value;
    // Qt gives an infinity for an overflow and 0 for an underflow, both with ok false.
    if (std::isinf(value))
        return std::nullopt;
    return 0.0;
}

int64_t leadingInteger(const QString& text)
{
    const NumberSpan span = numberSpan(text);
    if (span.length == 0)
        return 0;
    // The length includes a sign. "9223372036854775807" has 19 characters and converts exactly;
    // "9999999999999999999" has 19 too but overflows, so ok is false and the clamped double below
    // gives the largest 64-bit value.
    if (span.whole && span.length <= 19) {
        bool ok = false;
        const qlonglong value = QStringView(text).left(span.length).toLongLong(&ok);
        if (ok)
            return value;
    }
    return base::truncateClamped<int64_t>(leadingNumber(text));
}

QString validateFileName(QString text)
{
    base::Utils::ValidateFileName(text);
    return text;
}

QString computerName()
{
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("-computerName-") : name;
}

QString applicationName() { return QCoreApplication::applicationName(); }

}  // namespace zentyr::store
