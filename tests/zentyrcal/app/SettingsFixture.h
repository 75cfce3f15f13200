#pragma once
// The settings windows over the real libraries: the globals started on the simulated displays,
// one simulated ZentyrC on the USB factory (present, absent, unplugged, or answering with an
// empty serial) whose openings are counted, both preference stores over their real files in
// the test's home with every write noted, the dialogs' context with a test translation, and
// the scripted dialog service answering the libraries' messages.
#include "common/store/prefs/PreferencesUtils.h"
#include "common/ui/builder/TableCheck.h"
#include "common/ui/builder/WindowBuilder.h"
#include "platform/usb/TransportFactory.h"
#include "sim/colorimeter/SimulatedColorimeters.h"
#include "sim/colorimeter/ZentyrCDevice.h"
#include "tests/support/ModalDriver.h"
#include "tests/common/ui/DialogFixture.h"
#include "tests/zentyrcal/app/GlobalsFixture.h"
#include "tests/zentyrcal/app/PreferenceFiles.h"
#include "zentyrcal/app/SettingsDialogs.h"

#include <QMap>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <memory>
#include <type_traits>

namespace zentyr::test {

// The bus as the drivers see it, counting the devices they open.
class CountingTransport : public usb::Transport {
public:
    explicit CountingTransport(std::shared_ptr<usb::Transport> bus) : m_bus(std::move(bus)) {}
    std::vector<usb::DeviceInfo> devices(uint16_t vendorId) override { return m_bus->devices(vendorId); }
    base::Result<std::unique_ptr<usb::Device>> open(uint16_t vendorId, uint16_t productId,
                                                    usb::InterfaceChoice choice) override
    {
        ++opens;
        return m_bus->open(vendorId, productId, choice);
    }
    std::atomic<int> opens = 0;

private:
    std::shared_ptr<usb::Transport> m_bus;
};

enum class Colorimeter { Present, Absent, Unplugged, EmptySerial };

class SettingsFixture : public GlobalsFixture {
protected:
    void SetUp() override
    {
        GlobalsFixture::SetUp();
        windows.context.build.texts = [this](QStringView key) -> std::optional<QString> {
            if (const auto found = translation.constFind(key.toString()); found != translation.constEnd())
                return *found;
            return texts::textForKey(key);
        };
    }
    void TearDown() override
    {
        EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join("\n").toStdString();
        globals.reset();
        installed.reset();
        GlobalsFixture::TearDown();
    }

    // The program's start with the stored sensor type and the colorimeter as given; both stores
    // then note their writes.
    void start(int sensorType, Colorimeter colorimeter = Colorimeter::Present)
    {
        using namespace sim::colorimeter;
        globals.reset();
        installed.reset();  // gives the bus before back, so it must go before the next one comes
        SimulationOptions none;
        none.zentyrC = false;
        bus = makeSimulatedTransport(none);
        if (colorimeter != Colorimeter::Absent) {
            ZentyrCCalibration calibration = defaultZentyrCCalibration(10);
            if (colorimeter == Colorimeter::EmptySerial)
                calibration.serial = std::string(8, '\0');
            device = std::make_shared<ZentyrCDevice>(rig.sharedClock(),
                                                     std::make_shared<PanelLightSource>(&rig.world()), 1, calibration);
            bus->attach(device);
            if (colorimeter == Colorimeter::Unplugged)
                device->unplug();
        }
        counting = std::make_shared<CountingTransport>(bus);
        installed = std::make_unique<usb::ScopedTransport>(counting);

        storeBeforeStart("sensorType", sensorType);
        globals = startGlobals();
        auto appStore = std::make_shared<RecordingStore<store::XmlPreferences>>(
            store::kCompanyFolder, QString(app::kApplicationName), store::kPreferencesFileName);
        auto trayStore = std::make_shared<RecordingStore<store::Kwx_Prefs>>(store::kCompanyFolder, store::kTrayFolder,
                                                                            store::kPreferencesFileName);
        appPrefs = appStore.get();
        trayPrefs = trayStore.get();
        globals->gNewPrefs = appStore;
        globals->gKwx_Prefs = trayStore;
    }

    app::SettingsServices services()
    {
        app::SettingsServices s{&windows.context, globals.get(), {}, {}};
        s.displayHelpFile = [this](const QString& page) { helpPages << page; };
        return s;
    }

    // Runs the dialog modally as the program does, act (given the dialog, or nothing) working it
    // from inside the run.
    template <class Dialog, class Act>
    void runModally(Dialog& dialog, Act act)
    {
        ModalDriver driver([&](QDialog&) {
            if constexpr (std::is_invocable_v<Act, Dialog&>)
                act(dialog);
            else
                act();
        });
        dialog.exec();
        EXPECT_FALSE(dialog.isVisible());
    }

    // Return, Enter and Escape answered as not handled and, typed in the modal run, pushing
    // nothing; then close ends the run.
    template <class Dialog>
    void expectKeysPushNothing(Dialog& dialog, QPushButton* close)
    {
        for (const char* key : {"\r", "\x03", "\x1b"})
            EXPECT_FALSE(dialog.Event_KeyDown(-1, QString::fromLatin1(key))) << int(key[0]);
        runModally(dialog, [&] {
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(&dialog, key);
            EXPECT_TRUE(dialog.isVisible()) << "neither confirmed nor cancelled";
            close->click();
        });
    }

    // The window's declared tables built alone into window: the window as construction leaves
    // it, before its Open.
    ui::builder::ControlTable buildDeclared(const char* name, QDialog& window)
    {
        const auto& declared = ui::builder::declaredWindows();
        const auto found = std::find_if(declared.begin(), declared.end(),
                                        [name](const auto& entry) { return entry.name == QLatin1String(name); });
        if (found == declared.end()) {
            ADD_FAILURE() << name << " is not declared";
            return {};
        }
        return ui::builder::build(window, windows.context.build, *found->window, {found->controls.front()});
    }

    // The class of the sensor object in the globals, and its type as OK would store it.
    QString sensorClass() const { return className(globals->gSensor); }
    int sensorType() const { return globals->sensorObject().GetSensorType(); }

    DialogWorld windows;
    QMap<QString, QString> translation;  // keys the test translation gives other texts
    std::shared_ptr<sim::colorimeter::SimTransport> bus;
    std::shared_ptr<sim::colorimeter::ZentyrCDevice> device;
    std::shared_ptr<CountingTransport> counting;
    std::unique_ptr<usb::ScopedTransport> installed;
    std::unique_ptr<app::Globals> globals;
    RecordingStore<store::XmlPreferences>* appPrefs = nullptr;
    RecordingStore<store::Kwx_Prefs>* trayPrefs = nullptr;
    QStringList helpPages;
};

}  // namespace zentyr::test
