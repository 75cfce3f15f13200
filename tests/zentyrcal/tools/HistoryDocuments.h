#pragma once
// History files as the tests need them: records of 32 children whose positions 0 and 19 to 23
// hold the given texts (or only the first few children), inside a "DisplayHistory" root.
#include <QByteArray>
#include <QList>

namespace zentyr::test {

struct RecordTexts {
    QByteArray white = "95.047;100;108.883";
    QByteArray dateTime = "19.12.26 10:30";
    QByteArray version = "3";
    QByteArray red = "41;21;2", green = "36;72;12", blue = "18;7;95";
    int children = 32;
};

inline QByteArray historyRecord(const RecordTexts& r)
{
    QList<QByteArray> parts{"<Version>" + r.version + "</Version>"};
    for (int i = 1; i < 19; ++i)
        parts << "<E" + QByteArray::number(i) + ">v</E" + QByteArray::number(i) + ">";
    parts << "<Black>0.1;0.2;0.3</Black>"
          << "<White>" + r.white + "</White>"
          << "<Red>" + r.red + "</Red>"
          << "<Green>" + r.green + "</Green>"
          << "<Blue>" + r.blue + "</Blue>";
    while (parts.size() < 32)
        parts << "<E" + QByteArray::number(parts.size()) + "/>";
    return "<Record DateTime=\"" + r.dateTime + "\">" + parts.mid(0, r.children).join() + "</Record>";
}

inline QByteArray historyDocument(const QByteArray& records, const QByteArray& displayName = "Studio 27")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DisplayHistory DisplayName=\"" + displayName + "\">" + records +
        "</DisplayHistory>";
}

}  // namespace zentyr::test
