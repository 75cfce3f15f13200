// The certification check over doubles: a target-file double that counts what it is asked and
// answers the private data the test gives each profile path, the records' dates on the fixture's
// moment, the block text, the icon level and the arming.
#include "tests/zentyrtray/tasks/DisplayChecksFixture.h"
#include "zentyrtray/core/MakerProfile.h"
#include "zentyrtray/tasks/CertificationTimer.h"

using namespace zentyr;
using namespace zentyr::test;

namespace {

// The defaults describe a profile that passes both profile tests against a display certified for
// "A"; a row changes only what it is about.
struct ProfileData {
    int32_t version = 3;
    QString target = "A";
    bool readable = true;
};

// Kept by the fixture and shared by reference, because each target object is gone by the time the
// test looks at the counts.
struct TargetLog {
    std::map<QString, ProfileData> profiles;
    int made = 0, closed = 0;
};

// Knows nothing but its path; every answer is looked up in the log when asked, so a test can
// change a profile between two runs without a new factory.
class CountingTarget : public tray::TrayTarget {
public:
    explicit CountingTarget(TargetLog& log) : m_log(log) { ++m_log.made; }
    void SetFSSpec(const QString& path, int32_t) override { m_path = path; }
    // The path is looked up with contains first, so asking for an unknown one fails with 1 and
    // does not add an entry to the map.
    int32_t OpenTarget() override { return m_log.profiles.contains(m_path) && m_log.profiles[m_path].readable ? 0 : 1; }
    int32_t ReadTarget() override { return 0; }
    int32_t PD_GetVersion() override { return m_log.profiles[m_path].version; }
    QString PD_GetTargetName() override { return m_log.profiles[m_path].target; }
    // Counts the call, then answers 0 for success; a target that failed to open is counted here
    // too.
    int32_t CloseTarget() override { return ++m_log.closed, 0; }

private:
    TargetLog& m_log;
    QString m_path;
};

// %1 is the whole minutes left of the 30 minute warm-up.
const QString kWarmLine = "* Not warmed up [%1 minutes remaining]";
const QString kNotOurs = "* The assigned monitor profile is not a Orvanta created profile";
const QString kCheckCAL = "* Calibration check is overdue (CheckCAL)";
const QString kPassed = "* Passed all certification tests";

class CertificationTest : public DisplayChecksFixture {
protected:
    // The hour since the start is past the 1800 seconds of warm-up, so only the warm-up test has
    // to deal with that line. The two periods are in days.
    CertificationTest()
    {
        plugins.makeTarget = [this] { return std::make_unique<CountingTarget>(targets); };
        // Another program of the table than a ZentyrC, so that the check is armed at all.
        app->globals().gMainAppName = "ZentyrDVantri";
        setPreference("CheckCertification", "1");
        setPreference("CertifyCheckCAL", "7");
        setPreference("CertifyFullCAL", "180");
        app->state().fStartTime = now.addSecs(-3600);
    }
    // One display "Studio" chosen for certification, its profile version 3 from target "A".
    display::DisplayId studio()
    {
        // Both checks are dated yesterday, well inside 7 and 180 days, so the display passes until
        // a test changes one record.
        const auto ids = namedDisplays({{"Studio", 1}});
        setRecord(ids[0], "CertifyThisDisplay", "1");
        setRecord(ids[0], "CertificationTarget", "A");
        setRecord(ids[0], "LastCheckCAL", sqlText(now.addDays(-1)));
        setRecord(ids[0], "LastFullCAL", sqlText(now.addDays(-1)));
        plugins.profiles[ids[0]] = "/profiles/studio.icc";
        targets.profiles["/profiles/studio.icc"] = {};
        // Made after the profile path is entered; a test that changes plugins.profiles later makes
        // a new tracker too.
        app->globals().gGammaTracker = plugins.newTracker();
        return ids[0];
    }
    // Entry 0 is the display's heading and entry 1 its first finding. Callers use value(1), which
    // gives an empty string instead of failing when the block is shorter.
    QStringList blockLines() const { return app->state().fStatusCertified.split('\n'); }

    TargetLog targets;
    tray::CertificationTimer timer{*app};
};

// The argument true stands for the timer's own run, which arms the next one an hour ahead; a run
// with false leaves the arming alone.
TEST_F(CertificationTest, ADisplayThatPassesEverythingSaysSo)
{
    studio();
    timer.CertificationTimerEvent(true);
    EXPECT_EQ(app->state().fStatusCertified, "** Studio ** \n" + kPassed + "\n\n");
    EXPECT_EQ(app->state().fMenuIconCertified, 0);
    EXPECT_EQ(timer.remaining(), 3600000);
    EXPECT_EQ(targets.made, 2) << "each profile test reads the profile";
    EXPECT_EQ(targets.closed, 2);
}

// The display exists but has no "CertifyThisDisplay" record. The old text must go, and the timer
// is still armed, so a display chosen later is found within the hour.
TEST_F(CertificationTest, NoChosenDisplayLeavesAnEmptyTextAndTheOKLevel)
{
    namedDisplays({{"Studio", 1}});
    app->state().fStatusCertified = "old";
    timer.CertificationTimerEvent(true);
    EXPECT_TRUE(app->state().fStatusCertified.isEmpty());
    EXPECT_EQ(app->state().fMenuIconCertified, 0);
    EXPECT_EQ(timer.remaining(), 3600000);
}

// After 600 seconds 1200 are left, which is 20 minutes. After 1799.5 the half second left is cut
// to 0 minutes but the line still appears, and at exactly 1800 it is gone. Until then the check
// comes back every 60000 ms instead of every hour.
TEST_F(CertificationTest, TheWarmUpCountsFromTheStartAndRepeatsEveryMinute)
{
    studio();
    struct Row {
        double secondsSinceStart;
        QString line;  ///< empty: warmed up
    };
    const Row rows[] = {{600, kWarmLine.arg(20)}, {1799.5, kWarmLine.arg(0)}, {1800, ""}};
    for (const Row& row : rows) {
        // Counted in milliseconds, since whole seconds would lose the half second of the second
        // row.
        app->state().fStartTime = now.addMSecs(-int64_t(row.secondsSinceStart * 1000));
        timer.CertificationTimerEvent(true);
        if (row.line.isEmpty()) {
            EXPECT_EQ(blockLines().value(1), kPassed) << row.secondsSinceStart;
            EXPECT_EQ(timer.remaining(), 3600000);
        } else {
            EXPECT_EQ(blockLines().mid(0, 2), QStringList({"** Studio ** ", row.line})) << row.secondsSinceStart;
            EXPECT_EQ(app->state().fMenuIconCertified, 2);
            EXPECT_EQ(timer.remaining(), 60000);
        }
    }
}

// With a period of 7 days, an age of 604800 seconds passes and 604801 is overdue.
TEST_F(CertificationTest, TheLastCheckMayBeExactlyThePeriodOld)
{
    const auto id = studio();
    setRecord(id, "LastCheckCAL", sqlText(now.addSecs(-7 * 86400)));
    timer.CertificationTimerEvent(false);
    EXPECT_EQ(blockLines().value(1), kPassed);
    setRecord(id, "LastCheckCAL", sqlText(now.addSecs(-7 * 86400 - 1)));
    timer.CertificationTimerEvent(false);
    EXPECT_EQ(blockLines().value(1), kCheckCAL);

    setRecord(id, "LastCheckCAL", "last week");
    timer.CertificationTimerEvent(false);
    EXPECT_EQ(blockLines().value(1), kPassed) << "text that is no date counts as no date";

    // 1000 days would be far over the usual 180. The unreadable "LastCheckCAL" is still in place
    // and raises nothing, so the result depends on the period of 0 alone.
    setRecord(id, "LastFullCAL", sqlText(now.addDays(-1000)));
    setPreference("CertifyFullCAL", "0");
    timer.CertificationTimerEvent(false);
    EXPECT_EQ(blockLines().value(1), kPassed) << "a period of 0 switches the test off";
}

// Version 3 passes, while 0 and 2 count as foreign. The target names are compared without regard
// to case. The unreadable row has both a wrong version and a wrong target and still passes,
// because a profile that cannot be opened is not judged.
TEST_F(CertificationTest, ProfileFindingsByPrivateDataAndTarget)
{
    const auto id = studio();
    struct Row {
        const char* name;
        ProfileData data;
        const char* certified;
        QString line;
    };
    const Row rows[] = {
        {"foreign", {0, "A", true}, "A", kNotOurs},
        {"version 2", {2, "A", true}, "A", kNotOurs},
        {"other target",
         {3, "A", true},
         "B",
         "* The assigned monitor profile is not certified [PROFILE=A, CERTIFIED=B]"},
        {"same target in other case", {3, "A", true}, "a", kPassed},
        {"unreadable", {0, "A", false}, "B", kPassed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        targets.profiles["/profiles/studio.icc"] = row.data;
        setRecord(id, "CertificationTarget", row.certified);
        timer.CertificationTimerEvent(false);
        // The empty third entry shows that the block holds one finding and no second one below it.
        EXPECT_EQ(blockLines().mid(0, 3), QStringList({"** Studio ** ", row.line, ""}));
        EXPECT_EQ(app->state().fMenuIconCertified, row.line == kPassed ? 0 : 2);
    }
    EXPECT_EQ(targets.made, targets.closed) << "every target object is closed";
}

// Without a path for the display the lookup fails after the target object has been made, so the
// function must close it on this way out too. The 0 it returns is the answer that raises no
// finding.
TEST_F(CertificationTest, AFailedPathLookupPassesAndTheTargetIsStillClosed)
{
    const auto id = studio();
    plugins.profiles.erase(id);
    app->globals().gGammaTracker = plugins.newTracker();
    auto objects = plugins.gammaObjects(app->globals().gGammaTracker.get());
    EXPECT_EQ(tray::IsOrvantaProfile(*app, *objects[0]), 0);
    EXPECT_EQ(targets.made, 1);
    EXPECT_EQ(targets.closed, 1);
}

// While the calibration program holds its mutex the displays are not checked: the text stays as it
// was, but the icon level falls from 2 to 0.
TEST_F(CertificationTest, TheCalibrationProgramRunningKeepsTheText)
{
    studio();
    app->state().fStatusCertified = "kept";
    app->state().fMenuIconCertified = 2;
    Holder calibration("ZentyrA");
    // The run may start only once the lock is really held, or it would check the display and
    // replace the text.
    ASSERT_EQ(calibration.answer(), "held");
    timer.CertificationTimerEvent(false);
    EXPECT_EQ(app->state().fStatusCertified, "kept");
    EXPECT_EQ(app->state().fMenuIconCertified, 0);
    EXPECT_FALSE(timer.isArmed()) << "a run from the status window never arms";
}

// The program's name is looked at first, and for the ZentyrC generation Start returns before it
// reads the preference. That is why the 50000 ms armed earlier survive a preference of 0, and only
// the next Start under the other program stops the timer.
TEST_F(CertificationTest, StartDoesNothingForAZentyrCAndFollowsThePreferenceOtherwise)
{
    app->globals().gMainAppName = "ZentyrCal";
    timer.Start(50000);
    EXPECT_FALSE(timer.isArmed()) << "ZentyrCal is of the ZentyrC generation";
    app->globals().gMainAppName = "ZentyrDVantri";
    timer.Start(50000);
    EXPECT_EQ(timer.remaining(), 50000);
    app->globals().gMainAppName = "ZentyrCal";
    setPreference("CheckCertification", "0");
    timer.Start(50000);
    EXPECT_EQ(timer.remaining(), 50000) << "neither armed nor stopped";
    app->globals().gMainAppName = "ZentyrDVantri";
    timer.Start(50000);
    EXPECT_FALSE(timer.isArmed()) << "a period of 0 stops even the short re-arms";
}

}  // namespace
