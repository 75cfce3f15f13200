// The HTTP socket: its end events and progress window by a table of event sequences, then
// against the local HTTPS server: a 404 download, the synchronous GET, a transfer followed by
// its window, and Cancel, which closes the socket and then the window.
#include "common/net/HTTPSock.h"
#include "common/base/Utils.h"
#include "common/texts/Catalogue.h"
#include "common/ui/DialogContext.h"
#include "common/ui/Progress.h"
#include "common/ui/builder/KindRegistry.h"
#include "tests/support/TlsTestServer.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace zentyr::net {
namespace {

using test::respond;
using test::TestRoute;
using test::TlsTestServer;

class SocketTest : public testing::Test {
protected:
    void SetUp() override
    {
        context.build.kinds = &kinds;
        context.build.texts = [](QStringView key) { return texts::textForKey(key); };
        previousListener = base::Utils::setDebugListener([this](const QString& text) { debug << text; });
        server.route("/file", respond(200, body, "application/octet-stream"));
        server.route("/missing", respond(404, "gone"));
        url = server.url("/file");
        countWindowsOf(socket);
    }
    // The program's factory: a progress window given the socket's source; kept and counted.
    void countWindowsOf(HTTPSock& sock)
    {
        sock.setProgressWindowFactory([this](ProgressSource& source) {
            ++windowsMade;
            window = new ui::Progress(context);
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            window->SetSocket(&source);
            windows.emplace_back(window);
            return window.data();
        });
    }
    void TearDown() override { base::Utils::setDebugListener(previousListener); }
    bool waitDone()
    {
        return QTest::qWaitFor([this] { return socket.mDone.load(); }, 10000);
    }

    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::DialogContext context;
    TlsTestServer server;
    QNetworkAccessManager network;
    HttpsClient client{network, TlsTestServer::testCa()};
    HTTPSock socket{client};
    QUrl url;
    QByteArray body = QByteArray(300 * 1024, 'x');
    int windowsMade = 0;
    QPointer<ui::Progress> window;
    std::vector<std::unique_ptr<ui::Progress>> windows;
    QStringList debug;
    base::Utils::DebugListener previousListener;
};

// The handlers as the transfer raises them, one row per sequence of events.
struct EventRow {
    const char* name;
    bool showProgress;
    std::function<void(HTTPSock&)> events;
    int windows;
    const char* statusText;  // the window's label after the events; nullptr: no window left open
    bool done;
    QStringList debug;
};

TEST_F(SocketTest, EventsByTable)
{
    const EventRow rows[] = {
        {"progress without mShowProgress makes no window",
         false,
         [](HTTPSock& s) {
             for (int i = 1; i <= 3; ++i)
                 s.Event_ReceiveProgress(140 * i, 1000);
         },
         0,
         nullptr,
         false,
         {}},
        {"three reports make one window",
         true,
         [](HTTPSock& s) {
             for (int i = 1; i <= 3; ++i)
                 s.Event_ReceiveProgress(140 * i, 1000);
         },
         1,
         "Update 42 / 100",
         false,
         {}},
        {"an error without a window",
         false,
         [](HTTPSock& s) { s.Event_Error(-5); },
         0,
         nullptr,
         true,
         {"HTTPSock.Error -5"}},
        {"an error closes the window",
         true,
         [](HTTPSock& s) {
             s.Event_ReceiveProgress(10, 100);
             s.Event_Error(7);
         },
         1,
         nullptr,
         true,
         {"HTTPSock.Error 7"}},
        {"a page without a window",
         false,
         [](HTTPSock& s) { s.Event_PageReceived({}, 200, "page"); },
         0,
         nullptr,
         true,
         {"HTTPSock.PageReceived"}},
        {"a page closes the window",
         true,
         [](HTTPSock& s) {
             s.Event_ReceiveProgress(10, 100);
             s.Event_PageReceived({}, 500, {});
         },
         1,
         nullptr,
         true,
         {"HTTPSock.PageReceived"}},
        {"a download complete closes the window quietly",
         true,
         [](HTTPSock& s) {
             s.Event_ReceiveProgress(10, 100);
             s.Event_DownloadComplete({}, 200, {});
         },
         1,
         nullptr,
         true,
         {}},
    };
    for (const EventRow& row : rows) {
        SCOPED_TRACE(row.name);
        HTTPSock fresh(client);
        windowsMade = 0;
        window = nullptr;
        debug.clear();
        countWindowsOf(fresh);
        fresh.mShowProgress = row.showProgress;
        row.events(fresh);
        EXPECT_EQ(windowsMade, row.windows);
        EXPECT_EQ(fresh.mDone.load(), row.done);
        EXPECT_EQ(debug, row.debug);
        if (row.statusText) {
            ASSERT_TRUE(window);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->m_Status()->text(), row.statusText);
            EXPECT_EQ(window->m_Progress()->value(), 420);
            EXPECT_EQ(window->m_Progress()->maximum(), 1000);
            EXPECT_EQ(fresh.mProgress.data(), window.data());
        } else {
            EXPECT_FALSE(fresh.mProgress) << "closed and dropped";
            if (window) {
                EXPECT_FALSE(window->isVisible());
            }
        }
    }
}

TEST_F(SocketTest, DownloadAnswered404EndsDoneWithItsStatus)
{
    QTemporaryDir dir;
    socket.Get(server.url("/missing"), dir.filePath("list"));
    ASSERT_TRUE(waitDone());
    EXPECT_EQ(socket.GetStatus(), 404);
    EXPECT_TRUE(debug.isEmpty()) << debug.join('|').toStdString();
}

TEST_F(SocketTest, SynchronousGetLeavesDoneAloneAndShowsNoWindow)
{
    socket.mShowProgress = true;
    EXPECT_EQ(socket.Get(url, 5).size(), body.size());
    EXPECT_EQ(socket.GetStatus(), 200);
    EXPECT_TRUE(socket.Get(TlsTestServer::closedPortUrl("/file"), 5).isEmpty()) << "empty on failure";
    EXPECT_FALSE(socket.mDone.load());
    EXPECT_EQ(windowsMade, 0);
    EXPECT_TRUE(debug.isEmpty());
}

TEST_F(SocketTest, ProgressWindowFollowsTheTransfer)
{
    socket.mShowProgress = true;
    QByteArray page;
    QObject::connect(&socket, &HTTPSock::pageReceived, [&](int, const QByteArray& content) { page = content; });
    socket.Get(url);
    ASSERT_TRUE(waitDone());
    EXPECT_EQ(page.size(), body.size());
    EXPECT_EQ(windowsMade, 1) << "one window for the whole transfer";
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible()) << "the end closed it";
    EXPECT_EQ(window->m_Status()->text().right(9), "100 / 100");
    EXPECT_EQ(window->m_Progress()->maximum(), body.size());
    EXPECT_FALSE(socket.mProgress) << "forgotten at the end";
    EXPECT_EQ(debug, QStringList{"HTTPSock.PageReceived"});
}

TEST_F(SocketTest, CancelClosesTheSocketThenTheWindow)
{
    TestRoute slow = respond(200, QByteArray(512 * 1024, 'x'), "application/octet-stream");
    slow.delay = std::chrono::seconds(5);  // still under way when Cancel is pressed
    server.route("/slow", slow);
    socket.mShowProgress = true;
    bool visibleAtCancel = false;
    bool failedBeforeWindowClosed = false;
    QObject::connect(&socket, &HTTPSock::pageReceived, [&] { ADD_FAILURE() << "the transfer was not cancelled"; });
    socket.setProgressWindowFactory([this, &visibleAtCancel](ProgressSource& source) {
        window = new ui::Progress(context);
        windows.emplace_back(window);
        window->SetSocket(&source);
        QTimer::singleShot(0, window, [this, &visibleAtCancel] {
            visibleAtCancel = window->isVisible();
            window->m_Cancel()->click();
        });
        return window.data();
    });
    QObject::connect(&socket, &HTTPSock::failed, [&] { failedBeforeWindowClosed = window && window->isVisible(); });
    // Progress reports arrive only while the body does: feed one by hand, then cancel.
    socket.Get(server.url("/slow"));
    socket.Event_ReceiveProgress(1, 100);
    ASSERT_TRUE(waitDone());
    EXPECT_TRUE(visibleAtCancel);
    EXPECT_FALSE(failedBeforeWindowClosed) << "the socket's end closes the window first";
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(socket.mProgress);
    EXPECT_EQ(debug, QStringList{"HTTPSock.Error 5"}) << "closed: OperationCanceledError";
}

}  // namespace
}  // namespace zentyr::net
