#pragma once
// The settings windows over the real libraries: the globals started on the simulated displays,
// one simulated ZentyrC on the USB factory (present, absent, unplugged, or answering with an
// empty serial) whose openings are counted, both preference stores over their real files in
// the test's home with every write noted, the dialogs' context with a test translation, and
// the scripted dialog service answering the libraries' messages.
#include "common/store/prefs/PreferencesUtils.h"
#include "platform/usb/TransportFactory.h"
#include "sim/colorimeter/SimulatedColorimeters.h"
#include "sim/colorimeter/ZentyrCDevice.h"
#include "tests/support/ModalDriver.h"
#include "tests/ui/DialogFixture.h"
#include "tests/zentyrcal/app/GlobalsFixture.h"
#include "tests/zentyrcal/app/PreferenceFiles.h"
#include "zentyrcal/app/SettingsDialogs.h"

#include <QMap>

#include <atomic>
#include <memory>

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
