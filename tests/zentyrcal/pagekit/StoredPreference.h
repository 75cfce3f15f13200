#pragma once
// A preference as its file stores it, read with an XML parser (a child of the root per key).
#include <QDomDocument>
#include <QFile>
#include <QString>

namespace zentyr::pages::test {

inline QString storedPreference(const QString& filePath, const QString& key)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return "<no file>";
    QDomDocument document;
    if (!document.setContent(&file))
        return "<not XML>";
    const QDomElement child = document.documentElement().firstChildElement(key);
    return child.isNull() ? "<missing>" : child.text();
}

}  // namespace zentyr::pages::test
