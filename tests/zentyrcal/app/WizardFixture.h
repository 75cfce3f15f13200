#pragma once
// The main window over stub pages, with the application as a double: it counts quits and
// beeps, answers the program mode, the displays and the monitor database as the test sets
// them, its shared objects from its own globals or a rig's, and records the help pages and
// messages asked for.
#include "platform/system/SystemServices.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/zentyrcal/app/WorldDouble.h"
#include "zentyrcal/app/AppDialog.h"
#include "zentyrcal/app/AppDialogAccess.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/app/GlobalsWizardApp.h"
#include "zentyrcal/wizard/InteractiveHelp.h"
#include "zentyrcal/app/RuntimeExceptions.h"
#include "zentyrcal/wizard/StubPages.h"
#include "zentyrcal/wizard/WizardState.h"

#include <QHash>
#include <QStringList>

#include <functional>

namespace zentyr::app::test {

class AppDouble : public GlobalsWizardApp {
public:
    ui::WindowPlacement& placement() override { return place; }
    void DoQuit() override { ++quits; }
    void DoBeep() override { ++beeps; }
    int AppFlavor() const override { return flavor; }
    bool IsOneClickCalibration() const override { return oneClick; }
    bool oneClickPromptForName() const override { return promptForName; }
    void closeSoftProofDialog() override
    {
        if (softProofOpen)
            ++softProofClosed;
        softProofOpen = false;
    }
    void mainWindowClosed() override
    {
        ++closes;
        DoQuit();
    }
    int displayCount() const override { return displays; }
    // A rig's current display object, else the display the test names.
    ui::DisplayId currentDisplayId() const override
    {
        return realGlobals ? realGlobals->currentDisplayId() : displayId;
    }
    bool currentDisplayCalibratedWithRecord() const override { return calibratedWithRecord; }
    void MsgBox(const QString& text) override { messages.append(text); }
    void DisplayHelpFile(const QString& name) override { helpFiles.append(name); }
    // As the system's opener: anything but http and https is refused.
    bool openWebLink(const QString& link) override
    {
        if (!system::checkWebLink(link))
            return false;
        links.append(link);
        return true;
    }
    int64_t lookUpMakeAndModel(QString& make, QString& model) const override
    {
        if (knownMake.isEmpty())
            return -1;
        make = knownMake;
        model = knownModel;
        return 0;
    }
    void storeMakeAndModel(const QString& make, const QString& model) override { stored.append(make + "/" + model); }
    void markDisplayIdentified() override { ++identified; }
    bool controlKeyHeld() const override { return control; }
    QString languageCode() const override { return language; }
    bool DoingAmbientLight() const override
    {
        if (!displayObject)
            throw RuntimeException(ExceptionKind::NilObject, "no current display object");
        return ambientLight == 1;
    }
    // The program's main window, as the application reaches it.
    MainWindowAccess* mainWindow() override { return &mainAccess; }
    // The records a test holds in place of the globals' (none but a rig's start-up reads them).
    store::DisplayInfo* displayRecords() override
    {
        return ownRecords ? ownRecords : GlobalsWizardApp::displayRecords();
    }
    Globals& runGlobals() override { return realGlobals ? *realGlobals : g; }
    tools::OpenToolWindows& toolWindows() override
    {
        return toolWindowsDouble ? *toolWindowsDouble : GlobalsWizardApp::toolWindows();
    }
    QWidget* makeToolWindow(tools::ToolWindow kind) override { return newToolWindow ? newToolWindow(kind) : nullptr; }

    Globals g{GlobalsServices{}};
    Globals* realGlobals = nullptr;            // a rig's globals in place of g
    store::DisplayInfo* ownRecords = nullptr;  // the test's records in place of the globals'
    // The open tool windows: the globals' own unless a test hands in a double; a new window
    // from the test's maker (none: none is made).
    tools::OpenToolWindows* toolWindowsDouble = nullptr;
    std::function<QWidget*(tools::ToolWindow)> newToolWindow;
    AppDialogAccess mainAccess;
    zentyr::test::TwoScreens screens;
    ui::WindowPlacement place{screens};
    int quits = 0, beeps = 0, closes = 0, softProofClosed = 0, identified = 0;
    int flavor = 0, displays = 1;
    bool oneClick = false, promptForName = false, softProofOpen = false, calibratedWithRecord = false, control = false;
    bool displayObject = true;  // Globals.gGamma
    int64_t ambientLight = 0;   // its Lutorix.mAmbientLight
    ui::DisplayId displayId = zentyr::test::kLeftDisplay;
    QString knownMake, knownModel, language = "ENU";
    QStringList messages, helpFiles, stored, links;
};

// Next page by a table; a page not in it is followed by -1 (the workflow ends).
class OrderDouble : public WizardSheet::PageOrder {
public:
    int NextPage(WizardSheet&, int page) override { return next.value(page, -1); }
    int NextPageNormal(WizardSheet&, int page) override { return normal.value(page, -1); }
    QHash<int, int> next{{12, 4}, {4, 21}, {21, 22}, {22, 1}, {25, 51}, {53, 25}};
    QHash<int, int> normal;
};

class Wizard : public testing::Test {
protected:
    void SetUp() override { WizardState::shared().reset(); }
    void TearDown() override
    {
        delete window;
        WizardState::shared().reset();
    }

    AppDialog& open()
    {
        app.ownRecords = &displayWorld.info;
        AppDialog::install({world.context.build,
                            &app,
                            &help,
                            stubPageFactory(),
                            {},
                            &order,
                            [this]() -> std::optional<bool> { return buttonDown; },
                            &displayWorld});
        window = &AppDialog::instance();
        return *window;
    }
    WizardSheet& sheet() { return *window->PagePanel1(); }
    StubPage& stub(int number) { return *static_cast<StubPage*>(sheet().page(number)); }
    // Any page by number, the real ones too: the navigation calls are every page's.
    WizardPage& wizardPage(int number) { return *sheet().page(number); }
    int shown() { return sheet().currentNumber(); }
    int top() const { return WizardState::shared().returnTop(); }
    int track() const { return WizardState::shared().track(); }

    zentyr::test::DialogWorld world;
    AppDouble app;
    InteractiveHelp help{{}};
    OrderDouble order;
    WorldDouble displayWorld;  // the display object the step list reads, as the program always has one
    std::optional<bool> buttonDown = false;
    QPointer<AppDialog> window;
};

}  // namespace zentyr::app::test
