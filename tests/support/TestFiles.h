#pragma once
// Reading files back in tests, apart from the code under test.
#include <QByteArray>
#include <QString>

namespace zentyr::test {

// The whole file; empty when it cannot be read.
QByteArray readFile(const QString& path);

}  // namespace zentyr::test
