// The start-up against the real libraries on simulated displays: the first LUT load writes each
// selected display's vcgt into its scrambled table, with its start-up line.
#include "platform/colordevice/ColorDevice.h"
#include "tests/support/SimulatedRig.h"
#include "tests/zentyrtray/app/ProgramFixture.h"
#include "zentyrtray/core/ColorDeviceBinding.h"

namespace zentyr::test {
namespace {

class StartupLibrariesTest : public TrayFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.isOverSimulatedDisplays());
        ASSERT_TRUE(rig.setDisplays(2));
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
        ASSERT_TRUE(rig.displays().setTransferTables(rig.display(i).id, scrambled(256)).ok());
    }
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
    parts.busAddress = QStringLiteral("unix:path=/nonexistent/zentyr-no-bus");
    program = std::make_unique<tray::UtilityProgram>(*app, std::move(parts));
    program->Event_Open();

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

}  // namespace
}  // namespace zentyr::test
