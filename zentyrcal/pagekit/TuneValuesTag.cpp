/*
 * Stores slider positions and adjustments as a small XML document inside a binary text element,
 * and reads them back. The element is a header starting with the big-endian type, then the text,
 * then a zero byte. Reading cuts out the text, checks it with a stream reader, and only then
 * builds the DOM and looks the values up by name. All failures return before the outputs are
 * written, so the caller's values survive a false result.
 */
#include "zentyrcal/pagekit/TuneValuesTag.h"

#include "common/store/device/UncorrectedPrimaries.h"
#include "common/store/prefs/StoreText.h"

#include <QDomDocument>
#include <QHash>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtEndian>

#include <optional>

namespace zentyr::pages {
namespace {

// Only a plain document goes on to the DOM parser: Qt's DOM would expand the entities a DTD
// declares and follows no depth or size limit of its own.
bool isPlainDocument(const QByteArray& text)
{
    if (text.size() > kMaxTuneValuesText)
        return false;
    QXmlStreamReader reader(text);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference: return false;
        case QXmlStreamReader::StartElement:
            if (++depth > kMaxTuneValuesDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        default: break;
        }
    }
    // A parse error also ends the loop, so cut-off or malformed text is caught here rather than by
    // the loop itself.
    return !reader.hasError();
}

// The number the text begins with; nothing when it overflows, so the neutral value serves.
std::optional<double> numberOf(const QHash<QString, QString>& values, const char* name, const char* neutral)
{
    return store::leadingFiniteNumber(values.value(QString::fromLatin1(name), QString::fromLatin1(neutral)));
}

}  // namespace

QByteArray tuneValuesElement(const SliderPositions& sliders, const Adjustments& adjustments)
{
    QByteArray text;
    QXmlStreamWriter writer(&text);
    writer.writeStartDocument();
    writer.writeStartElement("ZentyrTune");
    for (size_t i = 0; i < kSliderNames.size(); ++i)
        writer.writeTextElement(kSliderNames[i], QString::number(sliders[i]));
    // The shortest form that reads back to the same double: 0.1 is written as 0.1, with no digits
    // lost.
    for (size_t i = 0; i < kAdjustmentNames.size(); ++i)
        writer.writeTextElement(kAdjustmentNames[i],
                                QString::number(adjustments[i], 'g', QLocale::FloatingPointShortest));
    writer.writeEndElement();
    writer.writeEndDocument();
    text = text.trimmed();  // the writer ends the document with a line end

    // The header is zero-filled and the type overwrites just its first four bytes, so the rest
    // stays zero.
    QByteArray element(store::kCMTextTypeSize, '\0');
    qToBigEndian<uint32_t>(kTextType, element.data());
    element.append(text);
    element.append('\0');
    return element;
}

QByteArray tuneValuesText(const QByteArray& element)
{
    if (element.size() < store::kCMTextTypeSize)
        return {};
    QByteArray text = element.mid(store::kCMTextTypeSize);
    // Text without a zero byte is taken whole; anything after the first zero byte is dropped.
    const qsizetype end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    return text;
}

bool readTuneValues(const QByteArray& element, SliderPositions& sliders, Adjustments& adjustments)
{
    if (element.size() < store::kCMTextTypeSize)
        return false;
    const QByteArray text = tuneValuesText(element);
    if (!isPlainDocument(text))
        return false;
    QDomDocument document;
    if (!document.setContent(text))
        return false;
    QHash<QString, QString> values;
    store::ICCSupport::ParseXmlToDict(values, document.documentElement());

    for (size_t i = 0; i < kSliderNames.size(); ++i) {
        // The first slider rests at 100, the others at 50.
        const char* neutral = i == 0 ? "100" : "50";
        const QString key = QString::fromLatin1(kSliderNames[i]);
        // The text is tried as a floating-point number first; if it overflows, the neutral text is
        // read as the integer instead. A missing key already gives the neutral through the
        // lookup's default.
        const bool finite = numberOf(values, kSliderNames[i], neutral).has_value();
        sliders[i] = store::leadingInteger(finite ? values.value(key, neutral) : QString::fromLatin1(neutral));
    }
    for (size_t i = 0; i < kAdjustmentNames.size(); ++i) {
        // These literals and kNeutralAdjustments have to agree: a missing key takes its value from
        // the literal, an overflowing number from the array.
        const char* neutral = i == 1 ? "0" : "1";
        adjustments[i] = numberOf(values, kAdjustmentNames[i], neutral).value_or(kNeutralAdjustments[i]);
    }
    return true;
}

}  // namespace zentyr::pages
