#pragma once
// The profile-name page (2) and the profile-created page (46) in the real main window over a
// world double: the display object is the engine's double with a real display record, the
// tuning carry-over is recorded call by call, alerts, pauses and the utility file are noted,
// and the profile path follows the last saved name.
#include "tests/zentyrcal/pages/PlaceSensorFixture.h"

#include "zentyrcal/pages/CAL_ProfileCreated.h"
#include "zentyrcal/pages/CAL_ProfileName.h"
#include "zentyrcal/wizard/ProfileSaveWorld.h"

#include <QApplication>

namespace zentyr::pages::test {

class RecordingTuning : public ProfileTuning {
public:
    RecordingTuning(QStringList& calls, const Adjustments& stored) : m_calls(calls), m_stored(stored) {}
    void InitFromVideo() override { m_calls << "InitFromVideo"; }
    void TuneValuesLoad(SliderPositions& sliders, Adjustments& adjustments) override
    {
        m_calls << "TuneValuesLoad";
        sliders = {1, 2, 3, 4};
        adjustments = m_stored;
    }
    void InitFromProfile() override { m_calls << "InitFromProfile"; }
    void AdjustLUT(const Adjustments& adjustments) override { m_calls << QString("AdjustLUT(%1)").arg(adjustments[0]); }
    void UpdateMonitorProfileVCGT() override { m_calls << "UpdateMonitorProfileVCGT"; }
    void TuneValuesSave(const SliderPositions& sliders, const Adjustments& adjustments) override
    {
        m_calls << QString("TuneValuesSave(%1,%2)").arg(sliders[3]).arg(adjustments[0]);
    }

private:
    QStringList& m_calls;
    Adjustments m_stored;
};

class ProfileSaveDouble : public ProfileSaveWorld {
public:
    // records: the run's, which the application double answers.
    explicit ProfileSaveDouble(store::DisplayInfo& records) : m_records(records)
    {
        display.saveResult = [this](const QString&) {
            calls << "SaveProfileToDisk";
            return saveResult;
        };
    }

    plugins::IGamma* gamma() override { return &display; }
    net::ShareInfo& shareInfo() override { return share; }
    QDateTime now() const override { return pressed; }
    void DoAlert(const QString& message) override { alerts << message; }
    void AllowEventsFor(int64_t ticks) override
    {
        calls << QString("AllowEventsFor(%1)").arg(ticks);
        if (duringPause)
            duringPause();
    }
    void DoUpdateUtilityInfoFile() override { calls << "DoUpdateUtilityInfoFile"; }
    QString profilePath() override
    {
        if (!path.isNull())
            return path;
        return display.saved.empty() ? QString("unknown")
                                     : "/home/u/.local/share/icc/" + display.saved.back().name + ".icc";
    }
    bool tuningActive(plugins::IGamma&) override
    {
        calls << "Active";
        return tuned;
    }
    std::unique_ptr<ProfileTuning> newTuning(plugins::IGamma&) override
    {
        return std::make_unique<RecordingTuning>(calls, Adjustments{0.9, 0, 0, 0, 0});
    }

    store::DisplayInfo& records() { return m_records; }
    QString value(const QString& key) { return m_records.GetValue(display, key, "<none>"); }

    PageGamma display;
    ShareDouble share;
    QDateTime pressed{QDate(2026, 12, 19), QTime(13, 45, 0)};
    QStringList alerts, calls;
    QString path;  // null: the last saved profile's path
    std::function<void()> duringPause;  // what the user does while the save's pause runs the events
    int32_t saveResult = 0;
    bool tuned = false;

private:
    store::DisplayInfo& m_records;
};

class ProfilePages : public OpeningPages {
protected:
    void SetUp() override
    {
        OpeningPages::SetUp();
        displays.facts.add(zentyr::test::kLeftDisplay, "Vexa V27Q");
        world_.display.handle = zentyr::test::kLeftDisplay;
        ASSERT_TRUE(world_.records().UpdateRecord(world_.display).ok());
        world_.display.SetMonitorType(store::gamma_codes::kGA_MonitorLCD);
        world_.display.targetGamma = 2.2;
    }

    // The main window in mode 2, the display named, and the page reached from stub page 1 on
    // track 0 by Next.
    CAL_ProfileName& reach(const QString& displayName = "Studio")
    {
        openAt(2, "True", {.profileSave = &world_});
        app.g.gKwx_Prefs =
            std::make_shared<store::Kwx_Prefs>(store::kCompanyFolder, store::kTrayFolder, store::kPreferencesFileName);
        world_.records().SetValue(world_.display, "DisplayNameUser", displayName);
        app::WizardState::shared().setTrack(0);
        sheet().setCurrentNumber(1);
        // Focus goes only to a shown window.
        window->show();
        QApplication::setActiveWindow(window);
        enter();
        return page();
    }
    // Next from stub page 1 onto the page.
    void enter()
    {
        sheet().setCurrentNumber(1);
        wizardPage(1).WP_Next();
        EXPECT_EQ(shown(), 2);
    }
    CAL_ProfileName& page() { return *static_cast<CAL_ProfileName*>(sheet().page(2)); }
    ProfileSaveControl& pane() { return *page().ProfileSaveControl1(); }
    void type(const QString& name) { pane().m_ProfileName()->setText(name); }
    void save() { pane().SaveButton()->click(); }
    QString utility(const QString& key) { return storedIn(app.g.gKwx_Prefs->filePath(), key); }

    zentyr::test::TempHome home;
    ProfileSaveDouble world_{displays.info};
};

}  // namespace zentyr::pages::test
