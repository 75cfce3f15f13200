// The start-up against the real libraries on simulated displays: the first LUT load writes each
// selected display's vcgt into its scrambled table, with its start-up line; each library gets the
// callback object before the host has made anything else.
#include "common/plugins/PluginDeclarations.h"
#include "platform/colordevice/ColorDevice.h"
#include "tests/support/SimulatedRig.h"
#include "tests/zentyrtray/app/ProgramFixture.h"
#include "zentyrtray/core/ColorDeviceBinding.h"

namespace zentyr::test {
namespace {

// Runs the tray program on two simulated displays with the libraries loaded into the fixture's own
// PluginHost, then reads back the display tables, the status log and the host's object count.
// SetUp loads the libraries; the tests then write records and other state, and openProgram() comes
// after that, because Event_Open does the work being checked. The second test replaces the host's
// global methods with probes that note the host's state and pass the call on to the library.
// TearDown takes down program, then the callback binding, then app.
class StartupLibrariesTest : public TrayFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.isOverSimulatedDisplays());
        ASSERT_TRUE(rig.setDisplays(2));
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, where
        // program and app are then null and reset() does nothing.
        const base::Status loaded = loadTrayLibraries(host);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        folder = QDir(root.path()).filePath("tray");
        QDir().mkpath(folder);
        writeExecutable(QDir(folder).filePath("zentyrcal"));
    }
    void TearDown() override
    {
        program.reset();
        // The libraries outlive the test's host in this process: leave them unbound.
        plugins.setCallbackObject(nullptr);
        app.reset();
    }

    void openProgram()
    {
        auto s = services(&plugins);
        s.displays = &rig.displays();
        s.displayFacts = &facts;
        s.applicationFolder = folder;
        tray::bindColorDevice(s, rig.colorDevice());
        app = std::make_unique<tray::UtilityApp>(std::move(s));
        tray::ProgramParts parts;
        parts.host = &host;
        parts.windows = &windows;
        parts.makeStatusItem = [this] { return std::make_unique<RecordingMenuItem>(item); };
        // No socket exists at this path, so the run cannot depend on a desktop's own bus.
        parts.busAddress = QStringLiteral("unix:path=/nonexistent/zentyr-no-bus");
        program = std::make_unique<tray::UtilityProgram>(*app, std::move(parts));
        program->Event_Open();
    }

    // Declaration order matters: plugins is built from host and facts from rig, and destruction in
    // reverse order takes program before app and both before what they point to.
    SimulatedRig rig{SimulatedRig::ProcessDisplays{}};
    plugin::PluginHost host;
    tray::HostPlugins plugins{host};
    store::SystemDisplayFacts facts{rig.displays()};
    QTemporaryDir root;
    QString folder;
    RecordingWindows windows;
    RecordingMenuItem::Log item;
    std::unique_ptr<tray::UtilityApp> app;
    std::unique_ptr<tray::UtilityProgram> program;
};

TEST_F(StartupLibrariesTest, TheFirstLoadPutsEachSelectedDisplaysVcgtIntoItsTable)
{
    writeRecords(plugins, facts, {{rig.display(0).id, 1, "Studio"}, {rig.display(1).id, 1, "Office"}});
    const QStringList profiles{writeVcgtProfile("Studio.icc", 1.2, 1.0, 0.8),
                               writeVcgtProfile("Office.icc", 0.7, 0.9, 1.1)};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(rig.colorDevice().setCustomProfile(rig.display(i).uuid, profiles[i]).ok());
        // The tables start out scrambled, so a match below can only come from the load during
        // start-up.
        ASSERT_TRUE(rig.displays().setTransferTables(rig.display(i).id, scrambled(256)).ok());
    }
    openProgram();

    ASSERT_TRUE(app->fRBA) << "the callback object was made and handed over";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        expectTablesAreVcgt(rig.tables(i), profiles[i]);
    }
    int startupLines = 0;
    for (const QString& line : statusEntries(*app))
        startupLines += line.startsWith("ZentyrTray startup:") ? 1 : 0;
    EXPECT_EQ(startupLines, 2) << app->state().fStatusLog.toStdString();
    EXPECT_TRUE(quits.empty());
}

// Stands in front of a library's RBA_SetObject: what the host held alive when the library got the
// object, then the library's own entry.
struct HandOver {
    explicit HandOver(const char* name) : declaration(name) {}
    const char* declaration;
    void (*library)(ZPObject*) = nullptr;
    std::vector<int> liveObjects;
    std::vector<QString> classes;
};
HandOver gLutorixHandOver{plugins::declarations::kRBA_SetObject};
HandOver gPhotrixHandOver{plugins::declarations::kRBA_SetObject_Photrix};
const plugin::PluginHost* gProbedHost = nullptr;

// Notes only non-null hand-overs; a null object, which unbinds, goes straight to the library. Both
// library and gProbedHost must be set before an object arrives, as neither is checked.
void record(HandOver& handOver, ZPObject* object)
{
    if (object) {
        handOver.liveObjects.push_back(gProbedHost->liveObjects());
        const ZPClassDefinition* definition = plugin::PluginHost::classOf(object);
        handOver.classes.push_back(definition ? QString::fromUtf8(definition->name) : QString());
    }
    handOver.library(object);
}
void probeLutorix(ZPObject* object) { record(gLutorixHandOver, object); }
void probePhotrix(ZPObject* object) { record(gPhotrixHandOver, object); }

TEST_F(StartupLibrariesTest, EachLibraryGetsTheCallbackObjectWhileItIsTheOnlyHostObject)
{
    writeRecords(plugins, facts, {{rig.display(0).id, 1, "Studio"}});
    gProbedHost = &host;
    // The host is given pointers to these entries, and static storage keeps them valid after the
    // test body ends, when TearDown still goes through the host.
    static const ZPMethodDefinition probes[] = {
        {reinterpret_cast<void*>(&probeLutorix), gLutorixHandOver.declaration, 0},
        {reinterpret_cast<void*>(&probePhotrix), gPhotrixHandOver.declaration, 0}};
    HandOver* handOvers[] = {&gLutorixHandOver, &gPhotrixHandOver};
    for (int i = 0; i < 2; ++i) {
        handOvers[i]->liveObjects.clear();
        handOvers[i]->classes.clear();
        // Looked up before the probe is registered under the same declaration: the other way round
        // the lookup could return the probe, and record() would call itself without end.
        handOvers[i]->library = reinterpret_cast<void (*)(ZPObject*)>(host.findGlobalMethod(handOvers[i]->declaration));
        ASSERT_NE(handOvers[i]->library, nullptr) << handOvers[i]->declaration;
        host.registerGlobalMethod(&probes[i]);
    }
    // Writing the records above made objects of the libraries; they are gone again.
    ASSERT_EQ(host.liveObjects(), 0);

    openProgram();

    for (const HandOver* handOver : handOvers) {
        SCOPED_TRACE(handOver->declaration);
        // One hand-over with one live object, the callback itself, gives {1}; an object made
        // earlier would give {2}, and a second hand-over would add another element.
        EXPECT_EQ(handOver->liveObjects, std::vector<int>{1});
        EXPECT_EQ(handOver->classes, std::vector<QString>{plugins::declarations::kCallbackClass});
    }
    EXPECT_GT(host.liveObjects(), 1) << "the tracker and its objects came after";
    ASSERT_TRUE(app->fRBA);
    EXPECT_EQ(plugin::PluginHost::classOf(app->fRBA.get())->name, std::string(plugins::declarations::kCallbackClass));
}

}  // namespace
}  // namespace zentyr::test
