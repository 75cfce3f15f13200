#include "tests/support/TestFiles.h"

#include <QFile>

namespace zentyr::test {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace zentyr::test
