// The HTTP socket and its progress window against a local server: the window made at the
// first progress, fed and closed at the end; none without mShowProgress; Cancel closes the
// socket, which ends the transfer as a failure.
#include "common/net/HTTPSock.h"
#include "common/ui/DialogContext.h"
#include "common/ui/Progress.h"
#include "common/ui/builder/KindRegistry.h"

#include <QHttpServer>
#include <QHttpServerResponder>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace zentyr::net {
namespace {

// The server, the socket and the progress windows run on the test's own thread, so nothing moves
// unless the event loop runs. Members are destroyed in reverse order: the windows go before the
// socket they were attached to and before the context they were built with.
class SocketTest : public testing::Test {
protected:
    void SetUp() override
    {
        context.build.kinds = &kinds;
        // The handler reads body when a request arrives, so a test can replace the content after
        // SetUp.
        server.route("/file", [this](const QHttpServerRequest&, QHttpServerResponder&& responder) {
            responder.write(body, "application/octet-stream");
        });
        // Without a port argument the system picks a free one; 0 means that listening failed.
        const quint16 port = server.listen(QHostAddress::LocalHost);
        ASSERT_NE(port, 0);
        url = QUrl(QString("http://127.0.0.1:%1/file").arg(port));
        socket.setProgressWindowFactory([this](ProgressSource& source) {
            ++windowsMade;
            window = new ui::Progress(context);
            // With this attribute set Qt would delete the window on closing, but windows owns it
            // and the test still reads its label and bar afterwards.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            window->SetSocket(&source);
            windows.emplace_back(window);
            return window.data();
        });
    }
    bool waitDone()
    {
        // qWaitFor runs the event loop while it waits and returns false if the socket is not done
        // within 10 seconds.
        return QTest::qWaitFor([this] { return socket.mDone; }, 10000);
    }

    ui::builder::KindRegistry kinds = ui::builder::KindRegistry::withPlainKinds();
    ui::DialogContext context;
    QHttpServer server;
    QNetworkAccessManager network;
    HTTPSock socket{network};
    QUrl url;
    QByteArray body = QByteArray(300 * 1024, 'x');
    int windowsMade = 0;
    // Becomes null if the window is deleted, so the tests can check that it still exists before
    // reading it.
    QPointer<ui::Progress> window;
    std::vector<std::unique_ptr<ui::Progress>> windows;
};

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
    // The text "100 / 100" is nine characters long, so whatever stands before it is not compared.
    EXPECT_EQ(window->m_Status()->text().right(9), "100 / 100");
    // The bar counts bytes: 300 * 1024 makes a maximum of 307200.
    EXPECT_EQ(window->m_Progress()->maximum(), body.size());
    EXPECT_FALSE(socket.mProgress) << "forgotten at the end";
}

TEST_F(SocketTest, NoWindowWithoutShowProgress)
{
    socket.Get(url);
    ASSERT_TRUE(waitDone());
    EXPECT_EQ(windowsMade, 0);
}

TEST_F(SocketTest, CancelClosesTheSocket)
{
    body = QByteArray(64 * 1024 * 1024, 'x');  // long enough to be cancelled on the way
    socket.mShowProgress = true;
    QString failure;
    bool visibleAtCancel = false;
    QObject::connect(&socket, &HTTPSock::failed, [&](const QString& reason) { failure = reason; });
    QObject::connect(&socket, &HTTPSock::pageReceived, [&] { ADD_FAILURE() << "the transfer was not cancelled"; });
    // Replaces the factory from SetUp, because this window has to press its own Cancel button.
    socket.setProgressWindowFactory([this, &visibleAtCancel](ProgressSource& source) {
        window = new ui::Progress(context);
        windows.emplace_back(window);
        window->SetSocket(&source);
        // The zero timer fires once control is back in the event loop, after the factory has
        // handed the window to the socket. Clicking directly here would cancel before the socket
        // had its window. Using window as the context drops the call if the window is gone by
        // then.
        QTimer::singleShot(0, window, [this, &visibleAtCancel] {
            visibleAtCancel = window->isVisible();
            window->m_Cancel()->click();
        });
        return window.data();
    });
    socket.Get(url);
    ASSERT_TRUE(waitDone());
    EXPECT_TRUE(visibleAtCancel);
    EXPECT_FALSE(failure.isEmpty()) << "closing the socket ends the transfer as a failure";
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(socket.mProgress);
}

}  // namespace
}  // namespace zentyr::net
