/*
 * Parses the report's value texts by splitting them at ';' and reading fields by position. A
 * missing field counts as 0 and surplus fields are ignored.
 */
#pragma once
// Until the analysis shell's value texts land: the four readers by their rule.
#include "common/base/SafeConvert.h"
#include "common/colour/Types.h"
#include "common/store/prefs/StoreText.h"

#include <QString>
#include <QStringList>

namespace zentyr::qorvel {

inline double standInField(const QStringList& fields, int index)
{
    return index < fields.size() ? store::leadingNumber(fields[index]) : 0.0;
}
inline colour::XYZColor Str2XYZ(const QString& text)
{
    const QStringList f = text.split(QLatin1Char(';'));
    return {standInField(f, 0), standInField(f, 1), standInField(f, 2)};
}
inline colour::LabColor Str2Lab(const QString& text)
{
    const QStringList f = text.split(QLatin1Char(';'));
    return {standInField(f, 0), standInField(f, 1), standInField(f, 2)};
}
inline int64_t Str2RGB(const QString& text)
{
    const QStringList f = text.split(QLatin1Char(';'));
    const auto channel = [&](int i) { return base::truncateClamped<int32_t>(standInField(f, i)); };
    // "255;128;0" gives 255 * 65536 + 128 * 256 + 0 = 16744448.
    return (int64_t(channel(0)) << 16) | (int64_t(channel(1)) << 8) | int64_t(channel(2));
}
inline double Str2DeltaE(QString text)
{
    // The text is taken by value, so the replacement changes only this copy: "1,25" is read as
    // "1.25".
    return store::leadingNumber(text.replace(QLatin1Char(','), QLatin1Char('.')));
}

}  // namespace zentyr::qorvel
