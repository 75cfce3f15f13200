#pragma once
// What a report upload carried, read apart from the code that sent it: the parts of a
// multipart/form-data body and the one entry of a zip archive (libzip).
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zentyr::test {

struct ZipEntry {
    QString name;
    QByteArray content;
    int method = -1;
    QString comment;
    int extraFields = -1;  // local and central
    quint32 attributes = 1;
    QDateTime time;
    bool archiveComment = true;
};

/// The archive's only entry, read by libzip; none unless it holds exactly one.
std::optional<ZipEntry> onlyEntry(const QByteArray& zipped);

struct FormPart {
    QByteArray headers, body;
};

/// Every part of a multipart/form-data body.
QList<FormPart> formParts(const QByteArray& body);
/// The body of the part of that form name; none without one.
std::optional<QByteArray> formPart(const QByteArray& body, const QByteArray& name);

}  // namespace zentyr::test
