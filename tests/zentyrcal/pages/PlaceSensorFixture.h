#pragma once
// The place-the-sensor page in the real main window over a world double: the run entries
// answer results from a table and note each call with the sensor's attached flag and whether
// the keep-awake hold was taken; the display object is the engine's double with a real
// display record among the application double's records; the clock is a ManualClock; the
// opt-in report notes what it was asked.
#include "tests/common/store/FakeDisplays.h"
#include "tests/zentyrcal/engine/EngineDoubles.h"
#include "tests/zentyrcal/pages/OpeningPagesFixture.h"

#include "common/net/ShareInfo.h"
#include "common/store/prefs/Kwx_Prefs.h"
#include "common/store/prefs/PreferencesUtils.h"
#include "common/store/records/DisplayInfo.h"
#include "platform/system/ManualClock.h"
#include "tests/support/TempHome.h"
#include "zentyrcal/pages/CAL_PlaceSensor.h"
#include "zentyrcal/wizard/PlaceSensorWorld.h"

#include <QHash>
#include <QTest>

#include <stdexcept>

namespace zentyr::pages::test {

// The engine's display double with a record index of its own and the user white noted.
class PageGamma : public zentyr::test::FakeGamma {
public:
    int64_t index = -1;
    double userWhite = -2;
    int64_t mDI_Index() const override { return index; }
    void setDI_Index(int64_t i) override { index = i; }
    void SetUserWhiteLuminance(double value) override { userWhite = value; }
};

class HoldWorld : public app::RunWorld {
public:
    int32_t Initialize(int32_t, int32_t) override { return 0; }
    bool DeviceIsPresent() override { return true; }
    void SetAttached(int32_t value) override { attached = value; }
    void TargetHasChanged() override {}
    int32_t GetTargetKelvin() const override { return 0; }
    int32_t SaveProfileToDisk(const QString&, int32_t, bool) override { return 0; }
    void LoadLUTFromProfile() override {}
    uint64_t StayAwake() override
    {
        ++taken;
        return 77;
    }
    void GoBackToSleep(uint64_t handle) noexcept override
    {
        if (handle == 77)
            ++released;
    }
    bool holding() const { return taken > released; }

    int32_t attached = 1;
    int taken = 0, released = 0;
};

class ShareDouble : public net::ShareInfo {
public:
    void SetError(int64_t, const QString&, const QString&, const QString&, const QStringList&,
                  const QStringList&) override
    {
    }
    void WriteFile(const QString& name) override { calls << "WriteFile(" + name + ")"; }
    std::optional<QString> FindXML() override { return QStringLiteral("/reports/Report.xml"); }
    QString SendXML(const std::optional<QString>& file, bool forHelp) override
    {
        calls << QString("SendXML(%1,%2)").arg(file.value_or("nil"), forHelp ? "true" : "false");
        return {};
    }
    QStringList calls;
};

class PlaceSensorDouble : public PlaceSensorWorld {
public:
    // records: the run's, which the application double answers.
    explicit PlaceSensorDouble(store::DisplayInfo& records) : m_records(records) {}

    plugins::IGamma* gamma() override { return &display; }
    app::RunWorld& runWorld() override { return run; }
    int64_t Validate(int64_t listKind, bool showResults) override
    {
        return entry(QString("Validate(%1, %2)").arg(listKind).arg(showResults ? "true" : "false"));
    }
    int64_t Profile() override { return entry("Profile()"); }
    int64_t PreCalibrate() override { return entry("PreCalibrate()"); }
    int64_t CalibrateAndProfile(int64_t unused, int64_t quiet) override
    {
        return entry(QString("CalibrateAndProfile(%1, %2)").arg(unused).arg(quiet));
    }
    int64_t CalibrateOnly(int64_t quiet, int64_t taskList) override
    {
        return entry(QString("CalibrateOnly(%1, %2)").arg(quiet).arg(taskList));
    }
    void DoUpdateUtilityInfoFile() override { runs << "DoUpdateUtilityInfoFile"; }
    net::ShareInfo& shareInfo() override { return share; }
    system::Clock& clock() override { return ticks; }
    QDateTime now() const override { return start; }

    store::DisplayInfo& records() { return m_records; }
    // The record's value, or "<none>".
    QString value(const QString& key) { return m_records.GetValue(display, key, "<none>"); }

    PageGamma display;
    HoldWorld run;
    ShareDouble share;
    system::ManualClock ticks;
    QDateTime start{QDate(2026, 12, 19), QTime(12, 30, 0)};
    QHash<QString, int64_t> results;  // by call, 1 when not listed
    QString throwing;                 // the call that raises
    QStringList runs;                 // each call with "attached=<flag> hold=<0|1>" and its brightness flag

private:
    int64_t entry(const QString& call)
    {
        runs << QString("%1 attached=%2 hold=%3 brightness=%4")
                    .arg(call)
                    .arg(run.attached)
                    .arg(run.holding() ? 1 : 0)
                    .arg(display.field(store::RecordGamma::Field::mHasBrightness));
        if (call == throwing)
            throw std::runtime_error("the run window raised");
        return results.value(call, 1);
    }
    store::DisplayInfo& m_records;
};

class PlaceSensor : public OpeningPages {
protected:
    void SetUp() override
    {
        OpeningPages::SetUp();
        displays.facts.add(zentyr::test::kLeftDisplay, "Vexa V27Q");
        double_.display.handle = zentyr::test::kLeftDisplay;
        ASSERT_TRUE(double_.records().UpdateRecord(double_.display).ok());
        double_.display.SetMonitorType(store::gamma_codes::kGA_MonitorLCD);
        double_.display.targetKelvin = 6500;
        double_.display.targetGamma = 2.2;
    }

    // The main window in mode 2 with the page reached from a stub page on a track. Quiet: both
    // prompts were ticked "Don't show again" before.
    CAL_PlaceSensor& reachFrom(int stubPage, int track, bool quiet = true)
    {
        openAt(2, "True", {.placeSensor = &double_});
        prefs->SetValue("dontShowAgain_UnisyncCalibrateAll", quiet);
        prefs->SetValue("dontShowAgain_WaitToAdjustBrightness", quiet);
        app.g.gKwx_Prefs =
            std::make_shared<store::Kwx_Prefs>(store::kCompanyFolder, store::kTrayFolder, store::kPreferencesFileName);
        app::WizardState::shared().setTrack(track);
        app::WizardState::shared().clearReturn();
        sheet().setCurrentNumber(stubPage);
        EXPECT_TRUE(wizardPage(stubPage).WP_Go(1));
        EXPECT_EQ(shown(), 1);
        return page();
    }
    CAL_PlaceSensor& page() { return *static_cast<CAL_PlaceSensor*>(sheet().page(1)); }
    // The prompts scheduled on entry come 250 ms later; they must not outlive the preferences.
    void settlePrompts() { QTest::qWait(300); }
    void next()
    {
        settlePrompts();
        window->NextButton()->click();
    }
    void advance(int ms) { double_.ticks.advance(std::chrono::milliseconds(ms)); }
    // Which outline the sensor canvas shows: "plain", "arrows" or "?".
    QString outline()
    {
        const QImage shown = page().PlaceZentyrCanvas()->backdrop().toImage();
        if (shown == page().mPlaceSensor.toImage())
            return "plain";
        if (shown == page().mPlaceSensorArrows.toImage())
            return "arrows";
        return "?";
    }
    // The messages of the dialogs of a kind shown so far.
    QStringList messagesOf(ui::DialogKind kind)
    {
        QStringList shown;
        for (const auto& record : dialogs.records())
            if (record.request.kind == kind)
                shown << record.request.message;
        return shown;
    }

    zentyr::test::TempHome home;
    PlaceSensorDouble double_{displays.info};
};

}  // namespace zentyr::pages::test
