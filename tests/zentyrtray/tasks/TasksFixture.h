/*
 * Lets the background tasks run without real displays or the calibration library. The list in
 * FakeDisplays is the source: newTracker copies each listed display into a GammaState, so a change
 * to the list or to the maps of FakeTrayPlugins reaches only trackers made afterwards.
 * gammaObjects wraps those states in FakeGamma objects, and because a state is shared, an index or
 * field written through one wrapper is read back through the next one made from the same tracker.
 * TasksFixture hands these doubles to a UtilityApp by address, so they have to outlive it.
 */
#pragma once
// The background tasks over doubles: displays a test adds, removes, resizes and moves (the
// display services count what they are asked), display trackers made from them with the depth
// the test gives each display, and loads that are recorded. The application object has its
// permit, its preferences store and the calibration program's name, as the start-up leaves them.
#include "common/plugins/IGamma.h"
#include "common/store/records/DisplayFacts.h"
#include "platform/plugin/HostClass.h"
#include "tests/zentyrtray/core/TrayFixture.h"
#include "tests/zentyrtray/tasks/ReloadChecks.h"

#include <QFileInfo>

#include <deque>
#include <map>
#include <memory>

namespace zentyr::test {

// Tests edit the list directly or through add and remove. Only activeDisplays and display raise
// the counter; mainDisplay, availability and the table calls do not, so a test that counts
// questions sees just those two.
class FakeDisplays : public display::DisplayServices {
public:
    QVector<display::DisplayInfo> list;
    int asked = 0;  ///< questions about the displays
    base::Status available;

    // An id of 0 takes the next free number, so the first display gets 101 and "uuid-101". A given
    // id is used as it is and does not move the counter. Adding a removed display again under its
    // old id also gives it its old uuid, which makes it look like the same display coming back.
    // Ids have to stay distinct, since lookups stop at the first match.
    display::DisplayId add(const QString& productName, const QRect& bounds, display::DisplayId id = 0)
    {
        display::DisplayInfo info;
        info.id = id ? id : m_next++;
        info.uuid = QStringLiteral("uuid-%1").arg(info.id);
        info.productName = productName;
        info.bounds = bounds;
        list.append(info);
        return info.id;
    }
    // An id that is not listed changes nothing. The indexes of the displays that stay are
    // renumbered at the next activeDisplays call.
    void remove(display::DisplayId id)
    {
        list.removeIf([id](const display::DisplayInfo& info) { return info.id == id; });
    }
    // The reference points into the list and is good only until the list is next changed by add or
    // remove. An unknown id throws, so a mistake in a test shows at once.
    display::DisplayInfo& at(display::DisplayId id)
    {
        for (auto& info : list)
            if (info.id == id)
                return info;
        throw std::out_of_range("no such display");
    }

    QVector<display::DisplayInfo> activeDisplays() override
    {
        ++asked;
        // Indexes follow the current order on each call: after 101 is removed from 101, 102, 103,
        // display 102 gets index 0. They are written into the list itself, so a later display call
        // answers with them too.
        for (int i = 0; i < list.size(); ++i)
            list[i].index = i;
        return list;
    }
    base::Result<display::DisplayInfo> display(display::DisplayId id) override
    {
        ++asked;
        for (const auto& info : list)
            if (info.id == id)
                return info;
        // An unplugged display is an ordinary failure result here, unlike in at, because the tasks
        // have to cope with it.
        return display::displayFailure(display::DisplayError::NoSuchDisplay);
    }
    // The first display in the list counts as the main one, so a test changes it by reordering the
    // list; 0 stands for no display.
    display::DisplayId mainDisplay() override { return list.isEmpty() ? 0 : list[0].id; }
    base::Result<display::TransferTables> transferTables(display::DisplayId) override
    {
        return display::displayFailure(display::DisplayError::NotSupported);
    }
    base::Status setTransferTables(display::DisplayId, const display::TransferTables&) override
    {
        return display::displayFailure(display::DisplayError::NotSupported);
    }
    base::Status availability() override { return available; }

private:
    display::DisplayId m_next = 101;
};

// What one display object of a fake tracker holds.
struct GammaState {
    display::DisplayId id = 0;
    QString uuid;
    store::MonitorBounds bounds;
    // Stays -1 until setDI_Index writes it, which is how a display without a matching record is
    // told apart.
    int64_t diIndex = -1;
    int64_t type = store::gamma_codes::kGA_MonitorUNK;
    // Holds only the fields that were written; a field that is absent reads as 0.
    std::map<store::RecordGamma::Field, int64_t> fields;
    QString monitorName;  ///< the library's name of the display
    QString profilePath;  ///< the current profile; "unknown" when empty, as the library answers
};

// A thin view on a shared state. Any number of these may stand over one GammaState, and each sees
// the others' writes at once. The shared pointer also keeps the state alive if the view outlasts
// its tracker.
class FakeGamma : public plugins::IGamma {
public:
    explicit FakeGamma(std::shared_ptr<GammaState> state) : m_state(std::move(state)) {}

    int64_t mDI_Index() const override { return m_state->diIndex; }
    void setDI_Index(int64_t index) override { m_state->diIndex = index; }
    int64_t field(Field field) const override
    {
        // Looked up with find because the method is const and because operator[] would add an
        // entry for each field that is merely read.
        const auto it = m_state->fields.find(field);
        return it == m_state->fields.end() ? 0 : it->second;
    }
    void setField(Field field, int64_t value) override { m_state->fields[field] = value; }
    int64_t mLuminanceMode() const override { return 0; }
    int64_t GetMonitorType() const override { return m_state->type; }
    void SetMonitorType(int64_t code) override { m_state->type = code; }
    display::DisplayId GetMonitorHandle() const override { return m_state->id; }
    store::MonitorBounds GetMonitorBounds() const override { return m_state->bounds; }
    QString GetDeviceUUIDString() const override { return m_state->uuid; }
    QString GetTargetName() const override { return {}; }
    double GetAmbientLightY() const override { return -1; }
    void GetProfileName(QString& name, QString& extension) const override
    {
        // The split is at the last dot: "Studio_low.icc" gives "Studio_low" and ".icc", and
        // "a.b.icc" gives "a.b" and ".icc". The extension carries its dot, or is empty when there
        // is none. An empty path gives "unknown" with no extension.
        const QFileInfo file(m_state->profilePath);
        name = m_state->profilePath.isEmpty() ? QStringLiteral("unknown") : file.completeBaseName();
        extension = file.suffix().isEmpty() ? QString() : "." + file.suffix();
    }
    QString GetProfilePath() const override
    {
        return m_state->profilePath.isEmpty() ? QStringLiteral("unknown") : m_state->profilePath;
    }
    // Gives write access from a const object, since constness covers the pointer and not the state
    // behind it.
    GammaState& state() const { return *m_state; }

    // Not used by the background tasks.
    plugins::GammaKind kind() const override { return plugins::GammaKind::Lutorix; }
    void SetUncorrectedBlack(const XYZ&) override {}
    XYZ GetUncorrectedBlack() const override { return {}; }
    void SetUncorrectedGray(const XYZ&) override {}
    void SetUncorrectedWhite(const XYZ&) override {}
    XYZ GetUncorrectedWhite() const override { return {}; }
    void SetUncWhiteTrue(const XYZ&) override {}
    void SetCorrectedBlack(const XYZ&) override {}
    void SetCorrectedGray(const XYZ&) override {}
    void SetCorrectedWhite(const XYZ&) override {}
    XYZ GetCorrectedWhite() const override { return {}; }
    XYZ GetCorrectedGray() const override { return {}; }
    XYZ GetCorrectedBlack() const override { return {}; }
    XYZ GetUncorrectedRed() const override { return {}; }
    XYZ GetUncorrectedGreen() const override { return {}; }
    XYZ GetUncorrectedBlue() const override { return {}; }
    double GetCorrectedWhiteLuminance() const override { return 0; }
    void SetPhosphors(const XYZ&, const XYZ&, const XYZ&) override {}
    void SetCorrectedPhosphors(const XYZ&, const XYZ&, const XYZ&) override {}
    int32_t InitRGBXYZ(XYZ&, XYZ&, XYZ&, XYZ&) override { return 0; }
    int32_t SetSamples(int32_t, const plugins::SampleBlock&) override { return 0; }
    int32_t SetCorrected(int32_t, const plugins::SampleBlock&) override { return 0; }
    int32_t CalG_SetSamples(int32_t, const plugins::SampleBlock&) override { return 0; }
    int32_t SetSampleLevels(const std::vector<double>&) override { return 0; }
    int32_t CalGB_SetSamplesG(int32_t, const plugins::SampleBlock&) override { return 0; }
    int32_t CalGB_SetSamplesRGBG(int32_t, const plugins::SampleBlock&, const plugins::SampleBlock&,
                                 const plugins::SampleBlock&, const plugins::SampleBlock&) override
    {
        return 0;
    }
    int32_t ApplyCorrection(int32_t, int32_t) override { return 0; }
    int32_t ApplyCorrectionWP(int32_t, int32_t) override { return 0; }
    bool GetCorrection(int32_t, std::vector<double>&) const override { return false; }
    int32_t SetLinear() override { return 0; }
    void SetCalibrationDateTime() override {}
    uint32_t GetRawTimeStamp(int32_t) const override { return 0; }
    void SetWhitePointScale(int32_t, int32_t, int32_t) override {}
    double GetTargetGamma() const override { return 0; }
    void SetTargetGamma(double) override {}
    int32_t GetTargetKelvin() const override { return 0; }
    XYZ GetTargetWhitePoint() const override { return {}; }
    int32_t GetTargetGray(XYZ&) const override { return 0; }
    double GetTargetBlackLuminance() const override { return 0; }
    double GetTargetWhiteLuminance() const override { return 0; }
    void SetUserBlackLuminance(double) override {}
    void SetUserWhiteLuminance(double) override {}
    QString GetProfileMonitorName() const override { return {}; }
    QString GetProfileSensorSN() const override { return {}; }
    int64_t mAmbientLight() const override { return 0; }
    int64_t mGrayBalanced() const override { return 0; }
    void SetTargetFileWhiteLuminance(double) override {}
    int32_t SaveProfileToDisk(const QString&, const QString&, int32_t, bool) override { return 0; }

private:
    std::shared_ptr<GammaState> m_state;
};

// The plain data behind a tracker's plugin object; gammaObjects gets back to it through contextOf.
struct FakeTracker {
    std::vector<std::shared_ptr<GammaState>> gammas;
};

// Does nothing, as newTracker has already filled the tracker when its plugin object is made; it
// gives the class definition below a method to list.
inline void fakeTrackerInitialize(ZPObject*, int32_t) {}
inline const ZPMethodDefinition kFakeTrackerMethods[] = {
    {reinterpret_cast<void*>(&fakeTrackerInitialize), "Initialize( i As Integer )", 0}};
inline const ZPClassDefinition kFakeTrackerClass = plugin::hostClass<FakeTracker>("FakeTracker", kFakeTrackerMethods);

// The calibration library as the tasks see it: each new tracker holds one display object per
// display listed at that moment, in list order.
class FakeTrayPlugins : public tray::TrayPlugins {
public:
    // Keeps a reference to the displays, so they have to be constructed first and destroyed last.
    explicit FakeTrayPlugins(FakeDisplays& displays) : m_displays(displays) {}

    std::map<display::DisplayId, int64_t> depths;   ///< 24 unless given
    // Such a display is still listed by the display services, so the tasks meet a display for
    // which the tracker has no object.
    QVector<display::DisplayId> unknownToTrackers;  ///< displays new trackers hold no object for
    int trackersMade = 0;
    QVector<display::DisplayId> loaded;
    // Called during each load, after the load is recorded; its return value is the load's result
    // code. Unset, each load returns 0.
    std::function<int32_t(display::DisplayId)> onLoad;
    std::function<std::unique_ptr<tray::TraySensor>()> makeSensor;  ///< no sensor object unless set
    std::map<display::DisplayId, QString> monitorNames, profiles;   ///< what new trackers' objects give

    std::function<std::unique_ptr<tray::TrayTarget>()> makeTarget;  ///< no target-file object unless set

    std::unique_ptr<tray::TraySensor> newZentyrC() override { return makeSensor ? makeSensor() : nullptr; }
    std::unique_ptr<tray::TrayTarget> newTintaraTarget() override { return makeTarget ? makeTarget() : nullptr; }
    void setCallbackObject(ZPObject*) override {}
    plugin::ObjectRef newTracker() override
    {
        ++trackersMade;
        // A deque keeps its elements in place when it grows at the end. Each plugin object holds
        // the address of its tracker, so a vector, which moves its elements when it grows, would
        // leave earlier objects pointing at freed memory.
        FakeTracker& tracker = m_trackers.emplace_back();
        for (const auto& info : m_displays.list) {
            // The skipped display leaves no gap, so positions in gammas can differ from those in
            // the display list.
            if (unknownToTrackers.contains(info.id))
                continue;
            auto state = std::make_shared<GammaState>();
            state->id = info.id;
            state->uuid = info.uuid;
            state->monitorName = monitorNames.contains(info.id) ? monitorNames[info.id] : info.productName;
            state->profilePath = profiles.contains(info.id) ? profiles[info.id] : QString();
            const auto depth = depths.find(info.id);
            // The vertical position comes first: a display at x 4000, y 0 of 800 by 600 becomes 0,
            // 4000, 800, 600, followed by the depth, 24 unless the test gave one.
            state->bounds = {info.bounds.y(), info.bounds.x(), info.bounds.width(), info.bounds.height(),
                             depth == depths.end() ? 24 : depth->second};
            tracker.gammas.push_back(state);
        }
        // The plugin object borrows the tracker, which stays in m_trackers until the whole double
        // is destroyed. A reference kept by the application therefore has to be dropped before
        // that.
        return plugin::newContextObject(m_host, kFakeTrackerClass, &tracker);
    }
    std::vector<std::unique_ptr<plugins::IGamma>> gammaObjects(ZPObject* tracker) override
    {
        std::vector<std::unique_ptr<plugins::IGamma>> objects;
        // When contextOf finds no tracker the list comes back empty. Otherwise each call makes new
        // wrappers that the caller owns, over the same shared states.
        if (const FakeTracker* fake = plugin::contextOf<FakeTracker>(tracker, kFakeTrackerClass))
            for (const auto& state : fake->gammas)
                objects.push_back(std::make_unique<FakeGamma>(state));
        return objects;
    }
    int32_t LoadLUTFromProfile(plugins::IGamma& gamma) override
    {
        // Recorded before onLoad runs, so a load that is made to fail is in the list as well.
        loaded << gamma.GetMonitorHandle();
        return onLoad ? onLoad(gamma.GetMonitorHandle()) : 0;
    }
    QString GetMonitorName(plugins::IGamma& gamma) override
    {
        // A gamma object of another class has no GammaState to read, so its name is empty.
        const auto* fake = dynamic_cast<FakeGamma*>(&gamma);
        return fake ? fake->state().monitorName : QString();
    }

private:
    FakeDisplays& m_displays;
    plugin::PluginHost m_host;
    std::deque<FakeTracker> m_trackers;
};

// Holds the doubles and the application object over them. permit and setPreference dereference the
// application's globals without a check, so both the permit and the preferences store must be in
// place when the constructor ends.
class TasksFixture : public TrayFixture {
protected:
    TasksFixture()
    {
        auto s = services(&plugins);
        // The displays and facts have to be replaced before the services are moved into the
        // application.
        s.displays = &displays;
        s.displayFacts = &facts;
        app = std::make_unique<tray::UtilityApp>(std::move(s));
        app->state().SetStartValues(QCoreApplication::applicationDirPath());
        setStartGlobals(*app);
    }
    // The application goes first, while the displays, facts and plug-ins it points to are still
    // alive.
    ~TasksFixture() override { app.reset(); }

    tray::OnePermit& permit() { return *app->globals().gSemaphore; }
    void setPreference(const char* key, const QString& value)
    {
        app->globals().gPrefs->SetValue(QString::fromLatin1(key), value, true);
    }
    // Timers that fall due run inside this call, so a test can check their effects on the next
    // line without waiting.
    void advanceMs(int64_t milliseconds) { clock->advance(std::chrono::milliseconds(milliseconds)); }
    QStringList statusLines() { return statusEntries(*app); }
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // function of the namespace.
    void writeRecords(const std::vector<RecordSpec>& specs) { test::writeRecords(plugins, facts, specs); }

    // The order of these four members matters. facts and plugins are built from displays, and app
    // is built over all three; destruction runs in reverse.
    FakeDisplays displays;
    store::SystemDisplayFacts facts{displays};
    FakeTrayPlugins plugins{displays};
    std::unique_ptr<tray::UtilityApp> app;
};

}  // namespace zentyr::test
