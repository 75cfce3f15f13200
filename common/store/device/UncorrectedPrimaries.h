#pragma once
// The display's own primaries and white as measured before correction, kept in a display
// profile as the private text-type tag QV02: "text", four zero bytes, then XML:
//   <?xml version="1.0" encoding="UTF-8"?><Uncorrected><R>X;Y;Z</R><G>…</G><B>…</B><W>…</W></Uncorrected>
// with each number as "#0.0000" and a full stop whatever the locale.
#include "common/colour/Types.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>

class QDomNode;

namespace zentyr::store {

// The display object's uncorrected measurements (the calibration library's gamma object).
class UncorrectedSource {
public:
    virtual ~UncorrectedSource() = default;
    virtual colour::XYZColor GetUncorrectedRed() const = 0;
    virtual colour::XYZColor GetUncorrectedGreen() const = 0;
    virtual colour::XYZColor GetUncorrectedBlue() const = 0;
    virtual colour::XYZColor GetUncorrectedWhite() const = 0;
};

namespace ICCSupport {

// Results of QV02_Read beyond 0 and the profile statuses.
inline constexpr int64_t kQV02NotXml = 1;
inline constexpr int64_t kQV02MissingColour = 2;
inline constexpr int64_t kQV02BadNumber = 3;

// The whole tag data with one NUL after the text (8 + text length + 1 bytes).
QByteArray QV02_Write1(const UncorrectedSource& display);
// Outputs are set only when all four colours are found.
int64_t QV02_Read(const QString& profileFile, colour::XYZColor& red, colour::XYZColor& green, colour::XYZColor& blue,
                  colour::XYZColor& white);
// The same on a tag's bytes, with or without the text's closing NUL.
int64_t QV02_ReadTag(const QByteArray& tag, colour::XYZColor& red, colour::XYZColor& green, colour::XYZColor& blue,
                     colour::XYZColor& white);

QString XYZ2Str(const colour::XYZColor& colour);
// Missing fields and fields without a leading number read as 0; ok false for a value that is
// not finite.
colour::XYZColor Str2XYZ(const QString& text, bool* ok = nullptr);
// Every text node's text under the name of its parent element, at any depth, later ones
// replacing earlier ones.
void ParseXmlToDict(QHash<QString, QString>& dictionary, const QDomNode& node);

}  // namespace ICCSupport
}  // namespace zentyr::store
