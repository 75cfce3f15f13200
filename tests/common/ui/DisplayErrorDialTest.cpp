// The error dialog: what it shows for a code, when it sends a report, how it treats the help
// server's answer, and that a server that never answers holds it only for the time-out.
#include "common/ui/DisplayErrorDial.h"
#include "common/base/Utils.h"
#include "common/net/ShareInfo.h"
#include "common/net/ShareInfoReports.h"
#include "common/ui/Cursor.h"
#include "common/ui/ErrorDisplay.h"
#include "common/ui/QtDialogService.h"
#include "common/ui/ScriptedDialogService.h"
#include "tests/support/TlsTestServer.h"
#include "tests/common/ui/DialogFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace zentyr::ui {
namespace {

using test::press;

// Records each report sent; the help server's answer is scripted, or never comes.
class RecordingShareInfo : public net::ShareInfo {
public:
    // One report as the double saw it: the text fields come from SetError, forHelp from the
    // SendXML call that sent it.
    struct Report {
        int64_t code;
        QString message, where, type;
        bool forHelp;
        bool hasStack;
    };

    // Keeps the report as pending; nothing counts as sent until SendXML gets a file. A second call
    // replaces the pending one, and hasStack asks for both stack lists to be filled.
    void SetError(int64_t code, const QString& message, const QString& where, const QString& type,
                  const QStringList& stack, const QStringList& rawStack) override
    {
        // A help upload may run on another thread than the test, so the reports, the counter and
        // the release flag are touched under this mutex.
        std::lock_guard lock(m_mutex);
        m_pending = {code, message, where, type, false, !stack.isEmpty() && !rawStack.isEmpty()};
    }
    // Writes nothing to disk; the name alone makes FindXML find a file afterwards.
    void WriteFile(const QString& name) override { m_written = name + ".xml"; }
    std::optional<QString> FindXML() override { return m_written.isEmpty() ? std::nullopt : std::optional(m_written); }
    // A plain report returns at once with an empty answer. A help upload is counted, blocks until
    // release() if neverAnswers is set, and then returns helpAnswer. The wait gives up the mutex,
    // so sent() works while an upload hangs.
    QString SendXML(const std::optional<QString>& file, bool forHelp) override
    {
        std::unique_lock lock(m_mutex);
        if (file) {
            m_pending.forHelp = forHelp;
            m_sent.push_back(m_pending);
        }
        if (!forHelp)
            return {};
        ++m_inFlight;
        if (neverAnswers)
            m_released.wait(lock, [this] { return m_release; });
        const QString answer = helpAnswer;
        --m_inFlight;
        m_released.notify_all();
        return answer;
    }
    // An upload still waiting for its answer ends before the double goes.
    ~RecordingShareInfo() override
    {
        // Release comes before the lock: it takes the same mutex, which one thread must not lock
        // twice, and without it a hanging upload would keep the count above 0 for good.
        release();
        std::unique_lock lock(m_mutex);
        m_released.wait(lock, [this] { return m_inFlight == 0; });
    }

    std::vector<Report> sent()
    {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }
    // One way: once released, later uploads of this double no longer block.
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_release = true;
        m_released.notify_all();
    }

    QString helpAnswer;
    bool neverAnswers = false;

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_release = false;
    int m_inFlight = 0;
    Report m_pending{};
    std::vector<Report> m_sent;
    QString m_written;
};

class ErrorDialogTest : public testing::Test {
protected:
    ErrorDialogTest()
    {
        reporting.reports = &reports;
        // Reads the flag at the moment the dialog asks, so a test can change sharing after the
        // fixture is set up.
        reporting.sharingOn = [this] { return sharing; };
        reporting.openLink = [this](const QUrl& url) { opened << url.toString(); };
        reporting.messages = &messages;
        reporting.helpTimeout = std::chrono::milliseconds(300);
    }

    void fill(DisplayErrorDial& dialog, int64_t code, const QString& source = "/src/lutorix/Gamma")
    {
        dialog.fill(errorRequest(
            base::Utils::makeErrorReport("Sorry, the profile could not be made.", code, source, "812"), 0, 1));
    }
    // Each box the dialog raises needs a scripted answer, so a test queues as many as it expects.
    void expectNoInformationBoxes(int count)
    {
        for (int i = 0; i < count; ++i)
            messages.enqueue(ScriptedAnswer::press("OK"));
    }

    // The order of these members counts. messages takes the texts out of world, and reporting is
    // destroyed before messages and reports, since its end waits for uploads that still use
    // reports.
    test::DialogWorld world;
    RecordingShareInfo reports;
    ScriptedDialogService messages{world.context.build.texts};
    ErrorReporting reporting;
    bool sharing = false;
    QStringList opened;
};

TEST_F(ErrorDialogTest, WhatAndWhereForACode)
{
    // where is the part of the source after the last slash, a space and the report's last
    // argument: /src/lutorix/Gamma with 812 gives Gamma 812, and a source ending in a slash leaves
    // just the space in front. what is the code in decimal and hexadecimal, 1203 = 4 * 256 + 11 *
    // 16 + 3 = 0x4B3; a negative code shows its 64 bit pattern.
    struct Row {
        const char* name;
        int64_t code;
        const char* source;
        const char* where;
        const char* what;
        bool help;
    } rows[] = {
        {"a code in decimal and hexadecimal", 1203, "/src/lutorix/Gamma", "Gamma 812", "1203 (0x4B3)", true},
        {"a negative code in 64 bits", -1, "/src/lutorix/Gamma", "Gamma 812", "-1 (0xFFFFFFFFFFFFFFFF)", true},
        {"code 0 hides Help and empties both", 0, "/src/lutorix/Gamma", "", "", false},
        {"a source without a slash", 5, "Gamma", "Gamma 812", "5 (0x5)", true},
        {"a source ending in a slash", 5, "folder/", " 812", "5 (0x5)", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DisplayErrorDial dialog(world.context, reporting);
        fill(dialog, row.code, QString::fromUtf8(row.source));
        EXPECT_EQ(dialog.where()->text(), QString::fromUtf8(row.where));
        EXPECT_EQ(dialog.what()->text(), QString::fromUtf8(row.what));
        // The dialog is not shown here, so isVisible() would be false whatever the code;
        // isVisibleTo() tells whether the button would appear with it.
        EXPECT_EQ(dialog.PB_HELP()->isVisibleTo(&dialog), row.help);
        EXPECT_EQ(dialog.PB_HELP()->text(), "Get Online Help");
        EXPECT_EQ(dialog.PB_OK1()->text(), "OK");
        EXPECT_EQ(dialog.size(), QSize(600, 300));
    }
}

TEST_F(ErrorDialogTest, ReportRules)
{
    struct Row {
        const char* name;
        bool sharing;
        int64_t code;
        QStringList presses;  // "Help", "OK"
        QList<bool> reportsForHelp;
    } rows[] = {
        {"sharing off: OK sends nothing", false, 1203, {"OK"}, {}},
        {"sharing on: OK sends in the background", true, 1203, {"OK"}, {false}},
        {"code 0: OK sends nothing even when sharing", true, 0, {"OK"}, {}},
        {"sharing off: Help sends all the same", false, 1203, {"Help"}, {true}},
        {"Help then OK: one report", true, 1203, {"Help", "OK"}, {true}},
        {"Help twice: two reports", false, 1203, {"Help", "Help"}, {true, true}},
    };
    reports.helpAnswer = "https://help.example.com/errors/1203";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A double per row starts with no reports; its answer is a web link, so that Help opens it
        // and raises no message box.
        RecordingShareInfo fresh;
        fresh.helpAnswer = reports.helpAnswer;
        reporting.reports = &fresh;
        sharing = row.sharing;
        opened.clear();
        DisplayErrorDial dialog(world.context, reporting);
        fill(dialog, row.code);
        dialog.show();
        // An OK press after Help finds the report already sent and adds none, whereas each Help
        // press sends again.
        for (const QString& button : row.presses)
            (button == "OK" ? dialog.PB_OK1() : dialog.PB_HELP())->click();
        // Read straight after the clicks, without waiting: OK hands over its report before click()
        // returns, and Help waits for its answer.
        const std::vector<RecordingShareInfo::Report> sent = fresh.sent();
        ASSERT_EQ(sent.size(), static_cast<size_t>(row.reportsForHelp.size()));
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].forHelp, row.reportsForHelp[static_cast<int>(i)]);
            EXPECT_EQ(sent[i].type, "CheckErrorDialog");
            EXPECT_EQ(sent[i].message, dialog.msg()->text());
            EXPECT_EQ(sent[i].where, dialog.where()->text());
            EXPECT_EQ(sent[i].code, row.code);
            EXPECT_TRUE(sent[i].hasStack);
        }
        EXPECT_EQ(opened.size(), row.presses.count("Help"));
        EXPECT_EQ(dialog.isVisible(), !row.presses.contains("OK")) << "Help leaves it open, OK closes it";
    }
    reporting.reports = &reports;
}

// The real reports against a local server: without consent OK writes and sends nothing, Help
// writes and sends all the same; with consent OK writes the report and sends it.
TEST_F(ErrorDialogTest, TheConsentGateOfTheRealReports)
{
    QTemporaryDir home;
    zentyr::test::TlsTestServer server;
    // Both paths answer with an empty body, so Help gets no link and the dialog shows the box
    // queued below.
    for (const char* path : {net::kErrorReportPath, net::kShareInfoPath})
        server.route(QString::fromLatin1(path), zentyr::test::respond(200, "", "text/plain"));
    QNetworkAccessManager network;
    net::ReportSettings settings;
    settings.preferencesFolder = home.path();
    settings.reportHost = server.url();
    settings.extraCaCertificates = zentyr::test::TlsTestServer::testCa();
    settings.consent = [this] { return sharing; };
    net::ShareInfoReports real(network, settings);
    reporting.reports = &real;
    const QString file = QDir(home.path()).filePath("ShareInfo/Report.xml");
    expectNoInformationBoxes(1);  // the help server's empty answer

    sharing = false;
    {
        DisplayErrorDial dialog(world.context, reporting);
        fill(dialog, 1203);
        dialog.PB_OK1()->click();
    }
    // Gives a background upload time to arrive; an immediate check would pass even if one had been
    // started.
    QTest::qWait(200);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(server.requests().empty());
    {
        DisplayErrorDial dialog(world.context, reporting);
        fill(dialog, 1203);
        dialog.PB_HELP()->click();
    }
    EXPECT_TRUE(QFileInfo::exists(file)) << "Help passes the consent by";
    // Help waits for the answer inside click(), so its request can be counted at once, unlike the
    // OK upload below, which has to be waited for.
    EXPECT_EQ(server.requestsTo(QString::fromLatin1(net::kErrorReportPath)), 1);

    sharing = true;
    // Removes what Help wrote, so the file found below can come only from OK.
    QFile::remove(file);
    {
        DisplayErrorDial dialog(world.context, reporting);
        fill(dialog, 1203);
        dialog.PB_OK1()->click();
    }
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return server.requestsTo(QString::fromLatin1(net::kShareInfoPath)) == 1; }, 10000));
    // real ends with this test, before the fixture's reporting does, so the pointer is taken back.
    reporting.reports = &reports;
}

TEST_F(ErrorDialogTest, NoKeyPushesAButton)
{
    // With sharing on, a key that pushed OK would both close the dialog and leave a report.
    sharing = true;
    DisplayErrorDial dialog(world.context, reporting);
    fill(dialog, 1203);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        press(dialog, key);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(reports.sent().empty());
    EXPECT_FALSE(dialog.Event_KeyDown(-1, QStringLiteral("\r")));
    EXPECT_FALSE(dialog.Event_KeyDown(-1, QString(QChar(27))));
}

// Opened by the real service, the box has the keyboard focus on OK, Help after it: a Space
// meant for OK closes the box and, the user not sharing, sends nothing.
TEST_F(ErrorDialogTest, TheFocusOpensOnOkAndSpacePressesIt)
{
    QtDialogService service(world.context, {}, reporting);
    QString focusAtOpen, focusAfterTab;
    // error() blocks in the dialog's modal run, so this callback acts from inside it and keeps the
    // focus names for the checks afterwards.
    test::User user([&](QDialog& dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        focusAtOpen = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        focusAfterTab = dialog.focusWidget()->objectName();
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
        // Ends the modal run if Space did not, so a failure shows as a failed check and not as a
        // hang.
        if (dialog.isVisible())
            dialog.reject();
    });
    EXPECT_EQ(service.error(errorRequest(
                  base::Utils::makeErrorReport("Sorry, the profile could not be made.", 1203, "Gamma", "812"), 0, 1)),
              ErrorAnswer::Ok);
    EXPECT_EQ(focusAtOpen.toStdString(), "PB_OK1");
    EXPECT_EQ(focusAfterTab.toStdString(), "PB_HELP");
    EXPECT_TRUE(reports.sent().empty());
}

// A caller may have OK take the keys, the help button standing or not.
TEST_F(ErrorDialogTest, OkTakesTheKeysWhereTheCallerAsks)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        DisplayErrorDial dialog(world.context, reporting);
        ErrorRequest request =
            errorRequest(base::Utils::makeErrorReport("The name is the fault.", -37, "ProfileSaveControl", "SaveProfile"),
                         0, 1);
        request.okTakesKeys = true;
        dialog.fill(request);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        press(dialog, key);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    ErrorRequest request;
    request.okTakesKeys = true;
    // The same request turned into a plain record: OK is the last button, so of n buttons index n
    // - 1 is both the default and the cancel button.
    const DialogRequest record = messages.toRequest(request);
    EXPECT_EQ(record.defaultButton, int(record.buttons.size()) - 1);
    EXPECT_EQ(record.cancelButton, record.defaultButton);
}

TEST_F(ErrorDialogTest, OnlyAnHttpAnswerIsOpened)
{
    struct Row {
        const char* name;
        QString answer;
        bool opens;
    } rows[] = {
        {"https", "  https://help.example.com/errors/1203\n", true},
        {"http", "http://help.example.com/e", true},
        {"file", "file:///etc/passwd", false},
        {"javascript", "javascript:alert(1)", false},
        {"empty", "", false},
        {"too long", "https://help.example.com/" + QString(3000, 'a'), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reports.helpAnswer = row.answer;
        opened.clear();
        // The service keeps the boxes of earlier rows, so each row counts from here.
        const size_t boxes = messages.shown().size();
        if (!row.opens)
            expectNoInformationBoxes(1);
        DisplayErrorDial dialog(world.context, reporting);
        fill(dialog, 1203);
        dialog.PB_HELP()->click();
        EXPECT_EQ(opened.size(), row.opens ? 1 : 0);
        if (row.opens) {
            EXPECT_EQ(opened.value(0), row.answer.trimmed());
        }
        // Has to stop the test on a mismatch, because back() below needs at least one box.
        ASSERT_EQ(messages.shown().size() - boxes, row.opens ? 0u : 1u);
        if (!row.opens) {
            EXPECT_EQ(messages.shown().back().message, "Sorry, no information available.");
        }
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join('\n').toStdString();
}

// Answers only through the main thread's event loop, as the real reports' upload does.
class MainThreadShareInfo : public net::ShareInfo {
public:
    void SetError(int64_t, const QString&, const QString&, const QString&, const QStringList&,
                  const QStringList&) override
    {
    }
    void WriteFile(const QString&) override {}
    std::optional<QString> FindXML() override { return QString("Report.xml"); }
    // The reply is produced by an event queued to the application object, which lives in the main
    // thread. If the dialog blocked that thread while waiting, the event would not run, the two
    // seconds would pass and the answer would be empty.
    QString SendXML(const std::optional<QString>&, bool) override
    {
        // Shared with the queued call, which may run after this method has given up and returned.
        auto answer = std::make_shared<std::promise<QString>>();
        std::future<QString> reply = answer->get_future();
        QMetaObject::invokeMethod(
            qApp, [answer] { answer->set_value("https://help.example.com/1203"); }, Qt::QueuedConnection);
        return reply.wait_for(std::chrono::seconds(2)) == std::future_status::ready ? reply.get() : QString();
    }
};

TEST_F(ErrorDialogTest, HelpWaitsWithTheMainThreadRunning)
{
    MainThreadShareInfo mainThread;
    reporting.reports = &mainThread;
    // Longer than the double's two seconds, so a blocked main thread ends as an empty answer and
    // not as the dialog's time-out.
    reporting.helpTimeout = std::chrono::milliseconds(5000);
    DisplayErrorDial dialog(world.context, reporting);
    fill(dialog, 1203);
    dialog.PB_HELP()->click();
    EXPECT_EQ(opened, QStringList{"https://help.example.com/1203"});
    QTest::qWait(50);  // the worker thread's last steps
}

TEST_F(ErrorDialogTest, AServerThatNeverAnswersEndsWithinTheTimeOut)
{
    reports.neverAnswers = true;
    expectNoInformationBoxes(1);
    DisplayErrorDial dialog(world.context, reporting);
    fill(dialog, 1203);
    dialog.show();
    QElapsedTimer clock;
    clock.start();
    dialog.PB_HELP()->click();
    // The time-out is 300 ms: 2000 leaves room for a slow machine, and the 250 below allows for a
    // coarse timer while proving that the dialog did wait.
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_GE(clock.elapsed(), 250);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].message, "Sorry, no information available.");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(dialog.isVisible());
    // Without this the end of reporting would wait for good: reports, whose destructor also
    // releases, is destroyed after it.
    reports.release();  // the upload the dialog gave up on ends before the reporting goes
}

// Reports whose help upload answers late; they say whether an upload was still running
// when they went.
class LateShareInfo : public net::ShareInfo {
public:
    // Lives outside the reports, shared by test and upload, so it can be read after they are gone;
    // atomic because the upload writes from its own thread.
    struct Lifetime {
        std::atomic<bool> gone{false}, ended{false}, endedAfterGone{false};
    };
    explicit LateShareInfo(std::shared_ptr<Lifetime> lifetime) : m_lifetime(std::move(lifetime)) {}
    ~LateShareInfo() override { m_lifetime->gone = true; }
    void SetError(int64_t, const QString&, const QString&, const QString&, const QStringList&,
                  const QStringList&) override
    {
    }
    void WriteFile(const QString&) override {}
    std::optional<QString> FindXML() override { return QString("Report.xml"); }
    QString SendXML(const std::optional<QString>&, bool) override
    {
        const std::shared_ptr<Lifetime> lifetime = m_lifetime;  // nothing of this object after the wait
        // Twenty times the 20 ms the dialog waits, so the dialog has given up well before.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        // Stored before ended, so whoever sees ended as true also reads the final value here.
        lifetime->endedAfterGone = lifetime->gone.load();
        lifetime->ended = true;
        return "https://help.example.com/late";
    }

private:
    std::shared_ptr<Lifetime> m_lifetime;
};

// The dialog gives up waiting, and the program may then end: the upload it left running ends
// before the reporting that started it goes, and so before the reports it sends through.
TEST_F(ErrorDialogTest, AnUploadLeftRunningEndsBeforeTheReportingGoes)
{
    const auto lifetime = std::make_shared<LateShareInfo::Lifetime>();
    {
        LateShareInfo late(lifetime);
        {
            // The inner block ends before late does: the destructor of mine has to wait for the
            // upload, about 400 ms in all, while late still exists.
            ErrorReporting mine;
            mine.reports = &late;
            mine.openLink = [this](const QUrl& url) { opened << url.toString(); };
            mine.helpTimeout = std::chrono::milliseconds(20);
            DisplayErrorDial dialog(world.context, mine);
            fill(dialog, 1203);
            dialog.PB_HELP_Action();
            EXPECT_FALSE(lifetime->ended) << "the dialog did not wait for the late answer";
        }
        EXPECT_TRUE(lifetime->ended) << "the upload has ended once its reporting is gone";
    }
    // Without the wait the upload is still running here: let it end before the test does.
    for (int i = 0; i < 200 && !lifetime->ended; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(lifetime->endedAfterGone) << "no upload outlives the reports it sends through";
    EXPECT_TRUE(opened.isEmpty()) << "a late answer is dropped";
}

}  // namespace
}  // namespace zentyr::ui

namespace zentyr::ui {
namespace {

TEST_F(ErrorDialogTest, EnteringShowsTheMeasurementsHiddenPointer)
{
    CursorControl cursor;
    cursor.CursorHide(false);
    // The pointer is already hidden by an application-wide override cursor; the dialog reaches its
    // control through the context, set before the dialog is built.
    world.context.cursor = &cursor;
    DisplayErrorDial dialog(world.context, reporting);
    dialog.show();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&dialog, &enter);
    EXPECT_FALSE(cursor.mCursorHidden);
    // A null override means the blank cursor was taken off the stack, not covered by another one.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dialog.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace zentyr::ui
