#pragma once
// Dictionaries to and from XML: the standard property list ("plist" 1.0) or our own
// dictionary document ("xmldict" 1.1), which also carries empty values, colours and file
// references. Layout: one element per line, indented by tabs at its depth.
#include "common/xml/XmlTree.h"
#include "common/xml/XmlValue.h"

#include <QFileInfo>
#include <QSet>

namespace zentyr::xml::XMLDictionary {

XmlNode ExportXML(const DictionaryPtr& dictionary, bool plist);
QString ExportXMLString(const DictionaryPtr& dictionary, bool plist);
bool SaveXML(const DictionaryPtr& dictionary, const QFileInfo& file, bool plist);

// Each adds the loaded pairs to what the dictionary holds; false when the input is refused
// (not readable, not well formed, too deep, wrong root or version), the dictionary untouched.
bool LoadXML(const DictionaryPtr& dictionary, const QFileInfo& file);
bool LoadXML(const DictionaryPtr& dictionary, const QString& text);
bool LoadXML(const DictionaryPtr& dictionary, const XmlNode& document);

// Puts a line end and level tabs before parent's child at childIndex; with closing, also as
// that child's last child.
void IndentNode(XmlNode& parent, size_t childIndex, int level, bool closing);
QString NodeContents(const XmlNode& node);

void ParseStorage(const Value& container, XmlNode& node, bool plist);
void ParseStorage(const Value& container, XmlNode& node, QSet<const void*>& visited, int depth, bool plist);
void ParseXML(const XmlNode& node, const Value& container);

int StorageCount(const Value& container);
Value StorageKey(const Value& container, int index);
Value StorageValue(const Value& container, int index);
Value StorageByKey(const Value& container, const QString& key);
void StoreValue(const QString& key, Value value, const Value& container);

// The number mask "-#.0##############": at least one, at most fifteen fraction digits.
QString formatReal(double value);

}  // namespace zentyr::xml::XMLDictionary
