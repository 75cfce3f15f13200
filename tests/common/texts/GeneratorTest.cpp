// The generator refuses a catalogue that would build wrong accessors.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Carries the outcome of one generator process back to the refusal cases, which read it after the
// process and its folder are gone.
struct GeneratorRun {
    int exitCode;
    QString errors;
};

// Takes the bare entry objects, separated by commas and without brackets, because they are spliced
// into a fixed catalogue. The temporary folder is deleted on return, so the result holds copies
// rather than paths. The checks in here are EXPECT because ASSERT cannot be used in a function
// that returns a value.
GeneratorRun generate(const QByteArray& entries)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("catalogue.json"));
    QFile file(data);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"program\": \"Test\", \"entries\": [" + entries + "]}");
    // Closing flushes QFile's buffer. The Python process opens the file by its path and could
    // otherwise read a cut or empty catalogue.
    file.close();
    QProcess python;
    python.start(QStringLiteral(ZENTYR_PYTHON),
                 {QStringLiteral(ZENTYR_TEXTS_GENERATOR), data, dir.filePath(QStringLiteral("out"))});
    // The exit code and the error stream are complete only once the process has ended; the limit
    // is one minute.
    EXPECT_TRUE(python.waitForFinished(60000));
    return {python.exitCode(), QString::fromUtf8(python.readAllStandardError())};
}

TEST(TextGenerator, RefusesBrokenCatalogues)
{
    // Each complaint is a fragment of the expected message, so the wording around it may change
    // freely.
    const struct {
        const char* name;
        QByteArray entries;
        const char* complaint;
    } cases[] = {
        {"duplicate key", R"({"module": "M", "key": "k", "default": "a"}, {"module": "M", "key": "k", "default": "b"})",
         "M.k defined twice"},
        {"missing forward target", R"({"module": "M", "key": "k", "forward": "M.gone"})", "missing M.gone"},
        {"forward to a forward",
         R"({"module": "M", "key": "a", "default": "x"}, {"module": "M", "key": "b", "forward": "M.a"},
            {"module": "M", "key": "c", "forward": "M.b"})",
         "another forwarding accessor"},
        {"default and forward", R"({"module": "M", "key": "a", "default": "x", "forward": "M.a"})", "exactly one"},
        {"repeated plug-in number",
         R"({"module": "M", "key": "a", "default": "x", "plugin": 3}, {"module": "M", "key": "b", "default": "y", "plugin": 3})",
         "repeated plug-in number"},
        {"key that is no C++ name", R"({"module": "M", "key": "a-b", "default": "x"})", "bad module or key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GeneratorRun run = generate(c.entries);
        EXPECT_NE(run.exitCode, 0);
        // A crash or a missing script would also give a non-zero exit code; the message shows that
        // the refusal came for the intended reason.
        EXPECT_TRUE(run.errors.contains(QString::fromLatin1(c.complaint))) << run.errors.toStdString();
    }
}

TEST(TextGenerator, WritesOneHeaderAndSourcePerModule)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("catalogue.json"));
    QFile file(data);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Module B holds nothing but a forward, and both modules use the key "k": the run must still
    // succeed and give B its own pair of files.
    file.write(
        R"({"entries": [{"module": "A", "key": "k", "default": "x"}, {"module": "B", "key": "k", "forward": "A.k"}]})");
    file.close();
    QProcess python;
    python.start(QStringLiteral(ZENTYR_PYTHON),
                 {QStringLiteral(ZENTYR_TEXTS_GENERATOR), QStringLiteral("--list"), data});
    ASSERT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0);
    // The order counts: module headers, module sources, then the Catalogue pair. Skipping empty
    // parts drops the piece after the last newline.
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("common/texts/A.h"), QStringLiteral("common/texts/B.h"),
                           QStringLiteral("src/A.cpp"), QStringLiteral("src/B.cpp"),
                           QStringLiteral("common/texts/Catalogue.h"), QStringLiteral("src/Catalogue.cpp")}));
}

}  // namespace
