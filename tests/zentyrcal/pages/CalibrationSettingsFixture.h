#pragma once
// Page 21 and the colour-temperature pages in the real main window and sheet over the real
// libraries on one or two simulated displays: the real page order over the globals, pages 5
// and 6 real, the pages around them stubs (47 one that offers the advanced detour), the target
// popups and the display chooser as doubles that record what the page asks of them, dialogs
// answered by script, preferences read back with an XML parser.
#include "common/colour/Daylight.h"
#include "common/plugins/PluginDeclarations.h"
#include "common/ui/builder/HelpRouter.h"
#include "common/ui/builder/KindRegistry.h"
#include "platform/plugin/AbiStructures.h"
#include "tests/zentyrcal/app/GlobalsFixture.h"
#include "tests/zentyrcal/pages/GlobalsWorld.h"
#include "tests/zentyrcal/pagekit/StoredPreference.h"
#include "tests/zentyrcal/app/WizardFixture.h"
#include "zentyrcal/app/WizardPageOrder.h"
#include "zentyrcal/pagekit/PagePictures.h"
#include "zentyrcal/pages/AdvancedDetour.h"
#include "zentyrcal/pages/CLR_KelvinPages.h"
#include "zentyrcal/app/ModulePopups.h"
#include "zentyrcal/pages/SelectMonitorControl.h"
#include "zentyrcal/pages/TGT_CalibrationSettings.h"
#include "zentyrcal/pages/WizardPageFactory.h"
#include "zentyrcal/tools/CurveEditor.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QTest>

#include <map>
#include <optional>

namespace zentyr::pages::test {

// Selections made by code, as the popup module makes them: with the popup hidden.
inline void quietly(QComboBox& popup, const std::function<void()>& change)
{
    const bool shown = !popup.isHidden();
    popup.hide();
    change();
    popup.setVisible(shown);
}

// The target popups: fixed rows, the current target's row as the test sets it; every call
// noted as "<operation>" or "<operation>:<text>" with the display it was made for.
class PopupsDouble : public TargetPopupOperations {
public:
    enum Kind { Gamma, WhitePoint, Luminance };
    std::map<Kind, QStringList> rows{
        {Gamma, {"1.8", "2.2 - Recommended", "-", "Curve", "Other..."}},
        {WhitePoint, {"5000K", "6500K - Recommended", "-", "Other..."}},
        {Luminance, {"100 cd/m²", "120 cd/m² - Recommended", "-", "Other..."}},
    };
    std::map<Kind, int> current{{Gamma, 1}, {WhitePoint, 1}, {Luminance, 1}};
    QStringList calls;
    std::function<int()> display = [] { return 0; };

    void GammaPopup_Setup(QComboBox& popup) override { setup(Gamma, popup, "GammaPopup_Setup"); }
    void GammaPopup_SetToCurrentTarget(QComboBox& popup) override { select(Gamma, popup, "GammaPopup_Select"); }
    void GammaPopup_Hit(QComboBox& popup, int index, const QString& text) override
    {
        hit(Gamma, popup, QString("GammaPopup_Hit:%1:%2").arg(index).arg(text));
    }
    void WhitePointPopup_Setup(QComboBox& popup) override { setup(WhitePoint, popup, "WhitePointPopup_Setup"); }
    void WhitePointPopup_SetToCurrentTarget(QComboBox& popup) override
    {
        select(WhitePoint, popup, "WhitePointPopup_Select");
    }
    void WhitePointPopup_Hit(QComboBox& popup, const QString& text) override
    {
        hit(WhitePoint, popup, "WhitePointPopup_Hit:" + text);
    }
    void LuminancePopup_Setup(QComboBox& popup) override { setup(Luminance, popup, "LuminancePopup_Setup"); }
    void LuminancePopup_SetToCurrentTarget(QComboBox& popup) override
    {
        select(Luminance, popup, "LuminancePopup_Select");
    }
    void LuminancePopup_Hit(QComboBox& popup, const QString& text) override
    {
        hit(Luminance, popup, "LuminancePopup_Hit:" + text);
    }

    void TargetPopup_Setup(QComboBox&) override {}
    void TargetPopup_SetToCurrentTarget(QComboBox&) override {}
    void TargetPopup_Hit(QComboBox&, int, const QString&) override {}
    const PopupsContext* context() const override { return nullptr; }

    QStringList hits() const { return calls.filter("_Hit:"); }

private:
    void note(const QString& call) { calls << QString("%1@%2").arg(call).arg(display()); }
    void setup(Kind kind, QComboBox& popup, const char* call)
    {
        note(call);
        quietly(popup, [&] {
            popup.clear();
            popup.addItems(rows[kind]);
            popup.setCurrentIndex(-1);
        });
    }
    void select(Kind kind, QComboBox& popup, const char* call)
    {
        note(call);
        quietly(popup, [&] { popup.setCurrentIndex(current[kind]); });
    }
    // The module applies the row and selects the target as it now is.
    void hit(Kind kind, QComboBox& popup, const QString& call)
    {
        note(call);
        current[kind] = popup.currentIndex();
        quietly(popup, [&] { popup.setCurrentIndex(current[kind]); });
    }
};

// The display chooser as the real one behaves towards its host: picking a display makes it
// current and tells the page; leaving commits it, or after a declined move makes the display
// chosen before current again, enters the page shown again and answers false.
class ChooserDouble : public DisplayChooser {
public:
    explicit ChooserDouble(GlobalsWorld& world) : m_world(world) {}

    void OnSetActive() override
    {
        ++prepared;
        atEntry = chosen = m_world.currentDisplayIndex();
    }
    bool OnKillActive() override
    {
        ++commits;
        if (chosen == atEntry)
            return true;
        if (declineMove) {
            chosen = atEntry;
            m_world.makeDisplayCurrent(atEntry);
            // The wizard page shown now is entered again (the advanced settings after the detour).
            app::WizardPage* shown = page->sheet() ? page->sheet()->CurrentPage() : nullptr;
            (shown ? shown : page)->OnSetActive();
            return false;
        }
        movedTo.append(chosen);
        atEntry = chosen;
        return true;
    }
    void SetToCurrentDisplay() override
    {
        ++setToCurrent;
        chosen = m_world.currentDisplayIndex();
    }
    bool IsMonitorChanged() override { return chosen != atEntry; }

    void pick(int index)
    {
        chosen = index;
        m_world.makeDisplayCurrent(index);
        owner->OnMonitorSelectPopupChange();
    }

    app::WizardPage* page = nullptr;  // the host page, entered again after a declined move
    MultimonitorWizardPage* owner = nullptr;
    int prepared = 0, commits = 0, setToCurrent = 0, atEntry = 0, chosen = 0;
    bool declineMove = false;
    QVector<int> movedTo;

private:
    GlobalsWorld& m_world;
};

// The recalibration page as a stub that offers the advanced detour.
class RecalibrationStub : public app::StubPage, public AdvancedDetour {
public:
    RecalibrationStub() : StubPage(47) {}
    bool advanced() const override { return app::WizardState::shared().recalibrationAdvanced; }
    void setAdvanced(bool on) override { app::WizardState::shared().recalibrationAdvanced = on; }
    bool OnMonitorSelectKillActive() override
    {
        setAdvanced(false);
        ++committed;
        return true;
    }
    int committed = 0;
};

class RealApp : public app::test::AppDouble {
public:
    int displayCount() const override { return world->displayCount(); }
    GlobalsWorld* world = nullptr;
};

class CalibrationSettings : public zentyr::test::GlobalsFixture {
protected:
    void SetUp() override
    {
        GlobalsFixture::SetUp();
        app::WizardState::shared().reset();
        dialogs.setTextResolver([this](QStringView key) { return text(key); });
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("; ").toStdString();
        delete window;
        app::WizardState::shared().reset();
        GlobalsFixture::TearDown();
    }

    std::optional<QString> text(QStringView key) const
    {
        if (key == u"Kzm_21_Strings.kLanguage")
            return language;
        if (const auto found = textOverrides.find(key.toString()); found != textOverrides.end())
            return found->second;
        return texts::textForKey(key);
    }

    // count simulated displays, all LCDs; the main window at a program mode showing page 21.
    void start(int count, int mode = 2)
    {
        modulePopups.reset();  // it holds the globals: a second start must not leave it on the old ones
        globals.reset();
        setDisplays(count);
        globals = startGlobals();
        app.realGlobals = globals.get();
        app.world = &world;
        app.flavor = mode;
        app.language = language;
        for (int i = 0; i < count; ++i)
            object(i).SetMonitorType(store::gamma_codes::kGA_MonitorLCD);
        popups.display = [this] { return world.currentDisplayIndex(); };
    }
    // A fresh main window and pages (Event_Open runs with the mode and language as now).
    app::AppDialog& open(int page = TGT_CalibrationSettings::kNumber)
    {
        delete window;
        app::WizardState::shared().reset();
        app.language = language;
        auto factory = wizardPageFactory(context(), dialogs);
        app::AppDialog::install({context(),
                                 &app,
                                 &help,
                                 [this, factory](int number) -> app::WizardPage* { return makePage(number, factory); },
                                 {},
                                 &order,
                                 [] { return std::optional<bool>(false); },
                                 &world});
        window = &app::AppDialog::instance();
        window->show();
        go(page);
        return *window;
    }
    // Shows a page as the wizard does on arrival.
    void go(int page)
    {
        sheet().setCurrentNumber(page);
        sheet().CurrentPage()->OnSetActive();
    }
    // Page 21 real, 47 a stub; the others from the pages' factory.
    virtual app::WizardPage* makePage(int number, const app::WizardSheet::PageFactory& factory)
    {
        if (ownPages)
            if (app::WizardPage* own = ownPages(number))
                return own;
        if (number == TGT_CalibrationSettings::kNumber)
            return makeSettingsPage();
        if (number == 47)
            return new RecalibrationStub;
        return factory(number);
    }
    // The target popups the settings pages are given: the module over the library or the double.
    TargetPopupOperations* popupOperations()
    {
        return realPopups ? static_cast<TargetPopupOperations*>(&module()) : &popups;
    }
    // The chooser double over the embedded control, told its host page.
    std::function<std::unique_ptr<DisplayChooser>(QWidget&)> chooserDouble()
    {
        return [this](QWidget&) {
            auto made = std::make_unique<ChooserDouble>(world);
            chooser = made.get();
            return made;
        };
    }
    TGT_CalibrationSettings* makeSettingsPage()
    {
        TargetPopupOperations* operations = popupOperations();
        if (realChooser)
            return new TGT_CalibrationSettings(context(), {&dialogs, operations, {}});
        auto* page = new TGT_CalibrationSettings(context(), {&dialogs, operations, chooserDouble()});
        chooser->page = page;
        chooser->owner = page;
        return page;
    }
    // The popup module over the library, its file popups on filePopups.
    ModulePopups& module()
    {
        if (!modulePopups) {
            PopupsContext made;
            made.state = &popupsState;
            made.level = [this] { return app.flavor; };
            made.dialogs = &targetDialogs;
            made.messages = &dialogs;
            made.files = filePopups;
            made.toolWindows = &app.toolWindows();
            modulePopups = std::make_unique<ModulePopups>(*globals, host, std::move(made));
        }
        return *modulePopups;
    }
    ui::builder::BuildContext context()
    {
        if (!kinds) {
            kinds = std::make_unique<ui::builder::KindRegistry>(worldUi.kinds);
            registerWizardPageKinds(*kinds);
            tools::registerCurveKinds(*kinds);
        }
        ui::builder::BuildContext built = worldUi.context.build;
        built.kinds = kinds.get();
        built.texts = [this](QStringView key) { return text(key); };
        built.pictures = &pictures;
        built.help = &router;
        return built;
    }

    app::WizardSheet& sheet() { return *window->PagePanel1(); }
    TGT_CalibrationSettings& page() { return *static_cast<TGT_CalibrationSettings*>(sheet().page(21)); }
    app::StubPage& stub(int number) { return *static_cast<app::StubPage*>(sheet().page(number)); }
    // Any page by number, the real ones too: the navigation calls are every page's.
    app::WizardPage& wizardPage(int number) { return *sheet().page(number); }
    int shown() { return sheet().currentNumber(); }
    void next() { window->NextButton()->click(); }
    void back() { window->BackButton()->click(); }

    plugins::GammaObject object(int index) { return world.objects().at(size_t(index)); }
    plugins::GammaObject current() { return globals->gammaObject(); }
    void setRecord(const QString& key, const QString& value)
    {
        globals->displayInfo()->SetValue(current(), key, value);
    }
    // An integer property of the current display object, set through the library.
    void setProperty(const char* name, int32_t value)
    {
        const ZPPropertyDefinition* property = host.findProperty(plugins::declarations::kLutorixClass, name);
        ASSERT_TRUE(property && property->setter) << name;
        reinterpret_cast<void (*)(ZPObject*, int32_t)>(property->setter)(globals->gGamma.get(), value);
    }
    void setTargetKelvin(int32_t code)
    {
        method<void (*)(ZPObject*, int32_t)>(globals->gGamma,
                                             "SetTargetWhitePoint( color As Integer )")(globals->gGamma.get(), code);
    }
    void setTargetWhite(double X, double Y, double Z)
    {
        method<void (*)(ZPObject*, plugin::XYZColor)>(globals->gGamma, "SetTargetWhitePoint( color As XYZColor )")(
            globals->gGamma.get(), plugin::XYZColor{X, Y, Z});
    }

    // The stored text of a preference, read from the file with an XML parser.
    QString stored(const QString& key) { return storedPreference(globals->gNewPrefs->filePath(), key); }
    QStringList rows(QComboBox* popup)
    {
        QStringList all;
        for (int i = 0; i < popup->count(); ++i)
            all << popup->itemText(i);
        return all;
    }
    // Lets the event loop run the deferred prompts (250 ms).
    static void afterPrompts() { QTest::qWait(300); }
    static QRect place(const QWidget* page, const QWidget* control)
    {
        return QRect(control->mapTo(page, QPoint(0, 0)), control->size());
    }

    std::unique_ptr<app::Globals> globals;
    GlobalsWorld world{host, globals};
    zentyr::test::DialogWorld worldUi;
    RealApp app;
    app::InteractiveHelp help{{}};
    app::WizardPageOrder order{world};
    PopupsDouble popups;
    ChooserDouble* chooser = nullptr;
    bool realChooser = false;
    bool realPopups = false;  // the popup module over the library instead of the double
    PopupsState popupsState;
    ScriptedTargetDialogs targetDialogs;
    std::unique_ptr<ModulePopups> modulePopups;
    FilePopupsHost filePopups;
    // Pages the test makes itself, asked first; nullptr: the page the fixture makes.
    std::function<app::WizardPage*(int number)> ownPages;
    std::unique_ptr<ui::builder::KindRegistry> kinds;  // the page's own SelectMonitorControl instead of the double
    ui::builder::PictureCache pictures{&pagePicture};
    QPointer<app::AppDialog> window;
    QString language = "ENU";
    std::map<QString, QString> textOverrides;
    QStringList helpAsked;
    ui::builder::HelpRouter router{
        {[] { return true; }, [] { return true; },
         [this]() -> QObject* { return window ? window->PagePanel1()->CurrentPage() : nullptr; },
         [this](QObject& shownPage, const QString& name) {
             helpAsked.append(QString::number(qobject_cast<app::WizardPage*>(&shownPage)->mIndex) + ":" + name);
         }}};
};

}  // namespace zentyr::pages::test
