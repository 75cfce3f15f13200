/*
 * Turns a mask into a regular expression and wraps it in a validator that parent owns.
 */
#include "common/ui/builder/FieldMask.h"

#include <QRegularExpressionValidator>

namespace zentyr::ui::builder {

QValidator* maskValidator(const char* mask, QObject* parent)
{
    const QString m = QString::fromLatin1(mask);
    const qsizetype point = m.indexOf(QLatin1Char('.'));
    // "9999.99" gives \d{0,4}(\.\d{0,2})? and "999" gives \d{0,3}; empty text fits both.
    const qsizetype whole = point < 0 ? m.size() : point;
    QString pattern = QStringLiteral("\\d{0,%1}").arg(whole);
    if (point >= 0)
        pattern += QStringLiteral("(\\.\\d{0,%1})?").arg(m.size() - point - 1);
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

}  // namespace zentyr::ui::builder
