// Appends history records to the file named until it is killed: the kill test's writer. It says
// "ready" on its output before the first append and "appended" after each one, so that the test
// kills it at a moment of the writing rather than of its start.
#include "zentyrcal/tools/HistoryFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QFileInfo file(QString::fromLocal8Bit(argv[1]));
    const QByteArray record = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DisplayHistory DisplayName=\"Killed\">"
                              "<Record DateTime=\"x\">" +
        QByteArray(4000, 'r') + "</Record></DisplayHistory>";
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::puts("ready");
    for (;;) {
        if (!zentyr::tools::appendHistoryRecord(file.absolutePath(), file.fileName(), record, "killed"))
            return 1;
        std::puts("appended");
    }
}
