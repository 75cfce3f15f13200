// The room-light profile set on doubles: its list, its target steps, the corrections (a failed
// one ends the run), the three saves with their names, dates and the full-calibration flag,
// and the shared-data report.
#include "zentyrcal/engine/RoomLightProfileSet.h"
#include "common/net/ShareInfo.h"
#include "tests/zentyrcal/engine/EngineDoubles.h"
#include "zentyrcal/wizard/WizardState.h"

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

// Stands in for the shared-data report and keeps its calls in order. Error arguments are dropped,
// since the tests here only need to know which calls came and with what file.
class RecordingReports : public net::ShareInfo {
public:
    QStringList calls;
    void SetError(int64_t, const QString&, const QString&, const QString&, const QStringList&,
                  const QStringList&) override
    {
        calls << "SetError";
    }
    void WriteFile(const QString& name) override { calls << "WriteFile " + name; }
    // Answers with a fixed path and adds nothing to the list, so one report by a save leaves two
    // entries, WriteFile and SendXML, and three saves leave six.
    std::optional<QString> FindXML() override { return QStringLiteral("/reports/Report.xml"); }
    QString SendXML(const std::optional<QString>& file, bool forHelp) override
    {
        // The flag is formatted as a number, so a report not sent for help ends in 0, as in
        // "SendXML /reports/Report.xml 0". A missing file would read "none".
        calls << QString("SendXML %1 %2").arg(file.value_or("none")).arg(forHelp);
        return {};
    }
};

// The display object whose correction can fail.
class CorrectingGamma : public FakeGamma {
public:
    // Both results start at 0, which is success. Each override calls the base double first, so the
    // call is still recorded when a failing code is returned and tests can check both.
    int32_t applyResult = 0, samplesResult = 0;
    int32_t ApplyCorrection(int32_t report, int32_t luminance) override
    {
        FakeGamma::ApplyCorrection(report, luminance);
        return applyResult;
    }
    int32_t CalGB_SetSamplesG(int32_t count, const plugins::SampleBlock& gray) override
    {
        FakeGamma::CalGB_SetSamplesG(count, gray);
        return samplesResult;
    }
};

// The set with the full-measurement answer the test gives.
class RoomLightSet : public CalibrateGBL_ARLS {
public:
    using CalibrateGBL_ARLS::CalibrateGBL_ARLS;
    // Can be changed on a made task as long as that happens before InitTaskList, which is how the
    // list test gets both variants from one factory.
    bool full = true;
    bool FullCalGB() override { return full; }
};

class RoomLightProfileSetTest : public EngineFixture {
protected:
    // Both display doubles are given the same kind, so swapping in the correcting one changes
    // nothing but its results. Sharing starts switched off, and a test that wants reports has to
    // turn it on itself.
    RoomLightProfileSetTest()
    {
        gamma.gammaKind = plugins::GammaKind::CalGB;
        correcting.gammaKind = plugins::GammaKind::CalGB;
        record.values["DisplayNameUser"] = "Studio";
        preferences.SetValue("shareInformation", false);
    }
    // Builds a set over the fixture's doubles, with the display swapped when one is given. The
    // callbacks capture the fixture, so a later change to the time or the full-calibration flag
    // reaches a task that already exists. The task must not outlive the fixture.
    std::unique_ptr<RoomLightSet> made(plugins::IGamma* display = nullptr)
    {
        EngineContext c = context();
        if (display)
            c.gamma = display;
        LuminanceServices luminance;
        luminance.now = [this] { return now; };
        luminance.fullCalibration = [this] { return fullCalibration; };
        RoomLightServices roomLight{app::WizardState::kWlRecc, [this] { fullCalibration = false; },
                                    [this] {
                                        // Counts the updates and fills in a name only where the
                                        // user's is empty. The empty-name test relies on this to
                                        // see a different name at the second save.
                                        ++updates;
                                        if (record.values["DisplayNameUser"].isEmpty())
                                            record.values["DisplayNameUser"] = "Built-in Display";
                                    },
                                    &reports};
        return std::make_unique<RoomLightSet>(c, luminance, roomLight);
    }
    // Performs code as the run would reach it, with the next code after it.
    static int64_t perform(CoreSample& task, StepCode code)
    {
        // Lays out a two-entry list with the code at 0 and the end mark at 1, and makes the code
        // current. A step that advances therefore leaves mTask at EndOfList and mNextTask at 2,
        // while a failed one leaves mTask at the code. Because the list is laid out afresh each
        // time, one task can perform several codes in a row.
        task.mTaskList[0] = code;
        task.mTaskList[1] = eCS::EndOfList;
        task.mTask = code;
        task.mNextTask = 1;
        int64_t completed = 0;
        return task.Dispatch(completed);
    }

    // A fixed time, so the record's dates can be compared as text: 2026-03-07 09:05:03. Tests move
    // it on between saves to tell which save wrote a date.
    QDateTime now{QDate(2026, 3, 7), QTime(9, 5, 3)};
    bool fullCalibration = false;
    int updates = 0;
    RecordingReports reports;
    CorrectingGamma correcting;
};

TEST_F(RoomLightProfileSetTest, TheRecommendedLuminancesHoldFromTheStart)
{
    // The first three entries are the levels in rising order. The target steps below take 90 for
    // low, 120 for medium and 180 for high from them.
    EXPECT_EQ(app::WizardState().gWlRecc, (std::array<int64_t, 6>{90, 120, 180, 200, 200, 0}));
}

TEST_F(RoomLightProfileSetTest, ListIsTheBaseAndTheFullOrFastContinuation)
{
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full);
        // The selector must make no difference to this list, so an ordinary value and one as large
        // as 99 have to give the same entries.
        for (const int64_t selector : {0, 1, 99}) {
            auto task = made();
            task->full = full;
            task->InitTaskList(selector);
            const std::vector<StepCode> list = taskListOf(*task);
            // The full list is three entries longer than the fast one, and the extra ones all lie
            // before the first correction. Every later position is thus shifted by three: the
            // correction is at 30 or 27, the high save at 41 or 38, the low save at 57 or 54.
            ASSERT_EQ(list.size(), full ? 61u : 58u);
            EXPECT_EQ(list.back(), eCS::EndOfList);
            EXPECT_EQ(list[19], eCS::TargetLuminanceHigh);
            EXPECT_EQ(list[24], eCS::DownloadCorrectionWPWL);
            EXPECT_EQ(list[25], eCS::SetLinearLUT) << "the continuation over the base's end mark";
            const StepCode correction = full ? eCS::DownloadCorrectionGB : eCS::DownloadCorrectionGBFast;
            EXPECT_EQ(list[full ? 30 : 27], correction);
            EXPECT_EQ(list[full ? 41 : 38], eCS::SaveProfileHigh);
            EXPECT_EQ(list[full ? 42 : 39], eCS::TargetLuminanceMedium);
            EXPECT_EQ(list[full ? 48 : 45], correction);
            EXPECT_EQ(list[full ? 49 : 46], eCS::SaveProfileMedium);
            EXPECT_EQ(list[full ? 50 : 47], eCS::TargetLuminanceLow);
            EXPECT_EQ(list[full ? 56 : 53], correction);
            EXPECT_EQ(list[full ? 57 : 54], eCS::SaveProfileLow);
            EXPECT_EQ(list[full ? 59 : 56], eCS::CycleCompleted);
            // Only the full list measures the colour ramps, so a red ramp in the fast one would
            // mean the wrong continuation was joined on.
            EXPECT_EQ(std::count(list.begin(), list.end(), eCS::RampRed), full ? 1 : 0);
            // The medium and low levels adjust no brightness.
            EXPECT_EQ(std::count(list.begin(), list.end(), eCS::BrightnessAdjust), 1);
            EXPECT_EQ(std::count(list.begin(), list.end(), eCS::BrightnessAdjustInit), 1);
        }
    }
}

TEST_F(RoomLightProfileSetTest, TargetStepsSetTheLevelsLuminance)
{
    auto task = made();
    // One task performs all three codes, so each target has to replace the one the previous step
    // left on the display.
    for (const auto& [code, luminance] :
         {std::pair(eCS::TargetLuminanceHigh, 180.0), std::pair(eCS::TargetLuminanceMedium, 120.0),
          std::pair(eCS::TargetLuminanceLow, 90.0)}) {
        EXPECT_EQ(perform(*task, code), 0);
        EXPECT_EQ(gamma.GetTargetWhiteLuminance(), luminance);
        EXPECT_EQ(task->mTask, eCS::EndOfList) << "advanced";
        EXPECT_EQ(task->mNextTask, 2);
    }
}

TEST_F(RoomLightProfileSetTest, CorrectionsHandOverAndRecord)
{
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full);
        history.records.clear();
        auto task = made(&correcting);
        // A count that no default would give, so that a 7 in the history can only have come from
        // the task. The full correction records it for red and white, the fast one leaves red at 0
        // because it hands over gray alone.
        task->mSamplesToTake = 7;
        EXPECT_EQ(perform(*task, full ? eCS::DownloadCorrectionGB : eCS::DownloadCorrectionGBFast), 0);
        EXPECT_TRUE(correcting.calls.contains(full ? "CalGB_SetSamplesRGBG" : "CalGB_SetSamplesG"));
        EXPECT_TRUE(correcting.calls.contains("ApplyCorrection(1,0)"));
        ASSERT_EQ(history.records.size(), 1u);
        EXPECT_EQ(history.records[0].redCount, full ? 7 : 0);
        EXPECT_EQ(history.records[0].whiCount, 7);
    }
}

TEST_F(RoomLightProfileSetTest, AFailedCorrectionEndsTheRunWithItsCode)
{
    // The two results are told apart by their codes: in the first row the hand-over succeeds and
    // the correction gives -25, in the second the hand-over itself gives -9. Either must come back
    // unchanged as the step's result.
    struct Row {
        const char* name;
        int32_t samples, apply;
        int64_t code;
    };
    for (const Row& row : {Row{"correction", 0, -25, -25}, Row{"ramp hand-over", -9, 0, -9}}) {
        SCOPED_TRACE(row.name);
        // The display double is shared by the rows, so its results are set and its calls cleared
        // before each one; otherwise the second row would look at the first row's calls.
        correcting.samplesResult = row.samples, correcting.applyResult = row.apply;
        correcting.calls.clear();
        history.records.clear();
        auto task = made(&correcting);
        // The fast code is used because it hands over through CalGB_SetSamplesG, the hand-over
        // whose result this double can set.
        EXPECT_EQ(perform(*task, eCS::DownloadCorrectionGBFast), row.code);
        EXPECT_EQ(task->mTask, eCS::DownloadCorrectionGBFast) << "not advanced";
        // Neither a history entry nor a calibration date may be left by a correction that failed,
        // or the display would count as calibrated.
        EXPECT_TRUE(history.records.empty());
        EXPECT_FALSE(correcting.calls.contains("SetCalibrationDateTime"));
    }
}

TEST_F(RoomLightProfileSetTest, SavesNameTheProfilesAndDateTheRecord)
{
    fullCalibration = true;
    auto task = made();
    // The three saves share one task and one time, so the dates checked below don't tell which
    // save wrote them. The failing-save test separates them by moving the clock.
    EXPECT_EQ(perform(*task, eCS::SaveProfileHigh), 0);
    EXPECT_EQ(perform(*task, eCS::SaveProfileMedium), 0);
    EXPECT_EQ(perform(*task, eCS::SaveProfileLow), 0);
    ASSERT_EQ(gamma.saved.size(), 3u);
    EXPECT_EQ(gamma.saved[0].name, "Studio_high");
    EXPECT_EQ(gamma.saved[1].name, "Studio_med");
    EXPECT_EQ(gamma.saved[2].name, "Studio_low");
    for (const auto& saved : gamma.saved) {
        EXPECT_EQ(saved.singlePointGamma, 1);
        EXPECT_TRUE(saved.setSysProfile);
        EXPECT_TRUE(saved.qv02Text.startsWith("<?xml")) << "without the text-type header";
        EXPECT_TRUE(saved.qv02Text.endsWith("</Uncorrected>"));
    }
    EXPECT_EQ(record.values["LastCalibrated"], "2026-03-07 09:05:03");
    EXPECT_EQ(record.values["LastCheckCAL"], "2026-03-07 09:05:03");
    EXPECT_EQ(record.values["LastFullCAL"], "2026-03-07 09:05:03");
    // Cleared through the callback given to the set, which is what keeps a later save from dating
    // a full calibration again.
    EXPECT_FALSE(fullCalibration);
    EXPECT_EQ(record.writes, 3);
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(reports.calls.isEmpty()) << "sharing is off";
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(RoomLightProfileSetTest, AFailedSaveShowsTheErrorTouchesNoRecordAndStillReports)
{
    preferences.SetValue("shareInformation", true);
    fullCalibration = true;
    // Only the high profile fails, so the same run also shows what the medium and low saves do
    // after a failure.
    gamma.saveResult = [](const QString& name) { return name.endsWith("_high") ? -37 : 0; };
    // The answer has to be queued before the step, since the error dialog is shown from within it.
    dialogs.enqueue(ui::ScriptedAnswer::pressDefault());
    auto task = made();
    EXPECT_EQ(perform(*task, eCS::SaveProfileHigh), 0) << "the run goes on";
    ASSERT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(dialogs.records()[0].request.message, "Sorry, there was a problem creating the profile.");
    EXPECT_TRUE(dialogs.records()[0].request.details.join(" ").contains("-37"));
    EXPECT_TRUE(record.values.find("LastCalibrated") == record.values.end());
    EXPECT_TRUE(fullCalibration) << "kept for the next save";
    EXPECT_EQ(record.writes, 0);
    // The report is made even though the save failed, and exactly once.
    EXPECT_EQ(reports.calls, QStringList({"WriteFile Report", "SendXML /reports/Report.xml 0"}));

    now = now.addSecs(60);
    EXPECT_EQ(perform(*task, eCS::SaveProfileMedium), 0);
    // The medium save, a minute later, is the first to succeed. It finds the flag still set, so
    // the full-calibration date is its 09:06:03 and not the failed save's 09:05:03.
    EXPECT_EQ(record.values["LastFullCAL"], "2026-03-07 09:06:03");
    EXPECT_FALSE(fullCalibration);
    now = now.addSecs(60);
    EXPECT_EQ(perform(*task, eCS::SaveProfileLow), 0);
    // By the low save, at 09:07:03, the flag is gone. Only LastCalibrated moves on, and
    // LastFullCAL stays at the medium save's time.
    EXPECT_EQ(record.values["LastFullCAL"], "2026-03-07 09:06:03") << "written once";
    EXPECT_EQ(record.values["LastCalibrated"], "2026-03-07 09:07:03");
    EXPECT_EQ(reports.calls.size(), 6);
}

TEST_F(RoomLightProfileSetTest, AnEmptyNameGivesTheBareSuffixThenTheDisplaysName)
{
    record.values["DisplayNameUser"] = "";
    auto task = made();
    // The profile's name is taken before the update callback runs, so the first save still sees
    // the empty name and gives "_high". That callback then fills the name in for the second save.
    perform(*task, eCS::SaveProfileHigh);
    perform(*task, eCS::SaveProfileMedium);
    ASSERT_EQ(gamma.saved.size(), 2u);
    EXPECT_EQ(gamma.saved[0].name, "_high");
    EXPECT_EQ(gamma.saved[1].name, "Built-in Display_med");
}

TEST_F(RoomLightProfileSetTest, ProfileNamesAreSafeAndFitWithTheSuffixLast)
{
    struct Row {
        const char* name;
        QString user, suffix, expected;
    };
    // The two-byte characters come first, so a limit counted in characters would let through far
    // too many bytes: 200 characters here are 300 bytes.
    const QString longName = QString(100, QChar(0x00E9)) + QString(100, 'a');  // 300 bytes in UTF-8
    const Row rows[] = {
        {"plain", "Studio", "_high", "Studio_high"},
        {"colon, slash, control", "Left: Dell/27\x01\t\"U\"<>|*?\\", "_med", "Left Dell27U_med"},
        {"empty", "", "_low", "_low"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Forbidden characters are removed, not replaced, while the space after the colon stays.
        // An empty name leaves just the suffix.
        EXPECT_EQ(roomLightProfileName(row.user, row.suffix), row.expected);
    }
    for (const QString& suffix : {QStringLiteral("_high"), QStringLiteral("_low")}) {
        SCOPED_TRACE(suffix.toStdString());
        const QString cut = roomLightProfileName(longName, suffix);
        EXPECT_TRUE(cut.endsWith(suffix));
        // The limit is on the UTF-8 bytes with the extension. For "_high" the suffix and ".icc"
        // take 9 of the 255, leaving 246 for the name; for "_low" they take 8, leaving 247.
        EXPECT_LE((cut + ".icc").toUtf8().size(), 255);
        EXPECT_GE((cut + ".icc").toUtf8().size(), 254) << "cut no further than a character needs";
        // Shortening may only take from the end of the user's name, so what stands before the
        // suffix must still be its beginning.
        EXPECT_TRUE(longName.startsWith(cut.chopped(suffix.size())));
    }
    // A character outside the basic plane is dropped whole.
    const QString astral = QString(62, QChar(0x00E9)) + QString::fromUcs4(U"\U0001F600\U0001F600\U0001F600");
    const QString cut = roomLightProfileName(astral + astral, "_high");
    EXPECT_LE((cut + ".icc").toUtf8().size(), 255);
    // Those three bytes are the UTF-8 form of the replacement character, which Qt writes for half
    // of a surrogate pair.
    EXPECT_FALSE(cut.toUtf8().contains("\xEF\xBF\xBD")) << "no broken pair";
}

}  // namespace
