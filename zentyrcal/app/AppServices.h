#pragma once
// What the calibration application's start-up wires together, in this one place: the display
// layout over the display services, window placement, the dialog service that places each
// dialog on its display, the store's message sinks (developer blocks to Utils.DebugMsgBox,
// user messages to the dialog service), the measurement controls with the pointer and the
// displays' colour spaces, the globals over the plug-in host and the application object.
#include "common/store/prefs/StoreMessages.h"
#include "common/store/records/DisplayFacts.h"
#include "common/ui/Cursor.h"
#include "common/ui/QtDialogService.h"
#include "common/ui/builder/HelpRouter.h"
#include "common/ui/builder/KindRegistry.h"
#include "platform/display/x11/PointerButtons.h"
#include "platform/system/Clock.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppDisplayProfile.h"
#include "zentyrcal/app/AppGamma.h"
#include "zentyrcal/app/DisplayColorSpaces.h"
#include "zentyrcal/app/DisplayLayoutAdapter.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/ShellHost.h"
#include "zentyrcal/tools/LibraryInformationDisplays.h"

namespace zentyr::app {

// What the program adds to the application object's environment; none of it in tests.
struct ProgramParts {
    ShellHost* shell = nullptr;
    MainWindowAccess* mainWindow = nullptr;
    net::ShareInfo* reports = nullptr;
};

class AppServices {
public:
    // dialogs: a service to use in place of the application's own Qt dialogs (tests);
    // system: the desktop's services (the alert sound), none for a silent program.
    // The application object's quit is its DoQuit.
    AppServices(plugin::PluginHost& host, display::DisplayServices& displays, ui::DialogService* dialogs = nullptr,
                system::SystemServices* system = nullptr, ProgramParts parts = {});
    ~AppServices();  // gives the store its previous sinks back
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    Globals& globals() { return m_globals; }
    const ui::DialogContext& context() const { return m_dialogContext; }
    /// The router every window built from now on asks for its controls' help (the build
    /// context keeps pointing at the one router, so the interactive help can take it over).
    void setHelpRouter(ui::builder::HelpRouter router) { m_help = std::move(router); }
    ui::CursorControl& cursor() { return m_cursor; }
    system::Clock& clock() { return m_clock; }
    ui::DialogService& dialogs() { return *m_dialogs; }
    ui::WindowPlacement& placement() { return m_placement; }
    App& app() { return m_app; }

private:
    // The process clock as it is at each call: the simulation installs its own at start-up.
    class ProcessClock : public system::Clock {
    public:
        Duration now() const override { return system::processClock()->now(); }
        TimerId schedule(Duration delay, Callback callback) override
        {
            return system::processClock()->schedule(delay, std::move(callback));
        }
        TimerId scheduleRepeating(Duration period, Callback callback) override
        {
            return system::processClock()->scheduleRepeating(period, std::move(callback));
        }
        void cancel(TimerId id) override { system::processClock()->cancel(id); }
        void wait(Duration duration) override { system::processClock()->wait(duration); }
        void block(Duration duration) override { system::processClock()->block(duration); }
    };

    ui::DialogContext dialogContext(MainWindowAccess* mainWindow);
    AppEnvironment appEnvironment(display::DisplayServices& displays, system::SystemServices* system,
                                  const ProgramParts& parts);
    void showStoreMessage(const store::UserMessage& message);

    DisplayServicesLayout m_layout;
    ui::WindowPlacement m_placement;
    ui::builder::KindRegistry m_kinds;
    ui::builder::PictureCache m_pictures;
    ui::builder::HelpRouter m_help;           // nothing to ask until interactive help exists
    display::x11::PointerButtons m_pointer;   // the window-moved timers' button state
    colordevice::ColorDevice& m_colorDevice;  // the process's, shared with the library
    DisplayColorSpaces m_colorSpaces;
    ui::CursorControl m_cursor;
    ui::DialogContext m_dialogContext;
    ui::QtDialogService m_qtDialogs;
    ui::DialogService* m_dialogs;
    store::SystemDisplayFacts m_facts;
    Globals m_globals;
    tools::LibraryInformationDisplays m_informationDisplays;
    ProcessClock m_clock;
    HostAppGamma m_gamma;
    HostAppDisplayProfile m_displayProfile;
    HostWhatsNewSource m_whatsNew;
    HostTargetFileLibrary m_targetFiles;
    App m_app;
    store::DebugSink m_previousDebugSink;
    store::UserSink m_previousUserSink;
};

}  // namespace zentyr::app
