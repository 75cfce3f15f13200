/*
 * Builds a complete tray program around doubles that record, so that a test can start it, drive it
 * and read what it did. make writes the flags, fills in the services and parts, and constructs the
 * application and then the program on it; open also fires Event_Open. A test that has to change
 * something between the two calls make and fires the event itself. The doubles are members of the
 * fixture and the program works through pointers and references to them, so they can be adjusted
 * and read at any time during a test.
 */
#pragma once
// The utility's start-up on injected services: the doubles of the background tasks (displays,
// trackers, records), a tray folder of its own holding fake zentyrcal and zentyrengage
// executables, a status item and windows that record, and a launcher that keeps arguments.
#include "tests/zentyrtray/tasks/TasksFixture.h"
#include "zentyrtray/app/UtilityProgram.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

namespace zentyr::test {

// The program owns the item, so everything it receives goes to a Log that belongs to the fixture
// and stays readable whatever happens to the item.
class RecordingMenuItem : public tray::MenuStatusItem {
public:
    struct Log {
        std::vector<QImage> icons;
        QStringList toolTips;
        int popUps = 0;
        // Tests call this to play a click on the icon. It is empty until the program has set its
        // handler, and calling an empty std::function throws.
        std::function<void()> click;
        std::function<void()> aboutToOpen;
    };
    explicit RecordingMenuItem(Log& log) : m_log(log) {}
    void setIcon(const QImage& picture) override { m_log.icons.push_back(picture); }
    void setToolTip(const QString& text) override { m_log.toolTips << text; }
    void setClickHandler(std::function<void()> handler) override { m_log.click = std::move(handler); }
    // The menu pointer is ignored, since tests read the entries from the program's own menu
    // object.
    void setMenu(QMenu*, std::function<void()> aboutToOpen) override { m_log.aboutToOpen = std::move(aboutToOpen); }
    // Only counts and shows nothing, so a click returns at once and does not wait for a choice.
    void popUp(QMenu&) override { ++m_log.popUps; }

private:
    Log& m_log;
};

class RecordingWindows : public tray::TrayWindows {
public:
    int preferences = 0, profileWindows = 0, profileClosed = 0;
    // Runs while a profile window counts as open, which lets a test look at the state in the
    // middle of the command.
    std::function<void()> whileProfileOpen;
    void showPreferences() override { ++preferences; }
    std::unique_ptr<tray::ProfileManagementWindow> newProfileManagement() override
    {
        // There is no real modal loop: showModal runs the hook, if one is set, and returns. Each
        // window reports to the RecordingWindows that made it, which therefore has to outlive it.
        struct Window : tray::ProfileManagementWindow {
            RecordingWindows* owner;
            void showModal() override
            {
                if (owner->whileProfileOpen)
                    owner->whileProfileOpen();
            }
            void close() override { ++owner->profileClosed; }
        };
        ++profileWindows;
        auto window = std::make_unique<Window>();
        window->owner = this;
        return window;
    }
};

// Starts no process. Each launch is recorded and reported as a success, so tests check the program
// path and arguments and not an effect.
class ArgumentLauncher : public process::ProgramLauncher {
public:
    struct Launch {
        QString program;
        QStringList arguments;
    };
    std::vector<Launch> launches;
    std::function<void()> onLaunch;
    base::Result<qint64> launch(const QString& program, const QStringList& arguments, const QString&) override
    {
        launches.push_back({program, arguments});
        // Called after the launch is stored, so the hook can already find it at the end of
        // launches.
        if (onLaunch)
            onLaunch();
        return qint64(1);
    }
};

// A void function, as GoogleTest's fatal assertions need one and cannot stand in a constructor. A
// failure here returns from this function only; the caller goes on.
inline void writeExecutable(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    // A newly created file has no execute permission, so it is added for the owner. The call
    // replaces the whole set, which is why read and write are named again.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

class ProgramFixture : public TrayFixture {
protected:
    // The folder name is a parameter so that a derived fixture can put the utility under an
    // awkward path. Both executables exist before a test body runs, so a test that wants one
    // missing removes it before open.
    explicit ProgramFixture(const QString& folderName = QStringLiteral("tray"))
    {
        folder = QDir(root.path()).filePath(folderName);
        QDir().mkpath(folder);
        writeExecutable(QDir(folder).filePath("zentyrcal"));
        writeExecutable(QDir(folder).filePath("zentyrengage"));
        keys.control = false;
    }
    ~ProgramFixture() override
    {
        // The program refers to the application and has to go first. The doubles are still alive
        // here, because members are destroyed only after this body.
        program.reset();
        app.reset();
    }

    // Flags in the utility's folder, then the application object and its program.
    void make(const QStringList& flags = {"log"}, const QString& busAddress = {})
    {
        // An empty list writes no file and queues no answer. Otherwise the flags go one to a line
        // and exactly one answer is queued for the box they cause; a surplus answer would be taken
        // by the next dialog of the test.
        if (!flags.isEmpty()) {
            const QString prefs = tray::FlagsAndLog::preferencesFolder();
            QFile file(QDir(prefs).filePath("ZentyrTray.config"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(flags.join('\n').toUtf8());
            // The flags box that tells the support person what is on.
            dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
        }
        auto s = services(&plugins);
        s.displays = &displays;
        s.displayFacts = &facts;
        s.launcher = &argumentLauncher;
        s.applicationFolder = folder;
        // Replaced only if the test supplied its own; otherwise the one that services() filled in
        // stays.
        if (systemServices)
            s.system = systemServices;
        app = std::make_unique<tray::UtilityApp>(std::move(s));
        tray::ProgramParts parts;
        parts.windows = &windows;
        parts.whatsNew = whatsNewSource;
        parts.makeStatusItem = [this]() -> std::unique_ptr<tray::MenuStatusItem> {
            // Counted for either kind of item, so a test can see that rebuilding the menu does not
            // make a second one.
            ++itemsMade;
            if (realStatusItem)
                return std::make_unique<tray::TrayStatusItem>();
            return std::make_unique<RecordingMenuItem>(item);
        };
        // Without an address the program gets one that leads nowhere, so a test never reaches the
        // session bus of the desktop it runs on.
        parts.busAddress = busAddress.isEmpty() ? QStringLiteral("unix:path=/nonexistent/zentyr-no-bus") : busAddress;
        // Stored in an optional, so "never called" can be told apart from "called with false".
        parts.setQuitOnLastWindowClosed = [this](bool quit) { quitOnLastWindowClosed = quit; };
        program = std::make_unique<tray::UtilityProgram>(*app, std::move(parts));
    }
    void open(const QStringList& flags = {"log"}, const QString& busAddress = {})
    {
        make(flags, busAddress);
        program->Event_Open();
    }
    QString logText() const
    {
        QFile file(QDir(tray::FlagsAndLog::preferencesFolder()).filePath("ZentyrTray.log"));
        // A missing log reads as empty text, the same as an empty one.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void writeRecordsWithDates(const std::vector<std::pair<RecordSpec, QString>>& rows)
    {
        // Splits each row in two, because the records and their dates are written by separate
        // helpers. The display id is in both lists and ties a date to its record.
        std::vector<RecordSpec> specs;
        std::vector<std::pair<display::DisplayId, QString>> dates;
        for (const auto& row : rows) {
            specs.push_back(row.first);
            dates.emplace_back(row.first.id, row.second);
        }
        writeRecords(plugins, facts, specs);
        writeRecordDates(plugins, facts, dates);
    }
    // The menu's entries as "title|tag|on", separators as "-".
    QStringList menuRows() const
    {
        QStringList rows;
        for (QAction* action : program->menu().fNSMenuItems())
            rows << (action->isSeparator() ? QStringLiteral("-")
                                           : QStringLiteral("%1|%2|%3")
                                                 .arg(action->text())
                                                 .arg(action->data().toLongLong())
                                                 .arg(action->isEnabled() ? "on" : "off"));
        return rows;
    }
    // Gives the first entry with the tag, or null if there is none. Separators are skipped because
    // their unset data would read as tag 0. The pointer is good only until the next rebuild of the
    // menu.
    QAction* entry(int64_t tag) const
    {
        for (QAction* action : program->menu().fNSMenuItems())
            if (!action->isSeparator() && action->data().toLongLong() == tag)
                return action;
        return nullptr;
    }
    void advanceMs(int64_t milliseconds) { clock->advance(std::chrono::milliseconds(milliseconds)); }

    QTemporaryDir root;
    QString folder;
    // Has to stay above facts and plugins, which are both constructed from it; members are
    // initialized in the order of their declaration.
    FakeDisplays displays;
    store::SystemDisplayFacts facts{displays};
    FakeTrayPlugins plugins{displays};
    ArgumentLauncher argumentLauncher;
    RecordingWindows windows;
    RecordingMenuItem::Log item;
    int itemsMade = 0;
    // Has to be set before make or open has the program create its item.
    bool realStatusItem = false;  ///< the desktop's own item over QSystemTrayIcon instead of the recording one
    std::optional<bool> quitOnLastWindowClosed;
    tray::WhatsNewSource* whatsNewSource = nullptr;    ///< none: no reply
    system::SystemServices* systemServices = nullptr;  ///< none: the recording one
    // Declared before the program that refers to it, so the order of destruction is right even
    // without the explicit resets.
    std::unique_ptr<tray::UtilityApp> app;
    std::unique_ptr<tray::UtilityProgram> program;
};

}  // namespace zentyr::test
