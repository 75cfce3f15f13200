#pragma once
// The part of WizardApp that is the run's globals: the stores, the library objects, the flags
// and the tool windows, each read from the globals at the moment of asking. The application's
// services and the tests' double stand on it, each naming the globals it answers from.
#include "zentyrcal/app/GlobalsToolWindows.h"
#include "zentyrcal/wizard/WizardApp.h"

namespace zentyr::app {

class Globals;

class GlobalsWizardApp : public WizardApp {
public:
    store::XmlPreferences* preferences() override;
    store::Kwx_Prefs* trayPreferences() override;
    store::DisplayInfo* displayRecords() override;
    store::DisplayFacts* displayFacts() override;
    LibraryObjects library() override;
    base::Result<bool> makeDisplayCurrent(int index) override;
    // Fails without a plug-in host, as when the tracker cannot be walked.
    base::Status resetCorrectedBrightness(const std::vector<bool>& matchMonitor) override;
    bool fullCalibration() override;
    void setFullCalibration(bool full) override;
    int realCRT() override;
    void setRealCRT(int handling) override;
    tools::OpenToolWindows& toolWindows() override { return m_toolWindows; }
    WizardMenus wizardMenus() override;
    void lookUpTechnology(const plugins::GammaObject& display, int64_t& gamut, int64_t& backlight) override;
    base::Result<QString> preferencesChildFolder(const QString& name) const override;
    QString writableAppFolder() const override;
    std::optional<QString> systemProfilesFolder() const override;

protected:
    virtual Globals& runGlobals() = 0;
    // A new tool window of a kind, not yet shown; none where the application makes none.
    virtual QWidget* makeToolWindow(tools::ToolWindow kind);

private:
    GlobalsToolWindows m_toolWindows{{[this]() -> Globals& { return runGlobals(); },
                                      [this]() -> ui::WindowPlacement& { return placement(); },
                                      [this](tools::ToolWindow kind) { return makeToolWindow(kind); }}};
};

}  // namespace zentyr::app
