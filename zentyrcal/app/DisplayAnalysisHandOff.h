#pragma once
// The start of the display-analysis program from the main window: a new hand-off object
// (Qorvel_Timer) made and started once; the caller keeps no reference to it.
namespace zentyr::process {
class ProgramLauncher;
}

namespace zentyr::app {

class App;

class DisplayAnalysisHandOff {
public:
    virtual ~DisplayAnalysisHandOff() = default;
    virtual void GoDisplayAnalysis() = 0;
};

// A new Qorvel_Timer for each start; it deletes itself when its hand-off ends.
class QorvelHandOff : public DisplayAnalysisHandOff {
public:
    // launcher: none for the system's detached launcher.
    explicit QorvelHandOff(App& app, process::ProgramLauncher* launcher = nullptr) : m_app(app), m_launcher(launcher) {}
    void GoDisplayAnalysis() override;

private:
    App& m_app;
    process::ProgramLauncher* m_launcher;
};

}  // namespace zentyr::app
