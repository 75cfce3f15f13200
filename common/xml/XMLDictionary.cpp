/*
 * Converts dictionary trees to XML documents and back, as a property list or in the xmldict form.
 * Writing runs from ExportXML to ParseStorage, which walks a container and hands its values to
 * appendValue; that calls ParseStorage again for nested containers. Reading runs from LoadXML to
 * ParseXML, which pairs a key element with the value element after it and stores what readValue
 * returns; nested containers lead back to ParseXML. The version is checked before anything is
 * stored, while a date, data block or file reference that does not decode becomes an empty Value
 * and the load goes on.
 */
#include "common/xml/XMLDictionary.h"

#include "common/base/RegularFile.h"
#include "common/base/SafeConvert.h"
#include "common/base/Utils.h"
#include "common/base/WholeFile.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>

#include <cmath>
#include <limits>

namespace zentyr::xml::XMLDictionary {
namespace {

const QString kPlistDoctype = QStringLiteral(
    R"(<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">)");
const QString kXmlDictDoctype = QStringLiteral(
    R"(<!DOCTYPE xmldict PUBLIC "-//Orvanta//DTD XMLDICT 1.1//EN" "http://www.orvanta.com/DTDs/XMLDict-1.1.dtd">)");

// Base64 is written 45 bytes (60 characters) to a line.
constexpr int kBase64LineBytes = 45;

// Treat the returned reference as good only until parent gets another child, since an insertion
// may move the stored elements.
XmlNode& appendElement(XmlNode& parent, const QString& name, const QString& text = {})
{
    XmlNode element = XmlNode::element(name);
    if (!text.isEmpty())
        element.children.push_back(XmlNode::textNode(text));
    parent.children.push_back(std::move(element));
    return parent.children.back();
}

QString tabs(int level) { return QStringLiteral("\n") + QString(level, QLatin1Char('\t')); }

void appendBase64Lines(XmlNode& element, const QByteArray& bytes, int depth)
{
    // 45 is a multiple of 3, so padding can occur on the last line alone and the joined lines
    // decode as one block. 100 bytes give lines of 45, 45 and 10 bytes; empty input gives no line.
    for (qsizetype at = 0; at < bytes.size(); at += kBase64LineBytes) {
        const QByteArray line = bytes.mid(at, kBase64LineBytes).toBase64();
        element.children.push_back(XmlNode::textNode(tabs(depth) + QString::fromLatin1(line)));
    }
}

QString dateText(const QDateTime& date)
{
    // The empty text of an invalid date fails to parse in readValue, so it comes back as an empty
    // Value.
    if (!date.isValid())
        return {};
    const QDateTime utc = date.toUTC();
    return utc.toString(utc.time().msec() ? Qt::ISODateWithMs : Qt::ISODate);
}

// The element of one value; containers are filled by ParseStorage one level deeper.
void appendValue(XmlNode& node, const Value& value, QSet<const void*>& visited, int depth, bool plist)
{
    // A property list has no null element, so an empty value is written there as false and reads
    // back as a bool.
    const QString falseOrNull = plist ? QStringLiteral("false") : QStringLiteral("null");
    bool closing = false;
    if (std::holds_alternative<int64_t>(value)) {
        appendElement(node, QStringLiteral("integer"), QString::number(std::get<int64_t>(value)));
    } else if (std::holds_alternative<double>(value)) {
        appendElement(node, QStringLiteral("real"), formatReal(std::get<double>(value)));
    } else if (std::holds_alternative<QDateTime>(value)) {
        appendElement(node, QStringLiteral("date"), dateText(std::get<QDateTime>(value)));
    } else if (std::holds_alternative<QString>(value)) {
        appendElement(node, QStringLiteral("string"), std::get<QString>(value));
    } else if (std::holds_alternative<bool>(value)) {
        appendElement(node, std::get<bool>(value) ? QStringLiteral("true") : QStringLiteral("false"));
    } else if (std::holds_alternative<DictionaryPtr>(value) || std::holds_alternative<ListPtr>(value)) {
        const bool isDictionary = std::holds_alternative<DictionaryPtr>(value);
        XmlNode& child = appendElement(node, isDictionary ? QStringLiteral("dict") : QStringLiteral("array"));
        // child stays valid during this call because ParseStorage adds to child's own children,
        // not to node's. The indentation that shifts node's children waits until the end of this
        // function.
        ParseStorage(value, child, visited, depth + 1, plist);
        closing = true;
    } else if (std::holds_alternative<QByteArray>(value)) {
        appendBase64Lines(appendElement(node, QStringLiteral("data")), std::get<QByteArray>(value), depth);
        closing = true;
    } else if (std::holds_alternative<FileReference>(value) && !plist) {
        appendBase64Lines(appendElement(node, QStringLiteral("file")), std::get<FileReference>(value).path.toUtf8(),
                          depth);
        closing = true;
    } else if (std::holds_alternative<Colour>(value) && !plist) {
        // Leading zeros are not written: packed 0x0000FF00 becomes "#FF00", which readColour turns
        // into the same number.
        const QString hex = QString::number(std::get<Colour>(value).packed, 16).toUpper();
        appendElement(node, QStringLiteral("color"), QLatin1Char('#') + hex);
    } else {
        appendElement(node, falseOrNull);  // empty, unrepresentable, or not carried by a property list
    }
    // The index is that of the element just appended, so this must run after the branches above.
    // With closing set, the end tag gets a line of its own.
    IndentNode(node, node.children.size() - 1, depth, closing);
}

int64_t readInteger(const QString& text)
{
    bool ok = false;
    // The exact parse comes first because a double holds whole numbers exactly only up to 2^53;
    // 9007199254740993 would lose its last digit. Text such as "3.7" fails here and goes to the
    // general number reader.
    const qlonglong exact = QLocale::c().toLongLong(text.trimmed(), &ok);
    if (ok)
        return exact;
    return base::truncateClamped<int64_t>(base::Utils::readCNumber(text));
}

// Base64 with the line ends and tabs between lines skipped; nothing when it does not decode.
std::optional<QByteArray> readBase64(const QString& text)
{
    QByteArray compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        // A non-ASCII character is replaced by '!', which is outside the Base64 alphabet, so
        // decoding aborts instead of accepting a character cut down to one byte.
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r') && c != QLatin1Char('\t') && c != QLatin1Char(' '))
            compact.append(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '!');
    }
    auto decoded = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// A file reference resolves to an absolute path; anything else is unresolvable.
Value readFileReference(const QString& text)
{
    const auto bytes = readBase64(text);
    // A NUL byte is refused because C file calls would end the path there.
    if (!bytes || bytes->isEmpty() || bytes->contains('\0'))
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString path = decoder(*bytes);
    // hasError tells something only after the conversion into path has run, so the order of these
    // lines matters.
    if (decoder.hasError() || !path.startsWith(QLatin1Char('/')))
        return {};
    return FileReference{path};
}

Value readColour(const QString& text)
{
    bool ok = false;
    // The first character is taken as the '#' and dropped. Text that is not a hexadecimal number
    // of 32 bits at most gives colour 0.
    const uint value = text.mid(1).trimmed().toUInt(&ok, 16);
    return Colour{ok ? static_cast<uint32_t>(value) : 0u};
}

// Loads into the dictionary already stored under the key, if there is one, so nested dictionaries
// merge: with x stored under "a", loading an "a" that holds y leaves both x and y. Inside a list,
// or when the key holds another kind of value, a new dictionary is made. Arrays are not merged;
// readValue builds a new list for them.
Value readDictionary(const XmlNode& element, const QString& key, const Value& container)
{
    DictionaryPtr target;
    if (const auto* dictionary = std::get_if<DictionaryPtr>(&container)) {
        if (const Value* existing = (*dictionary)->find(key);
            existing && std::holds_alternative<DictionaryPtr>(*existing))
            target = std::get<DictionaryPtr>(*existing);
    }
    if (!target)
        target = Dictionary::make();
    ParseXML(element, target);
    return target;
}

// The value of one element; nothing for a name the documents do not use.
std::optional<Value> readValue(const XmlNode& element, const QString& key, const Value& container)
{
    const QString& name = element.name;
    if (name == QLatin1String("null"))
        return Value{};
    if (name == QLatin1String("integer"))
        return Value{readInteger(NodeContents(element))};
    if (name == QLatin1String("real"))
        return Value{base::Utils::readCNumber(NodeContents(element))};
    if (name == QLatin1String("date")) {
        const QDateTime date = QDateTime::fromString(NodeContents(element).trimmed(), Qt::ISODateWithMs);
        return date.isValid() ? Value{date} : Value{};
    }
    if (name == QLatin1String("string"))
        return Value{NodeContents(element)};
    if (name == QLatin1String("dict"))
        return readDictionary(element, key, container);
    if (name == QLatin1String("array")) {
        ListPtr list = List::make();
        ParseXML(element, list);
        return Value{list};
    }
    if (name == QLatin1String("data")) {
        const auto bytes = readBase64(NodeContents(element));
        return bytes ? Value{*bytes} : Value{};
    }
    if (name == QLatin1String("file"))
        return readFileReference(NodeContents(element));
    if (name == QLatin1String("true") || name == QLatin1String("false"))
        return Value{name == QLatin1String("true")};
    if (name == QLatin1String("color"))
        return readColour(NodeContents(element));
    // Not the same as an empty Value: for nullopt ParseXML stores nothing, while an empty Value is
    // stored as an entry.
    return std::nullopt;
}

double versionOf(const XmlNode& root) { return base::Utils::readCNumber(root.attribute(QStringLiteral("version"))); }

}  // namespace

QString formatReal(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);  // "nan", "inf", "-inf": read back by the C locale
    QString text = QString::number(value, 'f', 15);
    qsizetype end = text.size();
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Stops two places after the point's index, so one fraction digit remains: "1.500000000000000"
    // becomes "1.5" and "2.000000000000000" becomes "2.0".
    while (end > point + 2 && text.at(end - 1) == QLatin1Char('0'))
        --end;
    text.truncate(end);
    // The text is zero when everything but the sign and the point is a '0': "-0.0" has 2 zeros in
    // 4 characters and loses its sign, "-0.5" has 1 and keeps it.
    if (text.startsWith(QLatin1Char('-')) && text.count(QLatin1Char('0')) == text.size() - 2)
        text.remove(0, 1);  // no "-0.0" for a negative value that rounds to zero
    return text;
}

void IndentNode(XmlNode& parent, size_t childIndex, int level, bool closing)
{
    XmlNode& node = parent.children.at(childIndex);
    // The closing text must go in before the insertion below, which moves the child to childIndex
    // + 1 and can leave node dangling.
    if (closing)
        node.children.push_back(XmlNode::textNode(tabs(level)));
    parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(childIndex),
                           XmlNode::textNode(tabs(level)));
}

QString NodeContents(const XmlNode& node)
{
    QString contents;
    // Child elements are turned back into markup text rather than dropped, so a string element
    // with nested tags keeps them as characters.
    for (const XmlNode& child : node.children)
        contents += child.kind == XmlNode::Kind::Text ? child.text : serialiseXmlNode(child);
    return contents;
}

int StorageCount(const Value& container)
{
    if (const auto* dictionary = std::get_if<DictionaryPtr>(&container); dictionary && *dictionary)
        return (*dictionary)->count();
    if (const auto* list = std::get_if<ListPtr>(&container); list && *list)
        return (*list)->count();
    return 0;
}

// A list has no keys and gives an empty Value, which is how ParseStorage knows to write its values
// without key elements.
Value StorageKey(const Value& container, int index)
{
    if (const auto* dictionary = std::get_if<DictionaryPtr>(&container); dictionary && *dictionary) {
        if (index >= 0 && index < (*dictionary)->count())
            return (*dictionary)->keyAt(index);
    }
    return {};
}

Value StorageValue(const Value& container, int index)
{
    // StorageCount is 0 for a null pointer or a value that is no container, so this test also
    // guards the dereferences and the std::get below.
    if (index < 0 || index >= StorageCount(container))
        return {};
    if (const auto* dictionary = std::get_if<DictionaryPtr>(&container))
        return (*dictionary)->valueAt(index);
    return std::get<ListPtr>(container)->at(index);
}

// An absent key and a stored empty value give the same result; use find on the dictionary to tell
// them apart.
Value StorageByKey(const Value& container, const QString& key)
{
    if (const auto* dictionary = std::get_if<DictionaryPtr>(&container); dictionary && *dictionary) {
        if (const Value* value = (*dictionary)->find(key))
            return *value;
    }
    return {};
}

void StoreValue(const QString& key, Value value, const Value& container)
{
    // A dictionary drops a value whose key is empty, while a list ignores the key and appends.
    if (const auto* dictionary = std::get_if<DictionaryPtr>(&container); dictionary && *dictionary) {
        if (!key.isEmpty())
            (*dictionary)->set(key, std::move(value));
    } else if (const auto* list = std::get_if<ListPtr>(&container); list && *list) {
        (*list)->append(std::move(value));
    }
}

void ParseStorage(const Value& container, XmlNode& node, bool plist)
{
    QSet<const void*> visited;
    ParseStorage(container, node, visited, 1, plist);
}

void ParseStorage(const Value& container, XmlNode& node, QSet<const void*>& visited, int depth, bool plist)
{
    const void* identity = nullptr;
    if (const auto* dictionary = std::get_if<DictionaryPtr>(&container))
        identity = dictionary->get();
    else if (const auto* list = std::get_if<ListPtr>(&container))
        identity = list->get();
    // Identities stay in visited after their container is written, which ends cycles. It also
    // means a container shared by two keys is written in full at the first and as an empty element
    // at the second.
    if (!identity || visited.contains(identity))
        return;
    visited.insert(identity);
    const int count = StorageCount(container);
    for (int index = 0; index < count; ++index) {
        const Value key = StorageKey(container, index);
        if (const auto* text = std::get_if<QString>(&key)) {
            appendElement(node, QStringLiteral("key"), *text);
            IndentNode(node, node.children.size() - 1, depth, false);
        }
        appendValue(node, StorageValue(container, index), visited, depth, plist);
    }
}

void ParseXML(const XmlNode& node, const Value& container)
{
    QString pendingKey;
    for (const XmlNode& child : node.children) {
        if (!child.isElement())
            continue;
        // A key element counts as a key only while none is pending. In the sequence key a, key b,
        // integer 5, b is taken as a's value, is unknown to readValue and clears the pending key;
        // the 5 then has no key, and a dictionary drops it.
        if (pendingKey.isEmpty() && child.name == QLatin1String("key")) {
            pendingKey = NodeContents(child);
            continue;
        }
        if (std::optional<Value> value = readValue(child, pendingKey, container))
            StoreValue(pendingKey, std::move(*value), container);
        // Cleared even when nothing was stored, so that an unknown element uses up its key and the
        // next value does not get it.
        pendingKey.clear();
    }
}

XmlNode ExportXML(const DictionaryPtr& dictionary, bool plist)
{
    XmlNode document{XmlNode::Kind::Document, {}, {}, {}, {}};
    XmlNode root = XmlNode::element(plist ? QStringLiteral("plist") : QStringLiteral("xmldict"));
    root.attributes.emplace_back(QStringLiteral("version"), plist ? QStringLiteral("1.0") : QStringLiteral("1.1"));
    if (plist) {
        XmlNode& dict = appendElement(root, QStringLiteral("dict"));
        ParseStorage(dictionary, dict, plist);
        // Must follow ParseStorage, because inserting the line end into root shifts the element
        // dict refers to. Level 0 keeps the dict element flush with the root, so its pairs stand
        // at one tab as in the xmldict form.
        IndentNode(root, 0, 0, true);
    } else {
        ParseStorage(dictionary, root, plist);
    }
    document.children.push_back(std::move(root));
    IndentNode(document, 0, 0, true);
    // A final line end after the root element.
    document.children.push_back(XmlNode::textNode(QStringLiteral("\n")));
    return document;
}

QString ExportXMLString(const DictionaryPtr& dictionary, bool plist)
{
    QString text = serialiseXmlTree(ExportXML(dictionary, plist));
    // ExportXML puts a line end before the root element, so the first one found lies ahead of the
    // root, where a doctype has to stand.
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const QString doctype = (plist ? kPlistDoctype : kXmlDictDoctype) + QLatin1Char('\n');
    if (lineEnd < 0)
        text.append(QLatin1Char('\n') + doctype);
    else
        text.insert(lineEnd + 1, doctype);
    return text;
}

bool SaveXML(const DictionaryPtr& dictionary, const QFileInfo& file, bool plist)
{
    return !base::replaceFileWhole(file.filePath(), ExportXMLString(dictionary, plist).toUtf8());
}

bool LoadXML(const DictionaryPtr& dictionary, const QFileInfo& file)
{
    // A pipe or a device under the name is refused rather than waited on or read forever.
    const auto bytes = base::readRegularFile(file.filePath(), base::kMaxSettingsBytes);
    if (!bytes)
        return false;
    const std::optional<XmlNode> document = parseXmlTree(bytes.value());
    return document && LoadXML(dictionary, *document);
}

bool LoadXML(const DictionaryPtr& dictionary, const QString& text)
{
    const std::optional<XmlNode> document = parseXmlTree(text);
    return document && LoadXML(dictionary, *document);
}

bool LoadXML(const DictionaryPtr& dictionary, const XmlNode& document)
{
    // The refusals come before ParseXML because it stores values as it goes and returns no result,
    // so nothing could be undone afterwards.
    const XmlNode* root = document.rootElement();
    if (!root || !dictionary)
        return false;
    if (root->name == QLatin1String("plist")) {
        const XmlNode* first = root->rootElement();
        if (!first || first->name != QLatin1String("dict") || versionOf(*root) > 1.0)
            return false;
        // A property list keeps its pairs in the dict below the root, while an xmldict root holds
        // them directly.
        ParseXML(*first, dictionary);
        return true;
    }
    if (versionOf(*root) > 1.1)
        return false;
    ParseXML(*root, dictionary);
    return true;
}

}  // namespace zentyr::xml::XMLDictionary
