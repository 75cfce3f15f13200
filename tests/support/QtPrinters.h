#pragma once
// Qt's texts as text in test failures. Left to itself gtest takes a QString for a container of
// QChar and prints each one as a 2-byte dump, a QByteArray char by char. Found by argument-
// dependent lookup, so these stand in the global namespace beside Qt's own types.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

void PrintTo(const QString& text, std::ostream* out);
// Bytes that are no text (a profile's header) escaped as gtest escapes a std::string; a long
// array cut, with its size.
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(const QStringList& texts, std::ostream* out);
