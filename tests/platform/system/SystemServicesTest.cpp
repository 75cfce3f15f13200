/*
 * Checks the desktop services with their surroundings replaced: links go to a recording function,
 * sleep and wake come from a manual source, and there is no bus and no X display to reach. Rig
 * puts these parts together and hands them to the services, so a test calls the services and then
 * reads what arrived in the rig. The link and folder tests look at the status code as well as at
 * the list of opened addresses, because a refused request must not reach the opener at all. The
 * cursor test works on the application's real override cursor, which all tests in the process
 * share.
 */
#include "platform/system/DesktopSystemServices.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace zentyr::system {
namespace {

// Services whose opener records instead of opening, and whose sleep word comes from the test.
struct Rig {
    Rig()
    {
        auto source = std::make_unique<ManualSleepWakeSource>();
        // The plain pointer is taken before the source is moved into the options; afterwards it is
        // the test's only way to reach it.
        sleepWake = source.get();
        DesktopOptions options;
        options.sessionBusAddress = "unix:path=/nonexistent/bus";
        options.systemBusAddress = "unix:path=/nonexistent/bus";
        // The function keeps a pointer to this Rig, so a Rig has to stay where it was built. The
        // answer is read at each call, which lets a test change openerAnswer between two links.
        options.openUrl = [this](const QUrl& url) {
            opened.push_back(url);
            return openerAnswer;
        };
        options.sleepWake = std::move(source);
        // An empty list of displays, so no X server can provide a keep-awake in these tests.
        options.xDisplays = QStringList();
        services = std::make_unique<DesktopSystemServices>(std::move(options));
    }
    std::vector<QUrl> opened;
    bool openerAnswer = true;
    ManualSleepWakeSource* sleepWake = nullptr;
    // Declared last and so destroyed first: the list and the answer used by the opener function
    // are still there while the services shut down.
    std::unique_ptr<DesktopSystemServices> services;
};

constexpr int kRefused = static_cast<int>(SystemError::RefusedLink);

TEST(SystemServicesTest, WebLinksOtherThanHttpAndHttpsAreRefusedAndNeverOpened)
{
    const struct {
        const char* name;
        const char* link;
    } refused[] = {
        {"file", "file:///etc/passwd"},
        {"file in capitals", "FILE:///etc/passwd"},
        {"javascript", "javascript:alert(1)"},
        {"javascript with blanks", " javascript:alert(1)"},
        {"scheme-less host", "www.example.com"},
        {"scheme-less path", "/usr/bin/xterm"},
        {"plain words", "open the pod bay doors"},
        {"empty", ""},
        {"mailto", "mailto:someone@example.com"},
        {"ftp", "ftp://example.com/file"},
        {"data", "data:text/html,<script>alert(1)</script>"},
        {"http without a host", "http:///path"},
        {"blank inside", "https://example.com/a b"},
        {"option-like", "--help"},
    };
    // One rig for all rows, so the check after the loop covers every refused link at once.
    Rig rig;
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        const base::Status status = rig.services->openWebLink(row.link);
        EXPECT_EQ(status.code(), kRefused);
        // The free check must agree with the service about each link.
        EXPECT_FALSE(checkWebLink(row.link));
    }
    EXPECT_TRUE(rig.opened.empty());
}

TEST(SystemServicesTest, HttpAndHttpsLinksReachTheOpenerUnchanged)
{
    Rig rig;
    ASSERT_TRUE(rig.services->openWebLink("https://www.example.com/help?page=3&lang=de#top"));
    ASSERT_TRUE(rig.services->openWebLink("HTTP://example.com"));
    ASSERT_EQ(rig.opened.size(), 2u);
    EXPECT_EQ(rig.opened[0].toString(), "https://www.example.com/help?page=3&lang=de#top");
    // Compares the host and not the whole text, since QUrl turns the scheme into lower case when
    // it parses the address.
    EXPECT_EQ(rig.opened[1].host(), "example.com");

    // The link is fine and the opener says no, which has to be reported as a failure and not as a
    // refused link.
    rig.openerAnswer = false;
    EXPECT_EQ(rig.services->openWebLink("https://example.com").code(), static_cast<int>(SystemError::Failed));
}

TEST(SystemServicesTest, ShowFolderTakesOnlyAnExistingLocalFolder)
{
    Rig rig;
    const QString folder = QDir::home().filePath("Profiles");
    // mkpath() also succeeds when the folder already exists, so one left by an earlier run does no
    // harm.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(rig.services->showFolder(folder));
    ASSERT_EQ(rig.opened.size(), 1u);
    EXPECT_TRUE(rig.opened[0].isLocalFile());
    // The opener is expected to get the canonical path, with symbolic links resolved, which can
    // differ from the text that was passed in.
    EXPECT_EQ(rig.opened[0].toLocalFile(), QDir(folder).canonicalPath());

    // This file really exists, so its refusal below shows that existing is not enough: the path
    // has to be a folder.
    QFile file(QDir::home().filePath("file.icc"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The bad values are a missing path, a file, a relative name, an empty string and a web
    // address. The relative name is refused although a folder called that was made in the home
    // folder above.
    for (const QString& bad : {QDir::home().filePath("missing"), file.fileName(), QString("Profiles"), QString(),
                               QString("https://example.com")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_EQ(rig.services->showFolder(bad).code(), static_cast<int>(SystemError::NoSuchFolder));
    }
    // Still the one entry from the good folder, so none of the bad paths got through.
    EXPECT_EQ(rig.opened.size(), 1u);
}

TEST(SystemServicesTest, MailLinksOnlyAsPlainMailtoAddresses)
{
    const struct {
        const char* name;
        const char* link;
        bool opened;
    } rows[] = {
        {"an address", "mailto:help@example.com", true},
        {"scheme in capitals", "MAILTO:help@example.com", true},
        {"no address", "mailto:", false},
        {"no @", "mailto:help", false},
        {"an attachment asked for", "mailto:help@example.com?attach=/etc/passwd", false},
        {"a body", "mailto:help@example.com?body=hi", false},
        {"option-like address", "mailto:-x@example.com", false},
        {"a web link", "https://example.com", false},
        {"file", "file:///etc/passwd", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A rig of its own for each row, so the count of opened links is 0 or 1 for that row
        // alone.
        Rig rig;
        const base::Status status = rig.services->openMailLink(row.link);
        EXPECT_EQ(bool(status), row.opened);
        EXPECT_EQ(rig.opened.size(), row.opened ? 1u : 0u);
        if (!row.opened)
            EXPECT_EQ(status.code(), kRefused);
        else
            EXPECT_EQ(rig.opened[0].scheme().toLower(), "mailto");
    }
    Rig rig;
    EXPECT_EQ(rig.services->openWebLink("mailto:help@example.com").code(), kRefused) << "the web call still refuses it";
}

TEST(SystemServicesTest, AnInjectedSleepWakeSourceReachesSubscribers)
{
    Rig rig;
    QSignalSpy sleeping(rig.services.get(), &SystemServices::goingToSleep);
    QSignalSpy waking(rig.services.get(), &SystemServices::wokeUp);
    rig.sleepWake->sleep();
    EXPECT_EQ(sleeping.count(), 1);
    EXPECT_EQ(waking.count(), 0);
    rig.sleepWake->wake();
    // A second wake without a sleep between is passed on too: the signals are counted as they come
    // and not paired.
    rig.sleepWake->wake();
    EXPECT_EQ(sleeping.count(), 1);
    EXPECT_EQ(waking.count(), 2);
}

TEST(SystemServicesTest, HidingTheCursorDoesNotCountAndShowingUndoesIt)
{
    Rig rig;
    // The override cursor belongs to the whole application, so the test first makes sure that none
    // was left set.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_TRUE(rig.services->hideCursor());
    // Qt stacks override cursors, and two set in a row would need two restores. The single
    // showCursor() below must be enough, so the second hide may not add another one.
    ASSERT_TRUE(rig.services->hideCursor());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    ASSERT_TRUE(rig.services->showCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    ASSERT_TRUE(rig.services->showCursor()) << "showing a shown cursor is harmless";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    ASSERT_TRUE(rig.services->hideCursor());
    // Destroys the services while the cursor is hidden; without a restore in that step the
    // application would stay without a visible cursor.
    rig.services.reset();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor comes back with the services gone";
}

TEST(SystemServicesTest, WithoutAnyInhibitServiceKeepAwakeIsNotSupported)
{
    Rig rig;
    // Neither a bus nor a display can be reached here, so there is nothing that could grant the
    // hold.
    const auto token = rig.services->keepAwake("Measuring");
    EXPECT_EQ(token.code(), static_cast<int>(SystemError::NotSupported));
    // Zero is accepted as a token that holds nothing, while 7, which was not handed out here, is
    // reported as unknown.
    EXPECT_TRUE(rig.services->allowSleep(0));
    EXPECT_EQ(rig.services->allowSleep(7).code(), static_cast<int>(SystemError::UnknownToken));
    EXPECT_TRUE(rig.services->beep());
    // A file that does not exist is reported to the caller through the returned status.
    EXPECT_EQ(rig.services->playSound("/nonexistent/EndReading.wav").code(), static_cast<int>(SystemError::Failed));
}

}  // namespace
}  // namespace zentyr::system
