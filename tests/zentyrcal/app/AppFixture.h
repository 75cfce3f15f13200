#pragma once
// An application object over doubles: globals with both preference stores in the test's home
// (no plug-in host), the scripted dialogs, a ManualClock, a SystemServices that records what it
// was asked, a current display object and a main window that count their calls, and a fixed
// main screen.
#include "common/texts/Catalogue.h"
#include "common/ui/NetbookControls.h"
#include "common/ui/ScriptedDialogService.h"
#include "common/ui/WindowPlacement.h"
#include "platform/system/ManualClock.h"
#include "tests/support/RecordingSystemServices.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppGamma.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/wizard/MainWindowAccess.h"
#include "zentyrcal/pagekit/FileTypes.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QMenuBar>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace zentyr::test {

// A current display object whose loads answer a chosen code.
class FakeGamma : public app::AppGamma {
public:
    bool exists() const override { return present; }
    void GammaOn() override
    {
        calls << "GammaOn";
        gammaOn = true;
    }
    void GammaOff() override
    {
        calls << "GammaOff";
        gammaOn = false;
    }
    int64_t ApplyCorrection(int32_t reportErrors, int32_t includeLuminance) override
    {
        calls << QStringLiteral("ApplyCorrection(%1,%2)").arg(reportErrors).arg(includeLuminance);
        return loadCode;
    }
    int64_t SetLinear() override
    {
        calls << "SetLinear";
        return loadCode;
    }
    display::DisplayId GetMonitorHandle() const override { return displayId; }
    int64_t mAmbientLight() const override { return ambientMode; }
    double ambientLightY() const override { return ambientY; }
    bool isFirstGammaObject() const override { return first; }

    bool present = true;
    bool gammaOn = false;
    int64_t loadCode = 0;
    display::DisplayId displayId = 7;
    int64_t ambientMode = 0;
    double ambientY = 0;
    bool first = true;
    QStringList calls;
};

class NoButtons : public ui::WizardButtons {
public:
    QAbstractButton* BackButton() override { return nullptr; }
    QAbstractButton* NextButton() override { return nullptr; }
    QAbstractButton* HelpButton() override { return nullptr; }
};

// Counts every touch; instance() makes the window at the first call, as the real one does.
class FakeMainWindow : public app::MainWindowAccess {
public:
    bool exists() const override { return static_cast<bool>(window); }
    QWidget& instance() override
    {
        ++touches;
        if (!window)
            window = mainWindowFrame ? std::make_unique<QMainWindow>() : std::make_unique<QWidget>();
        return *window;
    }
    bool currentPageMonitorChanged() override
    {
        ++touches;
        return monitorChanged;
    }
    ui::WizardButtons& wizardButtons() override { return buttons; }
    int currentPageNumber() override { return window ? pageNumber : -1; }
    QWidget* currentPage() override { return window ? page : nullptr; }
    void currentPageBack() override { ++backs; }
    void watchMenus(QMenuBar& bar) override { watched = &bar; }

    bool mainWindowFrame = false;  // a main window that takes the menu bar, as the real one
    std::unique_ptr<QWidget> window;
    QMenuBar* watched = nullptr;
    bool monitorChanged = false;
    int touches = 0;
    int pageNumber = 12;
    QWidget* page = nullptr;
    int backs = 0;
    NoButtons buttons;
};

class FixedLayout : public ui::DisplayLayout {
public:
    QVector<Display> activeDisplays() const override { return {{1, main}, {7, QRect(1920, 0, 1280, 1024)}}; }
    QRect mainScreen() const override { return main; }
    QRect main{0, 0, 1920, 1080};
};

class AppFixture : public testing::Test {
protected:
    AppFixture()
    {
        dialogs.setTextResolver([](QStringView key) { return texts::textForKey(key); });
        (void)app::buildFileTypes();  // as the program's main does before the application
        globals.LoadPreferences();
    }
    app::AppEnvironment environment()
    {
        app::AppEnvironment env{globals, dialogs, clock};
        env.system = &system;
        env.placement = &placement;
        env.layout = &layout;
        env.gamma = &gamma;
        env.mainWindow = &mainWindow;
        return env;
    }
    app::App& makeApp()
    {
        m_app = std::make_unique<app::App>(environment());
        return *m_app;
    }
    void setLevel(int64_t level) { globals.gNewPrefs->SetValue(QStringLiteral("programMode"), level); }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
    }

    app::Globals globals{app::GlobalsServices{}};
    ui::ScriptedDialogService dialogs;
    system::ManualClock clock;
    RecordingSystemServices system;
    FakeGamma gamma;
    FakeMainWindow mainWindow;
    FixedLayout layout;
    ui::WindowPlacement placement{layout};

private:
    std::unique_ptr<app::App> m_app;
};

}  // namespace zentyr::test
