#pragma once
// The application object over the real libraries on the simulated displays, with a shell host
// that records what start-up, quit and the menu commands ask of the program's windows and
// framework, in order, between the numbered start-up steps.
#include "common/net/windows/FirstRunPrompt.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/prefs/XmlPreferences.h"
#include "common/ui/DisplayServicesLayout.h"
#include "platform/system/KeyState.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/zentyrcal/app/AppFixture.h"
#include "tests/zentyrcal/app/GlobalsFixture.h"
#include "zentyrcal/app/AppSoftProof.h"
#include "zentyrcal/app/MonitorListRefresh.h"
#include "zentyrcal/app/ShellHost.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <QWidget>

#include <functional>
#include <stdexcept>

namespace zentyr::test {

class RecordingShell : public app::ShellHost {
public:
    void stepReached(int step) override { calls << QStringLiteral("step %1").arg(step); }
    // The program reads the key state; the offscreen platform never reports the key down.
    bool controlKeyHeld() const override { return control || system::processKeyState().isDown(system::Key::Control); }
    void showMaintenance() override
    {
        calls << "maintenance";
        if (onMaintenance)
            onMaintenance();
    }
    void startHelp(const base::HelpLocation&) override { calls << "startHelp"; }
    void displayHelpFile(const QString& page) override { calls << "help " + page; }
    void showWelcome(const QString& page) override
    {
        calls << "welcome";
        if (onWelcome)
            onWelcome(page);
    }
    void automaticUpdateCheck() override { calls << "updateCheck"; }
    void installPictureFactory(const base::Folder&) override { calls << "pictureFactory"; }
    bool monitorListNewVersionAvailable() override
    {
        calls << "monitorListCheck";
        return monitorList ? monitorList->NewVersionAvailable(preferences()) : newerMonitorList;
    }
    void downloadMonitorList() override
    {
        calls << "monitorListDownload";
        if (monitorList)
            download = monitorList->DownloadNewVersion(preferences());
    }
    void showSplash() override
    {
        calls << "splash";
        splashUp = true;
        splashShownAt = clock ? clock->now() : system::Clock::Duration{};
    }
    bool splashExists() const override { return splashUp; }
    void closeSplash() override
    {
        calls << "closeSplash";
        splashUp = false;
        splashClosedAt = clock ? clock->now() : system::Clock::Duration{};
    }
    void processEvents() override { ++eventRounds; }
    void quitFramework(int code) override { calls << QStringLiteral("quit %1").arg(code); }
    void showAbout() override { calls << "about"; }
    void showPreferences() override
    {
        calls << "preferences";
        if (onPreferences)
            onPreferences();
    }
    QWidget* makeToolWindow(tools::ToolWindow kind) override
    {
        ++toolWindowsMade;
        if (failToolWindow)
            throw std::runtime_error("the window could not be made");
        if (toolWindow)
            if (QWidget* made = toolWindow(kind))
                return made;
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    }
    void showValidationResults() override { calls << "validationResults"; }

    // The calls from the named step on, up to the next step.
    QStringList during(int step) const
    {
        QStringList inside;
        bool in = false;
        for (const QString& call : calls) {
            if (call.startsWith("step "))
                in = call == QStringLiteral("step %1").arg(step);
            else if (in)
                inside << call;
        }
        return inside;
    }
    QList<int> steps() const
    {
        QList<int> numbers;
        for (const QString& call : calls)
            if (call.startsWith("step "))
                numbers << call.mid(5).toInt();
        return numbers;
    }

    const system::Clock* clock = nullptr;
    // The real refresh over the preferences of the start, when set.
    app::MonitorListRefresh* monitorList = nullptr;
    std::function<store::Preferences*()> preferences;
    QPointer<store::MonitorListUpdater> download;
    QStringList calls;
    bool control = false, newerMonitorList = false, splashUp = false, failToolWindow = false;
    int eventRounds = 0, toolWindowsMade = 0;
    system::Clock::Duration splashShownAt{}, splashClosedAt{};
    std::function<void()> onMaintenance, onPreferences;
    std::function<void(const QString& page)> onWelcome;
    // The program's own window of a kind, when it gives one; else a plain window.
    std::function<QWidget*(tools::ToolWindow)> toolWindow;
};

class ShellFixture : public GlobalsFixture {
protected:
    void SetUp() override
    {
        GlobalsFixture::SetUp();
        layout = std::make_unique<ui::DisplayServicesLayout>(*world);
        placement = std::make_unique<ui::WindowPlacement>(*layout);
        shell.clock = &clock;
        shell.preferences = [this]() -> store::Preferences* { return globals ? globals->gNewPrefs.get() : nullptr; };
    }
    void TearDown() override
    {
        quit();
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
        GlobalsFixture::TearDown();
    }

    // A new process's globals and application object; the one before is closed first.
    app::App& makeApp()
    {
        quit();
        globals = std::make_unique<app::Globals>(services());
        app::AppEnvironment env{*globals, dialogs, clock};
        env.shell = &shell;
        env.system = &system;
        env.displays = world;
        env.placement = placement.get();
        env.layout = layout.get();
        env.mainWindow = &mainWindow;
        env.dialogContext = &ui.context;
        env.runModal = [this](QWidget& window) { runModal(window); };
        application = std::make_unique<app::App>(env);
        return *application;
    }
    // A first-run prompt window is answered by a press on its button of the caption queued
    // (none: it is closed without an answer); every other window runs as the program runs it.
    void runModal(QWidget& window)
    {
        auto* prompt = qobject_cast<net::FirstRunPrompt*>(&window);
        if (!prompt) {
            app::runUntilClosed(window);
            return;
        }
        prompts << prompt->m_Text()->text();
        boxesBeforePrompt << static_cast<int>(dialogs.shown().size());
        const QString caption = promptAnswers.isEmpty() ? QString() : promptAnswers.takeFirst();
        for (QPushButton* button : {prompt->PB_OK(), prompt->PB_Cancel2()})
            if (button->text() == caption)
                button->click();
        if (prompt->isVisible())
            prompt->close();
        // What the file holds once the prompt is answered, before anything else runs.
        store::XmlPreferences file(store::kCompanyFolder, app::kApplicationName, store::kPreferencesFileName);
        checkInFileAfterPrompt << file.GetValue(QStringLiteral("SU_Check"));
        shareInFileAfterPrompt << file.GetValue(QStringLiteral("shareInformation"));
    }
    // A start whose first-run prompts are answered Yes and No.
    bool start(bool firstRun = true)
    {
        app::App& app = makeApp();
        if (firstRun)
            promptAnswers << "Yes"
                          << "No";
        return app.Event_Open();
    }
    // DoQuit and the Close event of the application object made last.
    void quit()
    {
        if (!application)
            return;
        application->DoQuit();
        application->Event_Close();
        application.reset();
        mainWindow.window.reset();
    }
    store::Preferences& prefs() { return *globals->gNewPrefs; }

    DialogWorld ui;
    QStringList promptAnswers, prompts;  // the first-run prompts' answers to come, and their questions shown
    QList<int> boxesBeforePrompt;        // the dialog boxes shown before each prompt
    QStringList checkInFileAfterPrompt;  // "SU_Check" in the file as each prompt closed
    QStringList shareInFileAfterPrompt;  // "shareInformation" in the file as each prompt closed
    system::ManualClock clock;
    RecordingSystemServices system;
    RecordingShell shell;
    FakeMainWindow mainWindow;
    std::unique_ptr<ui::DisplayServicesLayout> layout;
    std::unique_ptr<ui::WindowPlacement> placement;
    std::unique_ptr<app::Globals> globals;
    std::unique_ptr<app::App> application;
};

}  // namespace zentyr::test
