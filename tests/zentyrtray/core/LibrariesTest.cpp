// The application object against the real calibration and colorimeter libraries: the rows the
// utility calls, the sensor test with a simulated ZentyrC, the callback object, and the links
// of two simulated displays to the calibration program's records.
#include "common/plugins/GammaObject.h"
#include "common/plugins/PluginDeclarations.h"
#include "common/store/records/DisplayInfo.h"
#include "platform/colordevice/ColorDevice.h"
#include "platform/plugin/CallbackDeclarations.h"
#include "platform/system/Clock.h"
#include "platform/usb/TransportFactory.h"
#include "sim/colorimeter/SimulatedColorimeters.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"
#include "tests/zentyrtray/core/TrayFixture.h"

#include <QFile>
#include <QProcess>

using namespace zentyr;
using namespace zentyr::test;
namespace d = zentyr::plugins::declarations;
using Field = store::RecordGamma::Field;

namespace {

// The USB bus as the drivers see it, counting every question put to it.
class CountingTransport : public usb::Transport {
public:
    // A null inner is allowed and means an empty bus: the list comes back empty and open fails
    // with NotFound. The count goes up before that check, so questions to an empty bus are counted
    // too.
    explicit CountingTransport(std::shared_ptr<usb::Transport> inner) : m_inner(std::move(inner)) {}
    int asked = 0;
    std::vector<usb::DeviceInfo> devices(uint16_t vendorId) override
    {
        ++asked;
        return m_inner ? m_inner->devices(vendorId) : std::vector<usb::DeviceInfo>{};
    }
    base::Result<std::unique_ptr<usb::Device>> open(uint16_t vendorId, uint16_t productId,
                                                    usb::InterfaceChoice choice) override
    {
        ++asked;
        if (!m_inner)
            return base::Error{int(usb::UsbError::NotFound), "no device"};
        return m_inner->open(vendorId, productId, choice);
    }

private:
    std::shared_ptr<usb::Transport> m_inner;
};

// Joins the application object to the real plug-in libraries over two simulated displays. SetUp
// loads the libraries into the host before the application is made. A test puts a bus in place
// with bus(), makes display objects through newTracker(), or binds a callback object, which
// TearDown takes out again.
class LibrariesTest : public TrayFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.isOverSimulatedDisplays());
        ASSERT_TRUE(rig.setDisplays(2));
        // Has to come before anything asks the host for a class or method, as the libraries bring
        // those in.
        const base::Status loaded = loadTrayLibraries(host);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        facts = std::make_unique<store::SystemDisplayFacts>(rig.displays());
        auto s = services(&plugins);
        // A plain pointer: facts keeps the ownership, and being declared before app it is
        // destroyed after it.
        s.displayFacts = facts.get();
        // The callback test reads this version back as a single number.
        s.version = {5, 7, 2, 0};
        app = std::make_unique<tray::UtilityApp>(std::move(s));
        app->state().SetStartValues({});
    }
    void TearDown() override
    {
        // The libraries outlive the test's host in this process: leave them unbound.
        plugins.setCallbackObject(nullptr);
    }
    // A bus with a simulated ZentyrC, or with nothing on it.
    std::unique_ptr<usb::ScopedTransport> bus(bool withZentyrC)
    {
        std::shared_ptr<usb::Transport> inner;
        if (withZentyrC) {
            sim::colorimeter::SimulationOptions options;
            options.clock = system::processClock();
            inner = sim::colorimeter::makeSimulatedTransport(options);
        }
        // A new counter with each bus, so asked starts again at 0.
        counting = std::make_shared<CountingTransport>(inner);
        // The bus is in place only as long as the returned object lives, so the caller has to keep
        // it in a variable.
        return std::make_unique<usb::ScopedTransport>(counting);
    }
    // Makes a tracker as the libraries expect it, first the instance and then the call of its
    // initialize method. If the class or the method isn't found, that call is skipped and the
    // tests notice by the number of display objects.
    plugin::ObjectRef newTracker()
    {
        plugin::ObjectRef tracker(host.newInstance(d::kTrackerClass));
        const plugin::Member<void(int32_t)> initialize(host, d::kTrackerClass, d::kTrackerInitialize);
        if (tracker && initialize)
            initialize(tracker.get(), 0);
        return tracker;
    }

    SimulatedRig rig{SimulatedRig::ProcessDisplays{}};
    // The order of these members matters: plugins refers to host, and app uses plugins and facts.
    // Members are destroyed in reverse, so the application goes before everything it points to.
    plugin::PluginHost host;
    tray::HostPlugins plugins{host};
    std::unique_ptr<store::SystemDisplayFacts> facts;
    std::unique_ptr<tray::UtilityApp> app;
    std::shared_ptr<CountingTransport> counting;
};

}  // namespace

TEST_F(LibrariesTest, TheRowsTheUtilityCallsResolve)
{
    // These are lookups only, nothing is called. A declaration that no longer matches the
    // library's is named here, not found later as a failing call.
    for (const char* name : {d::kTrackerClass, d::kLutorixClass, d::kZentyrCClass, d::kTintaraTargetClass})
        EXPECT_NE(host.findClass(name), nullptr) << name;
    for (const char* declaration : {d::kRBA_SetObject, d::kRBA_SetObject_Photrix, d::kLoadLUTFromProfile})
        EXPECT_NE(host.findGlobalMethod(declaration), nullptr) << declaration;
    const struct {
        const char* className;
        std::vector<const char*> declarations;
    } rows[] = {
        {d::kTrackerClass, {d::kTrackerInitialize, d::kGetFirstGammaObject, d::kGetNextGammaObject}},
        {d::kLutorixClass,
         {d::kGetMonitorName, d::kGetMonitorHandle, d::kGetMonitorBounds, d::kGetProfilePath, d::kGetProfileName}},
        {d::kTintaraTargetClass,
         {d::kSetFSSpec, d::kOpenTarget, d::kReadTarget, d::kPD_GetVersion, d::kPD_GetTargetName, d::kCloseTarget}},
        {d::kZentyrCClass, {d::kZentyrCInitialize, d::kRelease, d::kDeviceIsPresent, d::kReadAmbientLight}},
    };
    for (const auto& row : rows)
        for (const char* declaration : row.declarations)
            EXPECT_NE(host.findMethod(row.className, declaration), nullptr) << row.className << " " << declaration;
    for (const char* property : {"mDI_Index", "mCalibrateThisDisplay", "mCertifyThisDisplay"})
        EXPECT_NE(host.findProperty(d::kLutorixClass, property), nullptr) << property;
}

TEST_F(LibrariesTest, TheSensorTestWithASimulatedZentyrCAndWithoutADevice)
{
    {
        // Held in a block of its own, so this bus is gone before the empty one takes its place.
        auto attached = bus(true);
        EXPECT_TRUE(app->IsSensorAvailable());
    }
    {
        auto empty = bus(false);
        EXPECT_FALSE(app->IsSensorAvailable());
    }
    // A device is attached again, so the false answer below can't be put down to an empty bus; the
    // running program is the only difference from the first case.
    auto attached = bus(true);
    QProcess calibration;
    calibration.start(binPath("zentyr_process_helper"), {"hold", "ZentyrA"});
    // The helper's first output is the sign that it is up. Asking earlier could find no program
    // running and reach the device.
    ASSERT_TRUE(calibration.waitForReadyRead(60000));
    EXPECT_FALSE(app->IsSensorAvailable());
    EXPECT_EQ(counting->asked, 0) << "the simulated device is never asked while the calibration program runs";
    // Closing its input lets the helper end, and the wait keeps it from still running when its
    // QProcess is destroyed.
    calibration.closeWriteChannel();
    calibration.waitForFinished();
}

TEST_F(LibrariesTest, TheCallbackObjectThroughTheHost)
{
    app->fRBA = app->newCallbackObject(host);
    ASSERT_TRUE(app->fRBA);
    // The libraries get a bare pointer; fRBA keeps the object alive for as long as they may call
    // it.
    plugins.setCallbackObject(app->fRBA.get());
    ZPObject* rba = app->fRBA.get();
    // The host hands out an untyped address, so the signature is spelled out by hand. It has to
    // agree with the declaration looked up, as the compiler can't check the two against each
    // other.
    auto integer = reinterpret_cast<void (*)(ZPObject*, int32_t, int32_t*)>(
        host.findMethod(rba, plugin::callbacks::kGetIntegerVal));
    auto prefs =
        reinterpret_cast<void (*)(ZPObject*, int32_t, int32_t*)>(host.findMethod(rba, plugin::callbacks::kGetPrefsVal));
    auto strError = reinterpret_cast<void (*)(ZPObject*, int32_t, int32_t, ZPString*, int32_t, int32_t, int32_t)>(
        host.findMethod(rba, plugin::callbacks::kDisplayStrError));
    // A method not found would be a null pointer, so this stands before the first call.
    ASSERT_TRUE(integer && prefs && strError);
    ASSERT_NE(host.findMethod(rba, plugin::callbacks::kGetStringVal), nullptr);
    ASSERT_NE(host.findMethod(rba, plugin::callbacks::kDisplayError), nullptr);

    int32_t value = 0;
    integer(rba, 0, &value);
    // Version 5, 7, 2, 0 packed with two digits for each part after the first: 5 x 1000000 + 7 x
    // 10000 + 2 x 100 + 0.
    EXPECT_EQ(value, 5070200);
    integer(rba, 5, &value);
    // This selector overwrites the value with -777, so the version from the call before does not
    // linger.
    EXPECT_EQ(value, -777);
    // Set beforehand to show that the preference callback leaves the caller's variable untouched.
    value = -999;
    prefs(rba, 3, &value);
    EXPECT_EQ(value, -999);

    dialogs.enqueue(ui::ScriptedAnswer::closeWithoutButton());
    plugin::StringRef file("lutorix/CMSSupport.cpp");
    strError(rba, 12, 1444, file.get(), 88, 1, 0);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Error);
    EXPECT_EQ(dialogs.shown()[0].message, "");
    EXPECT_EQ(dialogs.shown()[0].details, QStringList({"CMSSupport.cpp 88", "1444 (0x5A4)"}));
    EXPECT_TRUE(quits.empty());
}

TEST_F(LibrariesTest, AProfileTheLibraryCannotSetAgainReachesTheErrorEntryOnce)
{
    app->fRBA = app->newCallbackObject(host);
    // Bound before the library is put to work, since its error reaches the application through
    // this object.
    plugins.setCallbackObject(app->fRBA.get());
    plugin::ObjectRef tracker = newTracker();
    const auto objects = plugins.gammaObjects(tracker.get());
    ASSERT_EQ(objects.size(), 2u);
    const QString uuid = objects[0]->GetDeviceUUIDString();
    colordevice::ColorDevice& device = rig.colorDevice();
    const auto current = device.currentProfile(uuid);
    ASSERT_TRUE(current.ok());
    const QString copy = QDir::homePath() + "/Office.icc";
    // Works on a copy, so the display's own profile stays whole when the file is broken below.
    ASSERT_TRUE(QFile::copy(current.value(), copy));
    // Set while the copy is still a valid profile. The damage comes afterwards, so the failure
    // belongs to LoadLUTFromProfile and not to this step.
    ASSERT_TRUE(device.setCustomProfile(uuid, copy).ok());
    {
        // The block ends the file's life, which writes out and closes it before the library reads
        // it.
        QFile broken(copy);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("not a profile");
    }
    dialogs.enqueue(ui::ScriptedAnswer::closeWithoutButton());
    // The failure shows in two ways: 0 as the result, and a single error box through the callback.
    EXPECT_EQ(plugins.LoadLUTFromProfile(*objects[0]), 0);
    ASSERT_EQ(dialogs.shown().size(), 1u) << "one error";
    EXPECT_EQ(dialogs.shown()[0].kind, ui::DialogKind::Error);
    // value(1) gives an empty text when there is no second detail, so a short list fails the check
    // without an index out of range.
    EXPECT_TRUE(dialogs.shown()[0].details.value(1).startsWith("-99 "))
        << dialogs.shown()[0].details.join("|").toStdString();
    EXPECT_TRUE(quits.empty());
}

TEST_F(LibrariesTest, DisplayObjectsAreLinkedToTheFoundProgramsRecords)
{
    {
        // The calibration program's records, written by the store's writer.
        plugin::ObjectRef tracker = newTracker();
        const auto objects = plugins.gammaObjects(tracker.get());
        ASSERT_EQ(objects.size(), 2u);
        // The two displays get opposite flags, so records linked the wrong way round would show up
        // below.
        objects[0]->setField(Field::mCalibrateThisDisplay, 1);
        objects[0]->setField(Field::mCertifyThisDisplay, 0);
        objects[1]->setField(Field::mCalibrateThisDisplay, 0);
        objects[1]->setField(Field::mCertifyThisDisplay, 1);
        // Borrowed pointers: objects owns the displays and has to outlive the write.
        std::vector<store::RecordGamma*> gammas{objects[0].get(), objects[1].get()};
        store::DisplayInfo records(*facts, "Orvanta", "ZentyrCal");
        ASSERT_TRUE(records.WriteDatabase(gammas).ok());
    }
    // The records were written under ZentyrCal, so only that name finds them; under the other name
    // the displays stay unlinked.
    const struct {
        const char* mainAppName;
        bool linked;
    } rows[] = {{"ZentyrCal", true}, {"ZentyrApplication", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mainAppName);
        // New display objects for each row, so links made in the first row can't be mistaken for
        // links of the second.
        plugin::ObjectRef tracker = newTracker();
        app->globals().gMainAppName = row.mainAppName;
        app->UpdateGammaObjects(tracker.get());
        const auto objects = plugins.gammaObjects(tracker.get());
        ASSERT_EQ(objects.size(), 2u);
        for (size_t i = 0; i < objects.size(); ++i) {
            SCOPED_TRACE(i);
            if (!row.linked) {
                // -1 is the index of a display without a record.
                EXPECT_EQ(objects[i]->mDI_Index(), -1);
                continue;
            }
            EXPECT_NE(objects[i]->mDI_Index(), -1);
            // The flags were set on other objects, since destroyed, so these values can only have
            // come from the stored records.
            EXPECT_EQ(objects[i]->field(Field::mCalibrateThisDisplay), i == 0 ? 1 : 0);
            EXPECT_EQ(objects[i]->field(Field::mCertifyThisDisplay), i == 0 ? 0 : 1);
        }
        if (row.linked) {
            EXPECT_NE(objects[0]->mDI_Index(), objects[1]->mDI_Index()) << "each display its own record";
        }
    }
}
