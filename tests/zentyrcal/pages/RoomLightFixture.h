#pragma once
// The room-light pages in the real main window over the real libraries on the simulated rig:
// the ZentyrC driver through the plug-in host reading the simulated ZentyrC's room light, the
// display object of a simulated display, the application object's sensor gate and utility
// file (Preferences.xml of the menu-bar utility in the test's home), the real page order. The
// pages' world is the program's one, watched: each reading is counted, and a test may put a
// sensor double in the reading's place. Dialogs are answered by script, help requests and beeps
// recorded, and the driver's one-second wait runs on the rig's clock.
#include "common/plugins/GammaObject.h"
#include "common/plugins/PluginDeclarations.h"
#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/ui/ScriptedDialogService.h"
#include "common/ui/builder/HelpRouter.h"
#include "platform/system/Clock.h"
#include "sim/colorimeter/SimTransport.h"
#include "sim/colorimeter/ZentyrCDevice.h"
#include "tests/support/CalibrationRig.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/zentyrcal/pagekit/StoredPreference.h"
#include "tests/zentyrcal/app/WizardFixture.h"
#include "tests/zentyrcal/app/WorldDouble.h"
#include "zentyrcal/app/App.h"
#include "zentyrcal/app/AppGamma.h"
#include "zentyrcal/app/AppRunBindings.h"
#include "zentyrcal/app/WizardPageOrder.h"
#include "zentyrcal/pagekit/PagePictures.h"
#include "zentyrcal/app/HostRoomLightWorld.h"
#include "zentyrcal/pages/TGT_AmbientAnalysis.h"
#include "zentyrcal/pages/TGT_AmbientMeasurement.h"
#include "zentyrcal/pages/WizardPageFactory.h"

#include "common/ui/builder/Canvas.h"
#include "zentyrcal/pages/WizardPageKit.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <map>
#include <optional>
#include <span>

namespace zentyr::pages::test {

// The application as the wizard sees it, over the rig's globals (realGlobals); beeps counted.
using RigApp = app::test::AppDouble;

// The program's world with the readings watched. With `exact` set the reading is a sensor
// double's (the gate open, X and Z 0, Y the lux given); with `gateOpen` only the gate is.
class WatchedWorld : public RoomLightWorld {
public:
    explicit WatchedWorld(RoomLightWorld& real) : m_real(real) {}
    bool SensorIsSelected() override { return exact || gateOpen || m_real.SensorIsSelected(); }
    int32_t ReadAmbientLight(colour::XYZColor& reading) override
    {
        ++readings;
        if (!exact)
            return m_real.ReadAmbientLight(reading);
        reading = {0.0, *exact, 0.0};
        return 0;
    }
    void DoUpdateUtilityInfoFile() override
    {
        ++utilityWrites;
        m_real.DoUpdateUtilityInfoFile();
    }

    std::optional<double> exact;
    bool gateOpen = false;
    int readings = 0, utilityWrites = 0;

private:
    RoomLightWorld& m_real;
};

// A label of a page's layout table: its page place, text, size in points and colour.
struct LabelRow {
    const char* name;
    QRect place;
    const char* text;
    int points;
    QRgb colour;
};

class RoomLight : public testing::Test {
public:  // the table rows of the tests arrange the rig too
    void SetUp() override
    {
        app::WizardState::shared().reset();
        const base::Status started = calibration.start({});
        ASSERT_TRUE(started.ok()) << started.error().message;
        // The driver's wait for the ambient sensor runs on the process clock, the device's
        // conversion on the rig's: one clock for both, so the wait passes at once.
        system::installProcessClock(calibration.rig.sharedClock());
        app::Globals& g = *calibration.globals;
        g.gKwx_Prefs =
            std::make_shared<store::Kwx_Prefs>(store::kCompanyFolder, store::kTrayFolder, store::kPreferencesFileName);
        gammaHost = std::make_unique<app::HostAppGamma>(g, calibration.host);
        app::AppEnvironment environment{g, dialogs, calibration.rig.clock()};
        environment.gamma = gammaHost.get();
        application = std::make_unique<app::App>(environment);
        runWorld = std::make_unique<app::HostRunWorld>(g, calibration.host);
        app::RunHooks hooks;
        hooks.showPreferencesDialog = [this] { ++preferencesShown; };
        application->setRunBindings({runWorld.get(), nullptr, hooks});
        host = std::make_unique<HostRoomLightWorld>(*application);
        world = std::make_unique<WatchedWorld>(*host);
        wizardApp.realGlobals = &g;
        wizardApp.flavor = 2;
        plugins::GammaObject shown = display();
        shown.setAmbientLight(1);
        shown.SetMonitorType(store::gamma_codes::kGA_MonitorLCD);
        sensor = std::dynamic_pointer_cast<sim::colorimeter::ZentyrCDevice>(calibration.bus()->find(0x085C, 0x0500));
        ASSERT_TRUE(sensor);
        sensor->setNoise(false);
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("; ").toStdString();
        delete window;
        app::WizardState::shared().reset();
        system::installProcessClock(nullptr);
    }

    // The main window on the normal track at page 34; page 18 a stand-in unless `analysis`.
    app::AppDialog& openAtMeasurement(bool analysis = false)
    {
        ui.context.build.help = &router;
        ui.context.build.pictures = &pictures;
        if (translation || !textOverrides.empty())
            ui.context.build.texts = [this](QStringView key) { return translated(key); };
        PageWorlds worlds;
        worlds.roomLight = world.get();
        worlds.popups = expertPopups;
        worlds.expert = expertWorld;
        auto real = wizardPageFactory(ui.context.build, dialogs, worlds);
        auto stubs = app::stubPageFactory();
        app::AppDialog::install({ui.context.build,
                                 &wizardApp,
                                 &help,
                                 [real, stubs, analysis](int number) {
                                     return number == TGT_AmbientAnalysis::kNumber && !analysis ? stubs(number)
                                                                                                : real(number);
                                 },
                                 {},
                                 &pageOrder,
                                 [] { return std::optional<bool>(false); },
                                 &displays});
        window = &app::AppDialog::instance();
        window->show();
        app::WizardState::shared().setTrack(app::kTrackNormal);
        sheet().setCurrentNumber(TGT_AmbientMeasurement::kNumber);
        measurement().OnSetActive();
        return *window;
    }
    // Page 34 measured at `lux` by the sensor double, Next pressed: page 18 shown.
    void reachAnalysis(double lux)
    {
        openAtMeasurement(true);
        world->exact = lux;
        next();
        world->exact.reset();
        ASSERT_EQ(shown(), TGT_AmbientAnalysis::kNumber);
    }

    std::optional<QString> translated(QStringView key) const
    {
        if (key == u"Vosk3_10_WizardStrings.IDS_TGT_AmbientAnalysis7" && translation)
            return *translation;
        if (const auto found = textOverrides.find(key.toString()); found != textOverrides.end())
            return found->second;
        return texts::textForKey(key);
    }

    app::WizardSheet& sheet() { return *window->PagePanel1(); }
    int shown() { return sheet().currentNumber(); }
    void next() { window->NextButton()->click(); }
    void back() { window->BackButton()->click(); }
    TGT_AmbientMeasurement& measurement()
    {
        return *static_cast<TGT_AmbientMeasurement*>(sheet().page(TGT_AmbientMeasurement::kNumber));
    }
    TGT_AmbientAnalysis& analysis()
    {
        return *static_cast<TGT_AmbientAnalysis*>(sheet().page(TGT_AmbientAnalysis::kNumber));
    }
    plugins::GammaObject display() { return calibration.globals->gammaObject(); }
    // Lutorix.GetAmbientLight of the display object.
    colour::XYZColor storedReading() { return display().GetAmbientLight(); }
    QString utilityFile() { return calibration.globals->gKwx_Prefs->filePath(); }
    QString storedAmbientLevel() { return storedPreference(utilityFile(), "AmbientLevel"); }
    QByteArray utilityBytes()
    {
        QFile file(utilityFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    static app::WizardState& state() { return app::WizardState::shared(); }

    static void expectLabels(QWidget& page, const ui::builder::ControlTable& controls, std::span<const LabelRow> rows)
    {
        for (const LabelRow& row : rows) {
            SCOPED_TRACE(row.name);
            auto* label = controls.get<QLabel>(QString::fromLatin1(row.name));
            ASSERT_TRUE(label);
            EXPECT_EQ(pagePlace(&page, label), row.place);
            EXPECT_EQ(label->text(), row.text);
            EXPECT_EQ(label->font().pixelSize(), row.points);
            EXPECT_EQ(textColourOf(label), row.colour);
        }
    }
    // Both pages' panels: the left one of that fill with the colorimeter's picture in its canvas
    // and the rule, the right one.
    static void expectPanels(QWidget& page, const ui::builder::ControlTable& controls, uint32_t leftFill,
                             const char* deviceCanvas)
    {
        auto* left = controls.get<ui::builder::RectangleShape>(u"Rectangle1");
        auto* right = controls.get<ui::builder::RectangleShape>(u"Rectangle2");
        ASSERT_TRUE(left && right);
        EXPECT_EQ(pagePlace(&page, left), QRect(171, 169, 450, 450));
        EXPECT_EQ(fillOf(left), leftFill);
        EXPECT_EQ(pagePlace(&page, right), QRect(620, 169, 346, 450));
        EXPECT_EQ(fillOf(right), 0x2F2F2Fu);
        auto* device = controls.get<ui::builder::Canvas>(QString::fromLatin1(deviceCanvas));
        ASSERT_TRUE(device);
        EXPECT_EQ(device->parentWidget(), left);
        EXPECT_EQ(pagePlace(&page, device), QRect(240, 219, 334, 350));
        EXPECT_FALSE(device->backdrop().isNull());
        auto* rule = controls.get<ui::builder::LineShape>(u"Line1");
        ASSERT_TRUE(rule);
        EXPECT_EQ(rule->parentWidget(), left);
        EXPECT_EQ(rule->ends().translated(left->mapTo(&page, QPoint(0, 0))), QLine(0, 0, 0, 450));
        EXPECT_EQ(rule->thickness(), 2);
        EXPECT_EQ(rule->colour(), QColor(Qt::black));
    }

    zentyr::test::CalibrationRig calibration;
    std::shared_ptr<sim::colorimeter::ZentyrCDevice> sensor;
    ui::ScriptedDialogService dialogs{&zentyr::test::catalogueText};
    std::unique_ptr<app::HostAppGamma> gammaHost;
    std::unique_ptr<app::App> application;
    std::unique_ptr<app::HostRunWorld> runWorld;
    std::unique_ptr<HostRoomLightWorld> host;
    std::unique_ptr<WatchedWorld> world;
    int preferencesShown = 0;
    // The expert console's popups and world: page 24 real when set, a stub otherwise.
    TargetPopupOperations* expertPopups = nullptr;
    ExpertConsoleWorld* expertWorld = nullptr;

    zentyr::test::DialogWorld ui;
    RigApp wizardApp;
    app::InteractiveHelp help{{}};
    app::test::WorldDouble displays;
    app::WizardPageOrder pageOrder{displays};
    ui::builder::PictureCache pictures{&pagePicture};
    std::optional<QString> translation;        // a longer "Room light is"
    std::map<QString, QString> textOverrides;  // other texts by key
    QStringList helpAsked;                     // "page:control"
    ui::builder::HelpRouter router{
        {[] { return true; }, [] { return true; },
         [this]() -> QObject* { return window ? window->PagePanel1()->CurrentPage() : nullptr; },
         [this](QObject& page, const QString& name) {
             helpAsked.append(QString::number(qobject_cast<app::WizardPage*>(&page)->mIndex) + ":" + name);
         }}};
    QPointer<app::AppDialog> window;
};

}  // namespace zentyr::pages::test
