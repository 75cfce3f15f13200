#pragma once
// The programs' preference files read back with a real XML parser, and stores that note each
// write with the file as it stood right after it.
#include "common/store/prefs/Preferences.h"

#include <QFile>
#include <QMap>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <vector>

namespace zentyr::test {

// The key-value elements under the root; empty when the file cannot be opened.
inline QMap<QString, QString> preferenceFileValues(const QString& path)
{
    QFile file(path);
    QMap<QString, QString> values;
    if (!file.open(QIODevice::ReadOnly))
        return values;
    QXmlStreamReader xml(&file);
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth == 2) {
            const QString key = xml.name().toString();
            values[key] = xml.readElementText();
            --depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return values;
}

// A real store of the given class over the program's file; every text, Boolean, integer or
// double write reaches SetValue(key, text, save) and is noted with the file read back after it.
template <class Store>
class RecordingStore : public Store {
public:
    struct Write {
        QString key, value;
        QMap<QString, QString> fileAfter;
    };
    using Store::SetValue;
    using Store::Store;
    void SetValue(const QString& key, const QString& value, bool writeThrough) override
    {
        Store::SetValue(key, value, writeThrough);
        if (writeThrough)  // the store's own settings while it reads are no writes
            writes.push_back({key, value, preferenceFileValues(Store::filePath())});
    }
    QStringList keysWritten() const
    {
        QStringList keys;
        for (const Write& write : writes)
            keys << write.key;
        return keys;
    }
    QMap<QString, QString> file() { return preferenceFileValues(Store::filePath()); }

    std::vector<Write> writes;
};

}  // namespace zentyr::test
