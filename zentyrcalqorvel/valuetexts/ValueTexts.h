#pragma once
// The analysis report keeps every value as text, independent of the user's number format:
// XYZ and Lab as "X;Y;Z" with four decimals, RGB as "rrr;ggg;bbb" (at least three digits each),
// delta E as one number with four decimals; the decimal point is always ".".
// The readers never fail: what does not read as a number is 0.
#include "common/colour/Types.h"

#include <QString>

#include <cstdint>

namespace zentyr::qorvel {

QString XYZ2Str(const colour::XYZColor& value);
QString Lab2Str(const colour::LabColor& value);
// Red in bits 16-23, green in 8-15, blue in 0-7; higher bits are not written.
QString RGB2Str(int64_t colour);
QString DeltaE2Str(double value);

colour::XYZColor Str2XYZ(const QString& text);
colour::LabColor Str2Lab(const QString& text);
// (red << 16) | (green << 8) | blue of the three fields cut toward zero, on 64 bits; a field
// outside 0-255 reaches into the neighbouring bits.
int64_t Str2RGB(const QString& text);
// "," is read as ".".
double Str2DeltaE(const QString& text);

// The leading decimal number of the text ("-" or "+", digits, "." and digits, an exponent), read
// up to the first character that cannot continue it; 0 when the text does not begin with one.
double leadingNumber(const QString& text);

}  // namespace zentyr::qorvel
