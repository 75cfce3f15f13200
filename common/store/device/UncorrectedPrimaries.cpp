#include "common/store/device/UncorrectedPrimaries.h"

#include "common/store/device/ICCSupport.h"
#include "common/store/prefs/StoreText.h"
#include "common/xml/XmlScreen.h"

#include <QDomDocument>
#include <QXmlStreamWriter>
#include <QtEndian>

#include <cmath>
#include <utility>
#include <vector>

namespace zentyr::store::ICCSupport {
namespace {

constexpr OSType kQV02 = tagSignature("QV02");

QString numberText(double value)
{
    // "#0.0000": at least one integer digit, four decimals, no grouping, a full stop.
    return QString::number(value, 'f', 4);
}

}  // namespace

QString XYZ2Str(const colour::XYZColor& colour)
{
    return QString("%1;%2;%3").arg(numberText(colour.X), numberText(colour.Y), numberText(colour.Z));
}

colour::XYZColor Str2XYZ(const QString& text, bool* ok)
{
    const QStringList fields = text.split(';');
    const auto field = [&](int i) { return i < fields.size() ? leadingNumber(fields[i]) : 0.0; };
    const colour::XYZColor colour{field(0), field(1), field(2)};
    if (ok)
        *ok = std::isfinite(colour.X) && std::isfinite(colour.Y) && std::isfinite(colour.Z);
    return colour;
}

void ParseXmlToDict(QHash<QString, QString>& dictionary, const QDomNode& node)
{
    // Depth first, a node's children before the node itself, without recursion so that a
    // deeply nested document cannot exhaust the stack.
    std::vector<std::pair<QDomNode, QDomNode>> stack;  // (parent, its next child to visit)
    stack.emplace_back(node, node.firstChild());
    while (!stack.empty()) {
        auto& [parent, child] = stack.back();
        if (child.isNull()) {
            stack.pop_back();
            if (stack.empty())
                break;
            // The child whose children are now done: its own turn.
            QDomNode done = stack.back().second;
            stack.back().second = done.nextSibling();
            if (done.isText() && done.parentNode().isElement())
                dictionary.insert(done.parentNode().toElement().tagName(), done.toText().data());
            continue;
        }
        if (child.hasChildNodes()) {
            stack.emplace_back(child, child.firstChild());
            continue;
        }
        if (child.isText() && parent.isElement())
            dictionary.insert(parent.toElement().tagName(), child.toText().data());
        child = child.nextSibling();
    }
}

QByteArray QV02_Write1(const UncorrectedSource& display)
{
    QByteArray text;
    QXmlStreamWriter writer(&text);
    writer.writeStartDocument();
    writer.writeStartElement("Uncorrected");
    const std::pair<const char*, colour::XYZColor> colours[] = {{"R", display.GetUncorrectedRed()},
                                                                {"G", display.GetUncorrectedGreen()},
                                                                {"B", display.GetUncorrectedBlue()},
                                                                {"W", display.GetUncorrectedWhite()}};
    for (const auto& [name, colour] : colours)
        writer.writeTextElement(name, XYZ2Str(colour));
    writer.writeEndElement();
    writer.writeEndDocument();
    text = text.trimmed();  // the writer ends the document with a line end

    QByteArray block(kCMTextTypeSize, '\0');
    qToBigEndian<uint32_t>(CMTextType{}.typeSignature, block.data());
    block.append(text);
    block.append('\0');
    return block;
}

int64_t QV02_ReadTag(const QByteArray& tag, colour::XYZColor& red, colour::XYZColor& green, colour::XYZColor& blue,
                     colour::XYZColor& white)
{
    QByteArray text = tag.mid(kCMTextTypeSize);
    // Written with or without its closing NUL.
    while (text.endsWith('\0'))
        text.chop(1);
    // A profile is outside input: its text reaches the document parser only without declarations.
    // The walk below needs no recursion, so the nesting is not capped.
    QDomDocument document;
    if (!xml::screenXml(text, 0).passed() || !document.setContent(text))
        return kQV02NotXml;
    QHash<QString, QString> values;
    ParseXmlToDict(values, document.documentElement());
    for (const char* name : {"R", "G", "B", "W"}) {
        if (!values.contains(name))
            return kQV02MissingColour;
    }
    const std::pair<const char*, colour::XYZColor*> outputs[] = {
        {"R", &red}, {"G", &green}, {"B", &blue}, {"W", &white}};
    for (const auto& [name, output] : outputs) {
        bool ok = false;
        const colour::XYZColor value = Str2XYZ(values.value(name), &ok);
        if (!ok)
            return kQV02BadNumber;
        *output = value;
    }
    return 0;
}

int64_t QV02_Read(const QString& profileFile, colour::XYZColor& red, colour::XYZColor& green, colour::XYZColor& blue,
                  colour::XYZColor& white)
{
    ICCProfile profile;
    int64_t status = ICC_OpenProfile(profileFile, profile);
    if (status != 0)
        return status;
    const QByteArray tag = readWholeTag(profile, kQV02, status);
    if (status != 0)
        return status;
    return QV02_ReadTag(tag, red, green, blue, white);
}

}  // namespace zentyr::store::ICCSupport
