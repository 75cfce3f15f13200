#pragma once
// A display record's value as its file stores it, read with an XML parser. The file is the one
// whose "DisplayName" is the display's system name, whatever the record in memory holds.
#include "common/store/records/DeviceSupport.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QString>

namespace zentyr::pages::test {

inline QString storedRecordValue(const QString& folderPath, const QString& displayName, const QString& key)
{
    const QDir folder(folderPath);
    for (const QString& file : folder.entryList({"*_Information.xml"}, QDir::Files)) {
        QFile in(folder.filePath(file));
        QDomDocument document;
        if (!in.open(QIODevice::ReadOnly) || !document.setContent(&in))
            return "<not XML>";
        if (document.documentElement().attribute("DisplayName") != displayName)
            continue;
        const QDomElement entry = document.documentElement().firstChildElement("Record").firstChildElement(key);
        return entry.isNull() ? "<missing>" : entry.text();
    }
    return "<no file>";
}

}  // namespace zentyr::pages::test
