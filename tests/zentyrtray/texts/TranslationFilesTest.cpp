// Every translation file of the tray must fit its catalogue: the preferences store a choice's
// row position, so a list with another row count would store wrong values.
#include "tests/zentyrtray/texts/TrayCatalogue.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using zentyr::tests::translationFaults;
using zentyr::tests::trayRecordsByKey;

QStringList trayTranslationFiles()
{
    QStringList files;
    // The program's own translations, wherever they are kept under zentyrtray/.
    QDirIterator program(QStringLiteral(ZENTYRTRAY_SOURCE_DIR), {QStringLiteral("*.ts")}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (program.hasNext())
        files << program.next();
    // The test translations; the broken one below stays out.
    QDirIterator fixtures(QStringLiteral(ZENTYRTRAY_TEST_TS_DIR), {QStringLiteral("*.ts")}, QDir::Files);
    while (fixtures.hasNext())
        files << fixtures.next();
    return files;
}

TEST(TrayTranslationFiles, EveryFileFitsTheCatalogue)
{
    const QStringList files = trayTranslationFiles();
    ASSERT_GE(files.size(), 3) << "the test translations were not found";
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(translationFaults(file, trayRecordsByKey()).join(QLatin1Char('\n')).toStdString(), "");
    }
}

TEST(TrayTranslationFiles, TheCheckNamesEachFault)
{
    const QString broken = QStringLiteral(ZENTYRTRAY_TEST_TS_DIR "/broken/zentyrtray_fr.ts");
    EXPECT_EQ(translationFaults(broken, trayRecordsByKey()),
              (QStringList{
                  QStringLiteral("zentyrtray_fr.ts: UtilityStrings.kDialogsAutoDismissedIn has 12 rows, English 13"),
                  QStringLiteral("zentyrtray_fr.ts: UtilityStrings.kErrMissingFolder lost the placeholder #1"),
                  QStringLiteral("zentyrtray_fr.ts: UtilityStrings.kCheckAmbient is no key of the catalogue"),
              }));
    EXPECT_EQ(translationFaults(QStringLiteral(ZENTYRTRAY_TEST_TS_DIR "/missing.ts"), trayRecordsByKey()),
              QStringList{QStringLiteral("missing.ts: cannot be read")});
}

TEST(TrayTranslationFiles, ARawCarriageReturnIsNoRowSeparator)
{
    // XML reads a raw carriage return as a line feed, so lrelease would store a list of one row.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zentyrtray_es.ts"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TS version=\"2.1\" language=\"es\"><context><name></name>"
               "<message id=\"UtilityStrings.kLoadLUTEvery\"><source>Never</source>"
               "<translation>Nunca\r1 minuto\r5 minutos\r10 minutos\r30 minutos\r60 minutos</translation></message>"
               "</context></TS>\n");
    file.close();
    EXPECT_EQ(translationFaults(path, trayRecordsByKey()),
              QStringList{QStringLiteral("zentyrtray_es.ts: UtilityStrings.kLoadLUTEvery has 1 rows, English 6")});
}

}  // namespace
