#pragma once
// The part of WizardApp that is the run's globals: the stores, the library objects, the flags
// and the tool windows, each read from the globals at the moment of asking. The application's
// services and the tests' double stand on it, each naming the globals it answers from.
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
    QWidget* toolWindow(ToolWindow kind) override;
    void keepToolWindow(ToolWindow kind, QWidget* window) override;
    WizardMenus wizardMenus() override;
    void lookUpTechnology(const plugins::GammaObject& display, int64_t& gamut, int64_t& backlight) override;
    base::Result<QString> preferencesChildFolder(const QString& name) const override;
    QString writableAppFolder() const override;
    std::optional<QString> systemProfilesFolder() const override;
    void refreshTargetWindows() override;

protected:
    virtual Globals& runGlobals() = 0;
    static QPointer<QWidget>& toolWindowOf(Globals& globals, ToolWindow kind);
};

}  // namespace zentyr::app
