/*
 * Reads the tray's JSON data file into records and holds a .ts translation file against them.
 * trayRecords() parses the data once per process and trayRecordsByKey() indexes the result; both
 * return references to function-local statics, so callers may keep them. translationFaults() walks
 * the XML from message to message, gets the usable text from translationOf() and compares it with
 * the record of the same id. It returns its findings as lines of text and leaves the verdict to
 * the calling test.
 */
#include "tests/zentyrtray/texts/TrayCatalogue.h"

#include "common/texts/ChoiceList.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace zentyr::tests {

namespace {

// EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot stand in a
// function that returns one. After a failed open or parse the code runs on and gives an empty
// vector.
std::vector<TrayRecord> readRecords()
{
    QFile file(QStringLiteral(ZENTYRTRAY_TEXTS_DATA));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ZENTYRTRAY_TEXTS_DATA;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    std::vector<TrayRecord> records;
    for (const QJsonValue& value : doc.object().value(QStringLiteral("entries")).toArray()) {
        const QJsonObject e = value.toObject();
        TrayRecord record{e.value(QStringLiteral("module")).toString(),
                          e.value(QStringLiteral("key")).toString(),
                          e.value(QStringLiteral("default")).toString(),
                          {},
                          e.value(QStringLiteral("ours")).toBool()};
        for (const QJsonValue& p : e.value(QStringLiteral("placeholders")).toArray())
            record.placeholders << p.toString();
        records.push_back(record);
    }
    return records;
}

// The translation text of the <message> the reader stands in, or a null text when it has none.
QString translationOf(QXmlStreamReader& xml)
{
    QString translation;
    // Stops at the end tag of the message, so the caller's next readNext() goes on right behind
    // it.
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("translation")) {
            // Without the skip the next call would meet the end tag of <source> and end the loop
            // before <translation> is reached.
            xml.skipCurrentElement();
            continue;
        }
        const QStringView type = xml.attributes().value(QLatin1String("type"));
        const bool counts = type != QLatin1String("unfinished") && type != QLatin1String("vanished") &&
            type != QLatin1String("obsolete");
        // Read even when the type rules the text out, since this moves the reader past the
        // element. A child element inside the text raises a reader error, which
        // translationFaults() reports at its end.
        const QString text = xml.readElementText();
        if (counts && !text.isEmpty())
            translation = text;
    }
    return translation;
}

}  // namespace

const std::vector<TrayRecord>& trayRecords()
{
    static const std::vector<TrayRecord> records = readRecords();
    return records;
}

const std::map<QString, TrayRecord>& trayRecordsByKey()
{
    static const std::map<QString, TrayRecord> byKey = [] {
        std::map<QString, TrayRecord> map;
        // emplace keeps the first of two records with one key; that keys are unique is tested on
        // the vector, not here.
        for (const TrayRecord& r : trayRecords())
            map.emplace(r.module + QLatin1Char('.') + r.key, r);
        return map;
    }();
    return byKey;
}

// Faults come in file order, and within one message the row count comes before the placeholders.
// The tests compare the whole list, so this order matters.
QStringList translationFaults(const QString& tsPath, const std::map<QString, TrayRecord>& records)
{
    const QString name = QFileInfo(tsPath).fileName();
    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly))
        return {name + QStringLiteral(": cannot be read")};
    QStringList faults;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("message"))
            continue;
        const QString id = xml.attributes().value(QLatin1String("id")).toString();
        // Read before the id is looked up, so that the reader has left the message whichever
        // branch follows.
        const QString translation = translationOf(xml);
        const auto record = records.find(id);
        if (record == records.end()) {
            faults << name + QStringLiteral(": ") + id + QStringLiteral(" is no key of the catalogue");
            continue;
        }
        if (translation.isNull())
            continue;
        const TrayRecord& r = record->second;
        // Only a character reference keeps a carriage return: XML turns a raw one into a line
        // feed, which this count then catches as a list of one row.
        if (r.text.contains(texts::kChoiceRowSeparator)) {
            const qsizetype rows = texts::choiceRows(translation).size();
            const qsizetype english = texts::choiceRows(r.text).size();
            if (rows != english)
                faults << name + QStringLiteral(": ") + id +
                        QStringLiteral(" has %1 rows, English %2").arg(rows).arg(english);
        }
        // Checks presence, not number: a text with {appname} twice in English passes here with
        // one.
        for (const QString& placeholder : r.placeholders) {
            if (!translation.contains(placeholder))
                faults << name + QStringLiteral(": ") + id + QStringLiteral(" lost the placeholder ") + placeholder;
        }
    }
    // An XML error also makes atEnd() true, so the loop ends there and the faults found before it
    // are kept.
    if (xml.hasError())
        faults << name + QStringLiteral(": ") + xml.errorString();
    return faults;
}

}  // namespace zentyr::tests
