/*
 * Builds UtilityApp objects around doubles that write down what they are asked, so a test calls
 * the application and then reads the records. The fixture owns the doubles and hands out plain
 * pointers to most of them, so an application object must not outlive its fixture. Those made by
 * one fixture share its clock, records and list of quits. Quitting only adds a status to that
 * list, and the test process runs on. For mutexes a real second process is used, since the tests
 * need a holder outside their own process.
 */
#pragma once
// An application object of the utility with injected services: a ManualClock, the scripted
// dialog service, a recording SystemServices, status item, program launcher and about window
// factory, a Control key the test sets, and a sensor library double. Nothing process-wide.
#include "common/texts/Catalogue.h"
#include "common/ui/ScriptedDialogService.h"
#include "platform/process/ProgramLauncher.h"
#include "platform/system/ManualClock.h"
#include "platform/system/SystemServices.h"
#include "tests/support/TempHome.h"
#include "zentyrtray/core/TrayPlugins.h"
#include "zentyrtray/core/UtilityApp.h"
#include "zentyrtray/core/VersionInfo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace zentyr::test {

// The application object's globals as the start-up leaves them: the permit, the preferences
// store and the calibration program found (whose records the utility reads).
inline void setStartGlobals(tray::UtilityApp& app)
{
    // makeApp() does not fill these in, so a test that depends on the permit, the preferences or
    // the program name calls this itself.
    app.globals().gSemaphore = std::make_unique<tray::OnePermit>();
    app.globals().gPrefs = std::make_shared<store::Kwx_Prefs>("Orvanta", "ZentyrTray", "Preferences");
    app.globals().gMainAppName = QStringLiteral("ZentyrCal");
}

// The status log's entries after the date and time prefix ("d t - ").
inline QStringList statusEntries(tray::UtilityApp& app)
{
    QStringList lines;
    for (const QString& line : app.state().fStatusLog.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Cuts at the first " - " only, so "d t - a - b" gives "a - b". A line without the
        // separator is kept whole.
        const qsizetype dash = line.indexOf(QStringLiteral(" - "));
        lines << (dash >= 0 ? line.mid(dash + 3) : line);
    }
    return lines;
}

// A child that takes a mutex and keeps it until its input closes.
class Holder {
public:
    // Returns once the child has printed its first line, so the mutex is already taken, or
    // refused, when the test goes on. The tests expect "held" or "busy"; a child that fails to
    // start or stays silent leaves the answer empty.
    explicit Holder(const QString& name)
    {
        m_child.start(binPath("zentyr_process_helper"), {"hold", name});
        // One deadline covers the whole loop: output that arrives in pieces without a line end
        // does not start a new 60 seconds.
        const QDeadlineTimer deadline(60000);
        while (!m_child.canReadLine() && !deadline.hasExpired())
            if (!m_child.waitForReadyRead(int(deadline.remainingTime())))
                break;
        m_answer = QString::fromUtf8(m_child.readLine()).trimmed();
    }
    ~Holder()
    {
        // End of input is the child's signal to let go. Waiting for its exit matters, because the
        // next statement may try the same mutex; a child still running after 30 seconds is killed.
        m_child.closeWriteChannel();
        if (!m_child.waitForFinished(30000))
            m_child.kill();
    }
    const QString& answer() const { return m_answer; }

private:
    QProcess m_child;
    QString m_answer;
};

// Both libraries of the utility, from the build's folder; the first failure.
inline base::Status loadTrayLibraries(plugin::PluginHost& host)
{
    // Stops at the first failure, so the second library is not tried when the first does not load.
    for (const char* module : {"liblutorix.so", "libphotrix.so"})
        if (base::Status loaded = host.loadModule(binPath(module).toStdString()); !loaded.ok())
            return loaded;
    return {};
}

// Sounds and speech are recorded and then answered with NotSupported, so a test sees both that the
// request was made and how the caller copes with the refusal. The other requests succeed without
// doing anything to the desktop.
class RecordingSystemServices : public system::SystemServices {
public:
    QStringList spoken, played, folders;
    base::Result<system::KeepAwakeToken> keepAwake(const QString&) override { return system::KeepAwakeToken(1); }
    base::Status allowSleep(system::KeepAwakeToken) override { return {}; }
    base::Status beep() override { return {}; }
    base::Status playSound(const QString& file) override
    {
        played << file;
        return notSupported();
    }
    base::Status speak(const QString& text) override
    {
        spoken << text;
        return notSupported();
    }
    base::Status hideCursor() override { return {}; }
    base::Status showCursor() override { return {}; }
    base::Status openWebLink(const QString&) override { return {}; }
    base::Status openMailLink(const QString&) override { return {}; }
    base::Status showFolder(const QString& path) override
    {
        folders << path;
        return {};
    }

private:
    static base::Status notSupported() { return base::Error{int(system::SystemError::NotSupported), "not here"}; }
};

// Keeps each picture and tooltip in order, so a test can also prove that nothing was set. The
// click handler is dropped, so a click cannot be played through this item.
class RecordingStatusItem : public tray::StatusItem {
public:
    std::vector<QImage> icons;
    QStringList toolTips;
    void setIcon(const QImage& picture) override { icons.push_back(picture); }
    void setToolTip(const QString& text) override { toolTips << text; }
    void setClickHandler(std::function<void()>) override {}
};

// Starts nothing and reports success with 1 as the process id. Only the program is kept; arguments
// and folder are not recorded.
class RecordingLauncher : public process::ProgramLauncher {
public:
    QStringList programs;
    base::Result<qint64> launch(const QString& program, const QStringList&, const QString&) override
    {
        programs << program;
        return qint64(1);
    }
};

class TestKeys : public system::KeyState {
public:
    bool control = false;
    // Any key other than Control reads as up, whatever the test sets.
    bool isDown(system::Key key) const override { return key == system::Key::Control && control; }
};

struct AboutLog {
    struct Made {
        bool onStartup, showUserName;
        int seconds;
    };
    std::vector<Made> made;
    // Totals over all windows the factory made, not kept for each window.
    int hidden = 0, waited = 0;
};
class RecordingAboutWindows : public tray::AboutWindowFactory {
public:
    AboutLog log;
    std::unique_ptr<tray::AboutWindow> make(bool onStartup, bool showUserName, int seconds) override
    {
        struct Window : tray::AboutWindow {
            AboutLog* log;
            void hide() override { ++log->hidden; }
            void waitUntilHidden() override { ++log->waited; }
        };
        log.made.push_back({onStartup, showUserName, seconds});
        auto window = std::make_unique<Window>();
        // The window reports to the factory's log through a pointer, so its hides and waits stay
        // readable after it is gone, but the factory must outlive it.
        window->log = &log;
        return window;
    }
};

class TrayFixture : public testing::Test {
protected:
    // Base constructors run before the members of a derived fixture, so the name is set by the
    // time an initializer there calls makeApp().
    TrayFixture() { QCoreApplication::setApplicationName("ZentyrTray"); }

    tray::UtilityServices services(tray::TrayPlugins* plugins = nullptr)
    {
        tray::UtilityServices s;
        s.clock = clock;
        s.dialogs = &dialogs;
        s.system = &system;
        s.launcher = &launcher;
        s.keys = &keys;
        s.plugins = plugins;
        s.aboutWindows = &aboutWindows;
        s.quit = [this](int status) { quits.push_back(status); };
        // Reads the field at each call, so a test can move the date and time after the application
        // object has been made.
        s.now = [this] { return now; };
        s.applicationFolder = QCoreApplication::applicationDirPath();
        s.executablePath = QCoreApplication::applicationFilePath();
        s.version = {5, 2, 1, 14, tray::kStageFinal};
        return s;
    }
    // The application object as the Open event leaves its start values.
    std::unique_ptr<tray::UtilityApp> makeApp(tray::TrayPlugins* plugins = nullptr)
    {
        auto app = std::make_unique<tray::UtilityApp>(services(plugins));
        // The start values are not set by the constructor call alone, so tests should get their
        // object here.
        app->state().SetStartValues(QCoreApplication::applicationDirPath());
        return app;
    }
    // Uses the first three numbers of the version given in services(); change both together.
    QString boxTitle() const { return QStringLiteral("ZentyrTray 5.2.1"); }

    // Shared with the application object, so advancing it in a test moves the time that object
    // sees.
    std::shared_ptr<system::ManualClock> clock = std::make_shared<system::ManualClock>();
    ui::ScriptedDialogService dialogs{[](QStringView key) { return texts::textForKey(key); }};
    RecordingSystemServices system;
    RecordingLauncher launcher;
    TestKeys keys;
    RecordingAboutWindows aboutWindows;
    std::vector<int> quits;
    QDateTime now{QDate(2026, 3, 4), QTime(17, 5)};
};

}  // namespace zentyr::test
