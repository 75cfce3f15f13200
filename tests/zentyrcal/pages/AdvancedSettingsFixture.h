#pragma once
// The advanced settings (page 22) in the real main window and sheet, after page 21 or the stub
// page 47: the popup module over the library with its file popups on "Targets" folders beside
// a test program folder and in a preferences folder, files opened through the application's
// own file operations, a ManualClock for the activation rule.
#include "tests/zentyrcal/pages/CalibrationSettingsFixture.h"
#include "tests/zentyrcal/pages/TargetFileWriter.h"

#include "platform/system/ManualClock.h"
#include "zentyrcal/app/AppEnvironment.h"
#include "zentyrcal/app/AppTargetFiles.h"
#include "zentyrcal/pages/TGT_AdvancedCalibrationSettings5.h"

#include <QApplication>
#include <QDir>

namespace zentyr::pages::test {

class AdvancedSettings : public CalibrationSettings {
protected:
    using Page = TGT_AdvancedCalibrationSettings5;
    static constexpr const char* kCalloutSeen = "dontShowAgain_Silent_RLS_CalloutSeen";

    void SetUp() override
    {
        CalibrationSettings::SetUp();
        Page::tThen().reset();
        filePopups.folders = [] { return QStringList{programFolder(), QDir::home().filePath("prefs")}; };
        filePopups.openTargetFile = [this](const QString& path) { targetFiles().OpenTargetFile(path); };
        filePopups.preferences = [this]() -> store::Preferences* { return globals->gNewPrefs.get(); };
        ownPages = [this](int number) -> app::WizardPage* {
            if (number != Page::kNumber)
                return nullptr;
            return new Page(context(), {&dialogs, &module(), clock});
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

    std::shared_ptr<system::ManualClock> clock = std::make_shared<system::ManualClock>();
    std::optional<app::HostTargetFileLibrary> library;
    std::optional<app::AppEnvironment> environment;
    std::optional<app::AppTargetFiles> appFiles;
};

}  // namespace zentyr::pages::test
