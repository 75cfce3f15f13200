#pragma once
// The advanced settings (page 22) and the tone-curve page (page 20) in the real main window and
// sheet, after page 21 or the stub page 47: the popup module over the library with its file
// popups on "Targets" and "Curves" folders beside a test program folder and in a preferences
// folder, files opened and saved through the application's own file operations, the real
// new-curve window (driven by a script once it shows), a ManualClock for the activation rule.
#include "tests/zentyrcal/pages/CalibrationSettingsFixture.h"
#include "tests/zentyrcal/pagekit/TargetFileWriter.h"

#include "platform/system/ManualClock.h"
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/AppTargetFiles.h"
#include "zentyrcal/app/HostCallback.h"
#include "zentyrcal/pages/TGT_AdvancedCalibrationSettings5.h"
#include "zentyrcal/pages/TGT_Curve.h"
#include "zentyrcal/tools/CurvesNew.h"
#include "zentyrcal/tools/LibraryCurveDisplays.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace zentyr::pages::test {

class AdvancedSettings : public CalibrationSettings {
protected:
    using Page = TGT_AdvancedCalibrationSettings5;
    static constexpr const char* kCalloutSeen = "dontShowAgain_Silent_RLS_CalloutSeen";

    void SetUp() override
    {
        CalibrationSettings::SetUp();
        Page::tThen().reset();
        TGT_Curve::tThen().reset();
        filePopups.folders = [] { return QStringList{programFolder(), QDir::home().filePath("prefs")}; };
        filePopups.openTargetFile = [this](const QString& path) { targetFiles().OpenTargetFile(path); };
        filePopups.openCurveFile = [this](const QString& path) { targetFiles().OpenCurveFile(path); };
        filePopups.preferences = [this]() -> store::Preferences* { return globals->gNewPrefs.get(); };
        filePopups.newCurve = [this] { showNewCurve(); };
        filePopups.takingLibraryReports = &app::takingLibraryReports;
        ownPages = [this](int number) -> app::WizardPage* {
            if (number == Page::kNumber)
                return new Page(context(), {&dialogs, &module(), clock});
            if (number == TGT_Curve::kNumber)
                return new TGT_Curve(context(), {module().context(), clock});
            return nullptr;
        };
    }
    void TearDown() override
    {
        appFiles.reset();
        environment.reset();
        library.reset();
        CalibrationSettings::TearDown();
    }

    // Every display an LCD never calibrated ("FirstCal" "1"); page 21's prompt already seen.
    void start(int count, int mode = 2)
    {
        CalibrationSettings::start(count, mode);
        globals->gNewPrefs->SetValue("dontShowAgain_RLS_CalibrationSettings", true);
        for (int i = 0; i < count; ++i)
            globals->displayInfo()->SetValue(object(i), "FirstCal", "1");
    }

    app::AppTargetFiles& targetFiles()
    {
        if (!appFiles) {
            library.emplace(*globals, host);
            environment.emplace(app::AppEnvironment{*globals, dialogs, *clock});
            environment->targetFiles = &*library;
            appFiles.emplace(*environment);
        }
        return *appFiles;
    }
    static QString programFolder() { return QDir::home().filePath("program"); }
    static QString programTarget(const QString& name)
    {
        const QString folder = QDir(programFolder()).filePath("Targets");
        EXPECT_TRUE(QDir().mkpath(folder));
        return QDir(folder).filePath(name);
    }
    plugins::GammaTargetObject target() { return plugins::GammaTargetObject(host, globals->gGamma); }
    // The current target written by the library at a POSIX path with this gamma.
    void saveTarget(const QString& path, double gamma, const char* declaration = kSaveTargetFile)
    {
        target().SetTargetGammaExt(gamma);
        writeWithLibrary(host, globals->gGamma, declaration, path);
    }

    // The new-curve window as the program shows it, the script run once it is up.
    void showNewCurve()
    {
        tools::LibraryCurveSources sources;
        sources.host = &host;
        sources.current = [this] { return globals->gGamma; };
        sources.tracker = [this] { return globals->gGammaTracker; };
        sources.records = [this] { return globals->displayInfo(); };
        sources.displays = [this]() -> display::DisplayServices* { return GlobalsFixture::world; };
        tools::LibraryCurveDisplays displays(std::move(sources));
        tools::CurveWindowServices services;
        services.displays = &displays;
        services.dialogs = &dialogs;
        services.saveCurve = [this](QString& name, QString& path) { return targetFiles().SaveCurve(name, path); };
        services.refreshInformation = [this] { ++windowRefreshes; };
        ui::DialogContext dialog;
        dialog.build = context();
        tools::CurvesNew shown(dialog, std::move(services), window);
        QTimer::singleShot(0, &shown, [this, &shown] {
            if (newCurveScript)
                newCurveScript(shown);
        });
        ++newCurveWindows;
        shown.ShowModal();
    }
    static QString programCurve(const QString& name)
    {
        const QString folder = QDir(programFolder()).filePath("Curves");
        EXPECT_TRUE(QDir().mkpath(folder));
        return QDir(folder).filePath(name);
    }

    Page& advanced() { return *static_cast<Page*>(sheet().page(Page::kNumber)); }
    // Page 21 at level 2 (entered unless shown) and its Advanced Settings button.
    void detourFrom21()
    {
        if (shown() != 21)
            go(21);
        page().ActionButton()->click();
        ASSERT_EQ(shown(), Page::kNumber);
    }
    QStringList valueLines() { return advanced().m_Str1()->text().split('\n'); }
    void activate()
    {
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(window, &activation);
    }

    std::function<void(tools::CurvesNew&)> newCurveScript;
    int newCurveWindows = 0, windowRefreshes = 0;
    std::shared_ptr<system::ManualClock> clock = std::make_shared<system::ManualClock>();
    std::optional<app::HostTargetFileLibrary> library;
    std::optional<app::AppEnvironment> environment;
    std::optional<app::AppTargetFiles> appFiles;
};

}  // namespace zentyr::pages::test
