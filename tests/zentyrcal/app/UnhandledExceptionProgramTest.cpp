// The calibration program's application with a slot that throws, in a process of its own under
// offscreen, against a local HTTPS server trusted for this test only: the box, the report with
// consent, nothing without, and the quit in every case.
#include "tests/support/TempHome.h"
#include "tests/support/TestCertificate.h"

#include <QDir>
#include <QHttpServer>
#include <QHttpServerResponder>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace zentyr::test;

// The HTTPS server lives in the test process and the program under test is a child, so the two
// talk only over the local port, the certificate file and the child's output. SetUp has the server
// listening and the certificate on disk before a test calls run, which passes both to the child.
class UnhandledExceptionProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        const TestCertificate& tls = TestCertificate::get();
        ASSERT_FALSE(tls.certificate.isNull());
        server.sslSetup(tls.certificate, tls.key);
        server.route("/errorreport/", [this](const QHttpServerRequest& request) {
            // Each body is kept, so the size of uploads is the number of reports that arrived,
            // added up over all runs within one test.
            uploads << request.body();
            return QString("thanks");
        });
        // No port is named, so the system picks a free one and parallel runs do not collide; 0
        // means that listening failed.
        port = server.listen(QHostAddress::LocalHost);
        ASSERT_NE(port, 0);
        certificateFile = dir.filePath("cert.pem");
        QFile file(certificateFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(tls.certificate.toPem());
    }
    // Runs the program, serving the event loop meanwhile; its output.
    QString run(const QString& mode, QProcess::ExitStatus status = QProcess::NormalExit)
    {
        QProcess program;
        program.start(binPath("unhandled_exception_program"),
                      {mode, QString("https://127.0.0.1:%1").arg(port), certificateFile});
        EXPECT_TRUE(program.waitForStarted(60000));
        // Waiting must keep this process's event loop turning, because the server answers the
        // child from it; a blocking wait would leave the upload hanging. The limit is above the 30
        // seconds after which a child whose loop is still running ends itself with exit code 3.
        EXPECT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 60000));
        EXPECT_EQ(program.exitStatus(), status);
        // An exit code says something only after a normal exit; for a crash the status alone is
        // compared.
        if (status == QProcess::NormalExit) {
            EXPECT_EQ(program.exitCode(), 0);
        }
        lastErrors = QString::fromUtf8(program.readAllStandardError());
        return QString::fromUtf8(program.readAllStandardOutput());
    }
    // The text of the first box, or an empty string if a marker is missing. For "<box>ab</box>"
    // start is 0 and end is 7, so mid(5, 2) gives "ab"; the 5 is the length of the opening marker.
    static QString box(const QString& output)
    {
        const qsizetype start = output.indexOf("<box>"), end = output.indexOf("</box>");
        return start < 0 || end < start ? QString() : output.mid(start + 5, end - start - 5);
    }
    // Worked out in the test process; it names the child's folder because the child inherits the
    // same environment.
    QString reportFolder() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Orvanta/ZentyrCal/ShareInfo";
    }

    QTemporaryDir dir;
    QHttpServer server;
    quint16 port = 0;
    QString certificateFile;
    QList<QByteArray> uploads;
    QString lastErrors;
};

TEST_F(UnhandledExceptionProgramTest, WithConsentTheReportReachesTheServerAndTheProgramQuits)
{
    const QString output = run("consent");
    // The child prints "quit" only after its event loop has returned, so this ending rules out the
    // time limit, which prints "no quit" and leaves at once.
    EXPECT_TRUE(output.endsWith("quit\n")) << output.toStdString();
    const QStringList lines = box(output).split('\n');
    ASSERT_GE(lines.size(), 6) << output.toStdString();
    EXPECT_EQ(lines.mid(0, 6),
              QStringList({"App.UnhandledException", "NilObjectException", "Error = 0", "Message = ", "", "Stack"}));
    EXPECT_TRUE(lines.contains("Sub zentyr.ui.RoutedApplication.notify( QObject, QEvent )"))
        << "the stack of the throwing slot, readable, through the application's notify";
    EXPECT_EQ(uploads.size(), 1);

    QFile report(reportFolder() + "/Report.xml");
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray xml = report.readAll();
    EXPECT_TRUE(xml.contains("<Where>App.UnhandledException</Where>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Message>UnhandledException</Message>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<ExceptionType>NilObjectException</ExceptionType>")) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QDir::homePath().toUtf8())) << "no path of the user's home folder";
}

TEST_F(UnhandledExceptionProgramTest, AStandardExceptionNamesItsTypeAndItsThrowersFrames)
{
    const QString output = run("out-of-range");
    const QStringList lines = box(output).split('\n');
    // Six lines of heading, down to "Stack", and then at least the three frames compared below.
    ASSERT_GE(lines.size(), 9) << output.toStdString();
    EXPECT_EQ(lines.mid(0, 4),
              QStringList({"App.UnhandledException", "std::out_of_range", "Error = 0", "Message = past the end"}));
    // Innermost call first. The slot passes true, so the vector holds one element, thirdCall
    // receives index 1 and throws.
    EXPECT_EQ(
        lines.mid(6, 3),
        QStringList({"Sub zentyr.stacktest.thirdCall( string, int32 )",
                     "Sub zentyr.stacktest.secondCall( byref int32() )", "Sub zentyr.stacktest.firstCall( boolean )"}))
        << output.toStdString();
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains("_start") || line.contains("__libc_start_main")) << line.toStdString();

    QFile report(reportFolder() + "/Report.xml");
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray xml = report.readAll();
    EXPECT_TRUE(xml.contains("<ExceptionType>std::out_of_range</ExceptionType>")) << xml.toStdString();
    // The same frame appears in two forms: readable in the box, raw in the file.
    EXPECT_TRUE(xml.contains("zentyr.stacktest.thirdCall%%si4")) << "the raw frames as recorded";
}

TEST_F(UnhandledExceptionProgramTest, WithoutConsentNothingIsWritten)
{
    const QString output = run("no-consent");
    EXPECT_TRUE(output.endsWith("quit\n")) << output.toStdString();
    EXPECT_TRUE(box(output).startsWith("App.UnhandledException\nNilObjectException\n"));
    EXPECT_TRUE(uploads.isEmpty());
    // Stronger than an empty upload list: not even the folder may be made. The fixture does not
    // clear it, so the test needs a home without an earlier report.
    EXPECT_FALSE(QDir(reportFolder()).exists());
}

TEST_F(UnhandledExceptionProgramTest, AFailureInsideTheReportModuleStillQuits)
{
    const QString output = run("failing-report");
    EXPECT_TRUE(output.endsWith("quit\n")) << output.toStdString();
    // The exception thrown by the report module must not bring up a second box on top of the
    // first.
    EXPECT_EQ(output.count("<box>"), 1);
    EXPECT_TRUE(uploads.isEmpty());
}

TEST_F(UnhandledExceptionProgramTest, WhatEscapesOutsideTheEventLoopIsShownBeforeTheProcessEnds)
{
    const QString output = run("terminate", QProcess::CrashExit);
    EXPECT_TRUE(
        box(output).startsWith("App.UnhandledException\nEndException\nError = 7\nMessage = outside the event loop\n"))
        << output.toStdString();
    // This mode ends before the event loop is entered, so the line printed after the loop cannot
    // appear.
    EXPECT_FALSE(output.contains("quit\n"));
    EXPECT_EQ(uploads.size(), 1);

    // From another thread: no window and no upload off the main thread, the text on stderr.
    const QString fromThread = run("terminate-thread", QProcess::CrashExit);
    EXPECT_TRUE(box(fromThread).isEmpty());
    EXPECT_TRUE(lastErrors.startsWith("App.UnhandledException\nEndException\nError = 8\nMessage = from a thread\n"))
        << lastErrors.toStdString();
    // Still the one upload from the first run; the run with the thread added none.
    EXPECT_EQ(uploads.size(), 1);
}

}  // namespace
