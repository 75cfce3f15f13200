#pragma once
// A host with the real calibration and sensor libraries loaded, the shared rig over the
// process's simulated displays (set to a known number) with its scripted dialog service, and
// the services the globals call, recording what they were asked.
#include "common/plugins/GammaObject.h"
#include "common/plugins/PluginDeclarations.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/texts/Catalogue.h"
#include "tests/support/SimulatedRig.h"
#include "tests/support/TempHome.h"
#include "zentyrcal/app/AppIdentity.h"
#include "zentyrcal/app/Globals.h"
#include "zentyrcal/pagekit/FileTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <optional>

namespace zentyr::test {

// The state a measurement of a display of sRGB primaries and a 2.0 response leaves in a display
// object: its correction to the default target (gamma 2.2) is then a real one, not the identity
// that a display already at the target gets.
inline void measureDisplayOffTheTarget(plugins::GammaObject gamma)
{
    using X = colour::XYZColor;
    const X red{41.24, 21.26, 1.93}, green{35.76, 71.52, 11.92}, blue{18.05, 7.22, 95.05}, white{95.05, 100, 108.9},
        black{0.3, 0.3, 0.3};
    const X tops[4] = {red, green, blue, white};
    plugins::SampleBlock ramps[4] = {};
    for (int ch = 0; ch < 4; ++ch)
        for (int i = 0; i < 16; ++i) {
            const double level = std::pow((16 * i + 15) / 255.0, 2.0);
            const double xyz[3] = {tops[ch].X * level + black.X, tops[ch].Y * level + black.Y,
                                   tops[ch].Z * level + black.Z};
            std::memcpy(ramps[ch].data() + i * plugins::kSampleRecordBytes, xyz, sizeof xyz);
        }
    gamma.SetUncorrectedBlack(black);
    gamma.SetUncorrectedWhite(white);
    gamma.SetPhosphors(red, green, blue);
    EXPECT_EQ(gamma.CalGB_SetSamplesRGBG(16, ramps[0], ramps[1], ramps[2], ramps[3]), 0);
}

// What a library's set-object global was last handed, and how many host objects existed then.
struct SetObjectWatch {
    void (*library)(ZPObject*) = nullptr;
    std::optional<ZPObject*> last;
    int liveObjectsAtCall = -1;
};

class GlobalsFixture : public testing::Test {
protected:
    void SetUp() override
    {
        m_savedName = QCoreApplication::applicationName();
        m_savedVersion = QCoreApplication::applicationVersion();
        app::installIdentity();
        ASSERT_TRUE(app::buildFileTypes());  // as the program's main does before the application
        ASSERT_TRUE(rig.isOverSimulatedDisplays()) << "the tests run on the simulated displays";
        world = &rig.displays();
        dialogs.setTextResolver([](QStringView key) { return texts::textForKey(key); });
        setDisplays(2);
        for (const char* module : {"liblutorix.so", "libphotrix.so"}) {
            const auto loaded = host.loadModule(binPath(module).toStdString());
            ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        }
        // The libraries outlive a test's host in this process: start each test unbound.
        for (const char* declaration :
             {plugins::declarations::kRBA_SetObject, plugins::declarations::kRBA_SetObject_Photrix})
            global<void (*)(ZPObject*)>(declaration)(nullptr);
        facts = std::make_unique<store::SystemDisplayFacts>(*world);
    }
    void TearDown() override
    {
        QCoreApplication::setApplicationName(m_savedName);
        QCoreApplication::setApplicationVersion(m_savedVersion);
    }

    template <typename Fn>
    Fn global(const char* declaration)
    {
        auto fn = reinterpret_cast<Fn>(host.findGlobalMethod(declaration));
        EXPECT_NE(fn, nullptr) << declaration;
        return fn;
    }
    template <typename Fn>
    Fn method(const plugin::ObjectRef& object, const char* declaration)
    {
        auto fn = reinterpret_cast<Fn>(host.findMethod(object.get(), declaration));
        EXPECT_NE(fn, nullptr) << declaration;
        return fn;
    }
    // The simulated world with exactly count displays of the built-in panel, none of them with
    // a current profile yet.
    void setDisplays(int count)
    {
        ASSERT_TRUE(rig.setDisplays(count));
        displays = world->activeDisplays();
    }

    // A preference stored in the application's file before the program starts.
    template <typename T>
    static void storeBeforeStart(const QString& key, T value)
    {
        store::XmlPreferences prefs(store::kCompanyFolder, app::kApplicationName, store::kPreferencesFileName);
        prefs.SetValue(key, value);
    }

    // Puts a watch in front of both libraries' set-object globals (lutorixWatch, photrixWatch):
    // each call is noted, then passed on to the library.
    void watchSetObject()
    {
        s_watchedHost = &host;
        const struct {
            const char* declaration;
            SetObjectWatch* watch;
            void (*entry)(ZPObject*);
        } rows[] = {{plugins::declarations::kRBA_SetObject, &lutorixWatch, &watched<&lutorixWatch>},
                    {plugins::declarations::kRBA_SetObject_Photrix, &photrixWatch, &watched<&photrixWatch>}};
        for (const auto& row : rows) {
            *row.watch = {global<void (*)(ZPObject*)>(row.declaration), std::nullopt, -1};
            m_watchRows.push_back({reinterpret_cast<void*>(row.entry), row.declaration, 0});
        }
        for (const ZPMethodDefinition& row : m_watchRows)
            host.registerGlobalMethod(&row);
    }
    static inline SetObjectWatch lutorixWatch, photrixWatch;

    // Globals over these services with the preferences read and start-up run.
    std::unique_ptr<app::Globals> startGlobals()
    {
        auto globals = std::make_unique<app::Globals>(services());
        globals->LoadPreferences();
        const base::Status started = globals->Constructor();
        EXPECT_TRUE(started.ok()) << started.error().message;
        return globals;
    }

    app::GlobalsServices services()
    {
        app::GlobalsServices s;
        s.host = &host;
        s.dialogs = &dialogs;
        s.displayFacts = facts.get();
        s.displays = world;
        s.quit = [this] { ++quitRequests; };
        return s;
    }
    static QString className(const plugin::ObjectRef& object)
    {
        return object ? QString::fromLatin1(plugin::PluginHost::classOf(object.get())->name) : QString("none");
    }
    // The messages of the dialogs shown so far, from the first-th on.
    QStringList shownMessages(size_t first = 0) const
    {
        QStringList texts;
        for (size_t i = first; i < dialogs.shown().size(); ++i)
            texts << dialogs.shown()[i].message;
        return texts;
    }

    SimulatedRig rig{SimulatedRig::ProcessDisplays{}};
    display::SimulatedDisplayServices* world = nullptr;
    QVector<display::DisplayInfo> displays;
    plugin::PluginHost host;
    ui::ScriptedDialogService& dialogs = rig.dialogs();
    std::unique_ptr<store::SystemDisplayFacts> facts;
    int quitRequests = 0;

private:
    template <SetObjectWatch* Watch>
    static void watched(ZPObject* object)
    {
        Watch->last = object;
        Watch->liveObjectsAtCall = s_watchedHost->liveObjects();
        Watch->library(object);
    }
    static inline const plugin::PluginHost* s_watchedHost = nullptr;
    std::deque<ZPMethodDefinition> m_watchRows;  // the host keeps pointers to them
    QString m_savedName, m_savedVersion;
};

}  // namespace zentyr::test
