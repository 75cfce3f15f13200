#pragma once
// The save-target page in the real main window over the real libraries on two simulated
// displays: the sheet on the display-matching track with page 41 before it and page 1 after it
// as stubs, both displays ticked for matching, the real page order over the program's wizard
// world (which moves the main window onto a display it makes current), the program's side of
// the save pane, dialogs answered by script. Target files land in the test home's preferences
// folder.
#include "common/plugins/GammaTarget.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "tests/zentyrcal/pages/DisplaySetupFixture.h"
#include "tests/zentyrcal/pagekit/StoredPreference.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppTargetFiles.h"
#include "zentyrcal/app/HostWizardWorld.h"
#include "zentyrcal/pages/CAL_SaveTarget.h"
#include "zentyrcal/app/HostTargetSaveWorld.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <algorithm>

namespace zentyr::pages::test {

class SaveTarget : public DisplaySetup {
protected:
    // Both displays ticked; current is the display the wizard works on when page 43 is reached
    // from page 41.
    void openFrom41(int current = 0, const ui::builder::TextResolver& texts = {})
    {
        start(2);
        if (current != 0)
            wizardWorld.makeDisplayCurrent(current);
        library = std::make_unique<app::HostTargetFileLibrary>(*globals, host);
        app::AppEnvironment env{*globals, dialogs, rig.clock()};
        env.targetFiles = library.get();
        env.dialogContext = &worldUi.context;
        env.placement = app.simulatedPlacement.get();
        application = std::make_unique<app::App>(env);
        saveWorld = std::make_unique<HostTargetSaveWorld>(*application);
        hostWorld = std::make_unique<app::HostWizardWorld>(
            app::HostWizardWorld::Wiring{*application, host, [this]() -> QWidget* { return window.data(); }});
        matchOrder = std::make_unique<app::WizardPageOrder>(*hostWorld);

        ui::builder::BuildContext context = pagesContext();
        if (texts)
            context.texts = texts;
        app::AppDialog::install({worldUi.context.build,
                                 &app,
                                 &help,
                                 wizardPageFactory(context, dialogs, {.saveTarget = saveWorld.get()}),
                                 {},
                                 matchOrder.get(),
                                 [] { return std::optional<bool>(false); },
                                 hostWorld.get()});
        window = &app::AppDialog::instance();
        window->show();
        app::WizardState::shared().setTrack(app::kTrackMatching);
        app::WizardState::shared().matchMonitor = {true, true, false, false, false, false};
        sheet().setCurrentNumber(41);
        wizardPage(41).WP_Next();
        ASSERT_EQ(shown(), CAL_SaveTarget::kNumber);
    }

    CAL_SaveTarget& page() { return *static_cast<CAL_SaveTarget*>(sheet().page(CAL_SaveTarget::kNumber)); }
    TargetSaveControl& pane() { return *page().TargetSaveControl1(); }
    ui::CopyPasteTextField& field() { return *pane().m_ProfileName(); }
    QPushButton& next() { return *window->NextButton(); }

    static QString targetsFolder()
    {
        return store::PreferencesUtils::GetFolderItemForPreferencesFolder("Orvanta", "ZentyrCal").value() + "/Targets";
    }
    void saveAs(const QString& name)
    {
        field().setText(name);
        pane().SaveButton()->click();
    }
    // "otherTarget" as Preferences.xml holds it, read with an XML parser.
    QString storedOtherTarget() { return storedPreference(globals->gNewPrefs->filePath(), "otherTarget"); }
    // The error dialogs the pane showed.
    std::vector<ui::DialogRequest> paneErrors() const
    {
        std::vector<ui::DialogRequest> errors;
        for (const ui::DialogRequest& request : dialogs.shown())
            if (request.kind == ui::DialogKind::Error && request.details.join('\n').contains("App-SaveTarget"))
                errors.push_back(request);
        return errors;
    }
    size_t errorBoxes() const
    {
        return size_t(
            std::count_if(dialogs.shown().begin(), dialogs.shown().end(),
                          [](const ui::DialogRequest& request) { return request.kind == ui::DialogKind::Error; }));
    }
    // Answers for the error dialogs a failed write brings.
    void answerErrors(int count = 3)
    {
        for (int i = 0; i < count; ++i)
            dialogs.enqueue(ui::ScriptedAnswer::press("OK"));
    }
    // The saved view, whole.
    void expectSavedView(const QString& path)
    {
        EXPECT_TRUE(next().isEnabled());
        EXPECT_EQ(page().StaticText2()->text(), "Your target has been created and saved");
        EXPECT_TRUE(visibleFlag(page().CongratulationsRectangle()));
        EXPECT_TRUE(page().TargetCreatedControl1()->isVisible());
        EXPECT_TRUE(page().TargetCreatedControl1()->CheckMarkCanvas()->isVisible());
        EXPECT_EQ(page().TargetCreatedControl1()->m_Instructions2()->text(), "Congratulations");
        EXPECT_EQ(page().TargetCreatedControl1()->m_Path()->text(), "Your target has been saved to " + path + "\r");
        EXPECT_EQ(page().TargetCreatedControl1()->m_Instructions1()->text(),
                  "To match displays on other computers to the displays on this computer:\n"
                  "- Copy the target file to the other computers\n"
                  "- Select this target file when you recalibrate\n");
        EXPECT_FALSE(pane().isEnabled());
        EXPECT_FALSE(pane().SaveButton()->isEnabled());
    }
    void expectUnsavedView()
    {
        EXPECT_FALSE(next().isEnabled());
        EXPECT_TRUE(page().CongratulationsRectangle()->isHidden());
        EXPECT_EQ(page().StaticText2()->text(), "Name and save your new target");
        EXPECT_TRUE(pane().isEnabled());
        EXPECT_TRUE(pane().SaveButton()->isEnabled());
    }

    std::unique_ptr<app::HostTargetFileLibrary> library;
    std::unique_ptr<app::App> application;
    std::unique_ptr<HostTargetSaveWorld> saveWorld;
    std::unique_ptr<app::HostWizardWorld> hostWorld;
    std::unique_ptr<app::WizardPageOrder> matchOrder;
};

}  // namespace zentyr::pages::test
