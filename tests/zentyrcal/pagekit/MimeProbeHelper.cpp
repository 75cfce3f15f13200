// Prints, per file name given, the MIME type the system's database names by its extension:
// "name|comment|parents".
#include <QCoreApplication>
#include <QMimeDatabase>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QMimeDatabase database;
    for (const QString& file : application.arguments().mid(1)) {
        const QMimeType type = database.mimeTypeForFile(file, QMimeDatabase::MatchExtension);
        std::printf("%s|%s|%s\n", qPrintable(type.name()), qPrintable(type.comment()),
                    qPrintable(type.parentMimeTypes().join(QLatin1Char(','))));
    }
    return 0;
}
