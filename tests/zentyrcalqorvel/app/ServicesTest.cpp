// The application's services over the scripted dialogs, and the end of an exception nothing
// caught: the box, the error report read back with a real parser and sent to a local HTTPS
// server with consent, nothing without it, and the quit either way.
#include "common/base/RuntimeExceptions.h"
#include "common/net/ShareInfoReports.h"
#include "common/ui/ScriptedDialogService.h"
#include "tests/support/TlsTestServer.h"
#include "tests/support/XmlReadBack.h"
#include "tests/zentyrcalqorvel/OneReportDisplay.h"
#include "zentyrcalqorvel/app/App.h"
#include "zentyrcalqorvel/app/QorvelShareInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QNetworkAccessManager>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace zentyr::qorvel {
namespace {

using namespace std::chrono_literals;

using test::childNames;

// Gives each test its own App over scripted dialogs, a real report writer and a local HTTPS
// server. Quitting and the About window are replaced by callbacks that only record the call, so a
// test can check the quit code and carry on.
class ServicesTest : public testing::Test {
protected:
    ServicesTest() : globals({}) {}
    void SetUp() override
    {
        // The preferences are loaded first, because setConsent and the consent callback both go
        // through gNewPrefs.
        globals.LoadPreferencesMonitor();
        net::ReportSettings settings;
        settings.preferencesFolder = preferencesFolder();
        settings.reportHost = server.url();
        // The server's certificate comes from a test authority that the system does not know. It
        // has to be added for the HTTPS connection to be accepted.
        settings.extraCaCertificates = test::TlsTestServer::testCa();
        server.route(QString::fromLatin1(net::kErrorReportPath), test::respond(200, "thanks", "text/plain"));
        makeReports(settings);
        // The reports have to exist before the environment is filled, since it takes their plain
        // pointer, and the App comes last because it is built from that environment.
        AnalysisEnvironment env;
        env.dialogs = &dialogs;
        env.reports = reports.get();
        env.quit = [this](int code) { quits.push_back(code); };
        env.cleanUpReportUploads = [this] { reports->CleanUpThreads(); };
        env.showAbout = [this] { ++abouts; };
        app = std::make_unique<App>(globals, env);
    }
    // Builds the report writer from settings taken by value, so the caller's copy stays without
    // the consent callback. The assignment destroys the former writer, so an environment must take
    // reports.get() after this call.
    void makeReports(net::ReportSettings settings)
    {
        // Consent is looked up in the preferences when the callback runs and not stored here, so a
        // test can call setConsent after SetUp and still be obeyed.
        settings.consent = [this] { return globals.gNewPrefs->GetValueBoolean(QStringLiteral("shareInformation")); };
        reports = std::make_unique<net::ShareInfoReports>(network, settings);
        reports->setLocal(&local);
    }
    static QString preferencesFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Orvanta/ZentyrCal";
    }
    static QString reportFile() { return preferencesFolder() + "/ShareInfo/ReportQorvel.xml"; }
    void setConsent(bool on) { globals.gNewPrefs->SetValue(QStringLiteral("shareInformation"), on); }
    // Throws and catches the error to get the exception_ptr that the handler takes. The thrown
    // object has the type E, so passing std::out_of_range lets the box name exactly that type.
    template <typename E>
    static std::exception_ptr thrown(E error)
    {
        try {
            throw error;
        } catch (...) {
            return std::current_exception();
        }
    }
    // Splits the first box shown into lines. With no box it returns an empty list, so front() is
    // not called on an empty container.
    QStringList boxLines() const
    {
        return dialogs.shown().empty() ? QStringList() : dialogs.shown().front().message.split('\n');
    }

    // The order of the members matters: they are destroyed in reverse, so app goes before reports,
    // and reports before the local part, the network manager and the server it works with.
    ui::ScriptedDialogService dialogs;
    Globals globals;
    test::TlsTestServer server;
    QNetworkAccessManager network;
    zentyr::test::OneReportDisplay displays{QStringLiteral("Studio 27")};
    ShareInfoLocal local{displays};
    std::unique_ptr<net::ShareInfoReports> reports;
    std::unique_ptr<App> app;
    std::vector<int> quits;
    int abouts = 0;
};

TEST_F(ServicesTest, TextPromptCancelledOrAccepted)
{
    // The answer is queued before the call, because the prompt takes it while DoTextPrompt is
    // still running.
    dialogs.enqueue(ui::ScriptedAnswer::press(dialogs.caption(ui::captions::kPromptCancel)));
    // The reply goes both ways: on entry it is the default text offered, on return it is the
    // answer. Here "preset 1" is shown in the field and then emptied by the cancel, and the result
    // true means cancelled.
    QString reply = "preset 1";
    EXPECT_TRUE(app->DoTextPrompt("Gamma", "Preset name:", "", reply));
    EXPECT_EQ(reply, "") << "cancelled: empty whatever the default";
    EXPECT_TRUE(app->fUserCancel);
    const ui::DialogRequest& asked = dialogs.shown().back();
    EXPECT_EQ(asked.title, "Gamma");
    EXPECT_EQ(asked.defaultText, "preset 1");
    EXPECT_EQ(asked.maxTextLength, 20);

    // The typed text has 29 characters against the limit of 20, so what comes back must be a
    // leading part of it.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault().typing("a name far longer than twenty"));
    reply = "x";
    EXPECT_FALSE(app->DoTextPrompt("Gamma", "Preset name:", "", reply));
    EXPECT_FALSE(app->fUserCancel);
    EXPECT_LE(reply.size(), 20);
    EXPECT_TRUE(QString("a name far longer than twenty").startsWith(reply));
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
}

// With both flags on, the box has a check box and a second button; with both off it has neither.
// The result is true for a cancel, and fUserCancel follows the latest alert, so the second call
// clears it.
TEST_F(ServicesTest, AlertRecordsItsBoxAndCancelAndAnswersDidCancel)
{
    dialogs.enqueue(ui::ScriptedAnswer::press(dialogs.caption(ui::captions::kAlertCancel)));
    EXPECT_TRUE(app->DoAlert("Place the sensor", true, true));
    EXPECT_TRUE(app->fUserCancel);
    const ui::DialogRequest& withBox = dialogs.shown().back();
    EXPECT_EQ(withBox.message, "Place the sensor");
    EXPECT_FALSE(withBox.checkBoxText.isEmpty()) << "the box offered";
    EXPECT_FALSE(withBox.checkBoxChecked) << "and clear";
    EXPECT_EQ(withBox.buttons.size(), 2) << "OK and Cancel";

    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    EXPECT_FALSE(app->DoAlert("Done", false, false));
    EXPECT_FALSE(app->fUserCancel);
    const ui::DialogRequest& plain = dialogs.shown().back();
    EXPECT_TRUE(plain.checkBoxText.isEmpty());
    EXPECT_EQ(plain.buttons.size(), 1) << "OK alone";
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
}

// The two codes swap 0 and 2 and leave 1 and 3 alone, so popup 0 is firmware 2 and popup 2 is
// firmware 0. Each row is checked in both directions.
TEST(QorvelServices, BacklightCodesByTable)
{
    struct Row {
        int64_t popup, firmware;
    };
    for (const Row row : {Row{0, 2}, Row{1, 1}, Row{2, 0}, Row{3, 3}}) {
        EXPECT_EQ(App::IndexBacklightPopupToFirmware(row.popup), row.firmware) << row.popup;
        EXPECT_EQ(App::IndexFirmwareToBacklightPopup(row.firmware), row.popup) << row.firmware;
    }
    // A code outside the table gives 0, which is also a regular result: popup 2 and popup 7 both
    // give firmware 0. A caller can't tell the two apart from the result alone.
    for (const int64_t other : {int64_t{-1}, int64_t{4}, int64_t{7}, int64_t{255}}) {
        EXPECT_EQ(App::IndexBacklightPopupToFirmware(other), 0) << other;
        EXPECT_EQ(App::IndexFirmwareToBacklightPopup(other), 0) << other;
    }
}

TEST(QorvelServices, ResourcesFolderIsFoundOnceAndKeptWhileItExists)
{
    QTemporaryDir install;
    const QString support = install.filePath("Support");
    ASSERT_TRUE(QDir().mkpath(support + "/Resources"));
    // An empty file is enough, as only its path is used to find the Resources folder beside it.
    QFile program(support + "/zentyrcalqorvel");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    // Counts how often the program file is asked for, which shows whether a call searched or used
    // the value it had kept.
    int looks = 0;
    AnalysisEnvironment env;
    env.executableFile = [&] {
        ++looks;
        return program.fileName();
    };
    Globals globals({});
    App app(globals, env);
    EXPECT_EQ(app.resourcesFolder(), support + "/Resources");
    EXPECT_EQ(app.resourcesFolder(), support + "/Resources");
    EXPECT_EQ(looks, 1) << "kept while it exists";

    // Once the kept folder is gone the next call searches again. It still answers with the path
    // beside the program, although nothing exists there.
    ASSERT_TRUE(QDir(support + "/Resources").removeRecursively());
    EXPECT_EQ(app.resourcesFolder(), support + "/Resources") << "looked for again, named all the same";
    EXPECT_EQ(looks, 2);
    // Without the program file the search finds nothing new, and the earlier path is returned
    // rather than an empty one.
    program.remove();
    EXPECT_EQ(app.resourcesFolder(), support + "/Resources") << "no program file: the former value";
}

TEST_F(ServicesTest, PageSetupKeepsTheSettingsAndAboutShowsTheWindow)
{
    EXPECT_EQ(app->getPrinter(), nullptr);
    // For the page set-up the typed text stands for the paper size, so "612x792" becomes a width
    // of 612 and a height of 792.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault().typing("612x792"));
    EXPECT_TRUE(app->_FilePageSetup_Action());
    ASSERT_NE(app->getPrinter(), nullptr);
    EXPECT_EQ(app->fPrinterWidth, 612);
    EXPECT_EQ(app->fPrinterHeight, 792);
    dialogs.enqueue(ui::ScriptedAnswer::pressCancel());
    EXPECT_TRUE(app->_FilePageSetup_Action()) << "handled, whatever the answer";
    EXPECT_EQ(app->fPrinterWidth, 0) << "a cancelled page set-up clears the values";
    // The result is false although the window was shown; the counter is what proves the call.
    EXPECT_FALSE(app->_MenuItemAbout_Action());
    EXPECT_EQ(abouts, 1);
}

// Follows one error through the whole handler: the box, the report on disk, the upload and then
// the quit with code 0. The report is read back with an XML parser, so badly formed output fails
// too.
TEST_F(ServicesTest, UnhandledErrorWithConsentWritesAndSendsTheErrorReportThenQuits)
{
    setConsent(true);
    EXPECT_TRUE(app->Event_UnhandledException(thrown(std::out_of_range("vector::at"))));
    const QStringList lines = boxLines();
    // At least six lines are needed, and only the first six are compared, because what follows
    // "Stack" depends on the build and the machine.
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(
        lines.mid(0, 6),
        QStringList({"App.UnhandledException", "std::out_of_range", "Error = 0", "Message = vector::at", "", "Stack"}));
    EXPECT_FALSE(dialogs.shown().front().message.endsWith('\n'));

    QFile file(reportFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.firstChildElement("ReportType").text(), "ErrorReportQorvel");
    EXPECT_EQ(root.elementsByTagName("Information").size(), 1);
    EXPECT_FALSE(root.firstChildElement("Hardware").isNull());
    EXPECT_TRUE(root.firstChildElement("Qorvel").isNull()) << "no copy of an analysis report";
    EXPECT_EQ(childNames(root).last(), "Error");
    const QDomElement error = root.firstChildElement("Error");
    EXPECT_EQ(error.firstChildElement("Where").text(), "App.UnhandledException");
    EXPECT_EQ(error.firstChildElement("Message").text(), "vector::at");
    // The test does not wait or run an event loop after the handler returns, so the request must
    // have arrived by then. An upload still pending would be lost when the program quits.
    EXPECT_EQ(server.requestsTo(QString::fromLatin1(net::kErrorReportPath)), 1) << "sent before the quit";
    EXPECT_EQ(quits, std::vector<int>{0});
    EXPECT_TRUE(app->fQuitting);
}

TEST_F(ServicesTest, UnhandledErrorWithAnEmptyMessageReportsUnhandledException)
{
    setConsent(true);
    // This exception carries no message. The box names its kind, "NilObjectException", and leaves
    // the message blank, while the report puts "UnhandledException" there so that its element is
    // not empty.
    EXPECT_TRUE(app->Event_UnhandledException(thrown(base::RuntimeException(base::ExceptionKind::NilObject))));
    const QStringList lines = boxLines();
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[1], "NilObjectException");
    EXPECT_EQ(lines[3], "Message = ") << "the box shows nothing after it";
    QFile file(reportFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(&file));
    EXPECT_EQ(document.documentElement().firstChildElement("Error").firstChildElement("Message").text(),
              "UnhandledException");
    EXPECT_EQ(quits, std::vector<int>{0});
}

TEST_F(ServicesTest, UnhandledErrorWithoutConsentWritesAndSendsNothing)
{
    setConsent(false);
    EXPECT_TRUE(app->Event_UnhandledException(thrown(std::runtime_error("boom"))));
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_FALSE(QFile::exists(reportFile()));
    // Looks at requests to any path, not just the error report's, so nothing at all may have been
    // sent.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(quits, std::vector<int>{0});
}

TEST_F(ServicesTest, UnhandledErrorToAPlainOrSilentHostSendsNothingAndStillQuits)
{
    setConsent(true);
    // One host is a plain http address on the HTTPS server's own port, the other a port where
    // nothing listens. Neither may stop or hold up the quit.
    for (const QUrl& host :
         {QUrl("http://127.0.0.1:" + QString::number(server.port())), test::TlsTestServer::closedPortUrl()}) {
        net::ReportSettings settings;
        settings.preferencesFolder = preferencesFolder();
        settings.reportHost = host;
        makeReports(settings);
        // cleanUpReportUploads and showAbout stay unset here, and the handler has to reach the
        // quit without them.
        AnalysisEnvironment env;
        env.dialogs = &dialogs;
        env.reports = reports.get();
        env.quit = [this](int code) { quits.push_back(code); };
        // A new App for each host starts with fQuitting clear and takes the report writer just
        // made.
        App other(globals, env);
        EXPECT_TRUE(other.Event_UnhandledException(thrown(std::runtime_error("boom"))));
        EXPECT_TRUE(other.fQuitting) << host.toString().toStdString();
    }
    EXPECT_TRUE(server.requests().empty());
    // One quit with code 0 for each of the two hosts.
    EXPECT_EQ(quits, (std::vector<int>{0, 0}));
}

TEST_F(ServicesTest, AThrowInsideAWorkerReachesTheHandlerOnTheGuiThread)
{
    setConsent(false);
    // The exception is caught inside the worker and handed on as an exception_ptr, since one that
    // left the thread function would end the process.
    std::thread worker([this] {
        try {
            throw std::logic_error("worker failed");
        } catch (...) {
            app->handUnhandledException(std::current_exception());
        }
    });
    // After the join the worker is done, and this thread has not handled events yet. An empty list
    // of boxes therefore proves that the work was passed on and not done in the worker.
    worker.join();
    EXPECT_TRUE(dialogs.shown().empty()) << "not on the worker's thread";
    // Waiting this way runs the event loop, which lets the passed-on call execute here; a plain
    // sleep would not.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !quits.empty(); }, 5000));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    // value(3) gives an empty string when the box has fewer lines, so a short message fails the
    // check instead of reading out of range.
    EXPECT_EQ(boxLines().value(3), "Message = worker failed");
}

}  // namespace
}  // namespace zentyr::qorvel

namespace zentyr::qorvel {
namespace {

// A fixed main screen of 900 by 600, so the expected window positions don't depend on the machine.
class MainScreen : public ui::DisplayLayout {
public:
    QVector<Display> activeDisplays() const override { return {}; }
    QRect mainScreen() const override { return {0, 0, 900, 600}; }
};

TEST(QorvelSharedMembers, TheCalibrationProgramsMembersServeThisAppToo)
{
    MainScreen screen;
    AnalysisEnvironment env;
    env.layout = &screen;
    Globals globals({});
    App app(globals, env);
    QWidget window;
    window.resize(660, 249);
    app.DoCenterOnMainScreen(&window, false);
    // Across, half of the free 900 - 660 = 240 is 120. Down, a quarter of the free 600 - 249 = 351
    // is 87.75, cut to 87.
    EXPECT_EQ(window.pos(), QPoint(120, 87));
    app.DoCenterOnMainScreen(&window, true);
    // With the flag on, half of the free height is used: 351 / 2 = 175.5, cut to 175.
    EXPECT_EQ(window.pos(), QPoint(120, 175));
    EXPECT_FALSE(App::GetZentyrIcon().isNull());

    QTemporaryDir root;
    const QString tree = root.filePath("tree");
    // Nested folders with a file at the bottom, so the deletion has to go down the tree and can't
    // just remove an empty folder.
    ASSERT_TRUE(QDir().mkpath(tree + "/a/b"));
    QFile file(tree + "/a/b/file.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(App::DeleteEntireFolder(tree, false), 0);
    EXPECT_FALSE(QFileInfo::exists(tree));
    // A folder that does not exist counts as success, so a caller need not check for it first.
    EXPECT_EQ(App::DeleteEntireFolder(tree, false), 0) << "nothing there";
}

}  // namespace
}  // namespace zentyr::qorvel
