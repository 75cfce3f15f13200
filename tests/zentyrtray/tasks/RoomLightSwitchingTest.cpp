// Room-light switching over doubles: the set suffixes, the member for each level, and the
// refresh over displays whose profiles lie in a temporary folder, with its log lines and the
// display plug-in's answers.
#include "zentyrtray/core/RoomLightSwitching.h"
#include "common/texts/UtilityStrings.h"
#include "tests/zentyrtray/tasks/DisplayChecksFixture.h"
#include "zentyrtray/core/DisplayNames.h"
#include "zentyrtray/tasks/RoomLightRefresh.h"

#include <QTemporaryDir>

using namespace zentyr;
using namespace zentyr::test;

namespace {

// A piece after the last hyphen goes only when it is short, and only one piece goes: "A-B-C" loses
// "-C" and keeps "-B". The rows put the limit between three and four characters, since "-ÄÖÜ" is
// dropped and "-2443" stays. A trailing hyphen counts as an empty piece and is dropped too.
TEST(DisplayNames, OnlyAShortLastPieceIsDroppedOnce)
{
    // The three umlauts take six bytes in UTF-8, so this row fails if the length is measured in
    // bytes instead of characters.
    const std::pair<const char*, const char*> rows[] = {
        {"Color LCD-1", "Color LCD"}, {"A-B-C", "A-B"}, {"Studio-2443", "Studio-2443"}, {"Name-", "Name"},
        {"Plain", "Plain"},           {"X-ÄÖÜ", "X"}};
    for (const auto& [name, expected] : rows)
        EXPECT_EQ(tray::shortenedDisplayName(QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
}

TEST(RoomLightNames, TheSuffixesAreFoundWithoutRegardToCase)
{
    struct Row {
        const char* name;
        bool member, low, med, high;
        const char* base;
    };
    // "Yellow" ends in "low" without the underscore, and "Studio_medium" has "_med" in the middle;
    // neither is a member, because the whole suffix has to close the name.
    const Row rows[] = {{"Studio_low", true, true, false, false, "Studio"},
                        {"Studio_MED", true, false, true, false, "Studio"},
                        {"Studio_HIGH", true, false, false, true, "Studio"},
                        {"Yellow", false, false, false, false, "kept"},
                        {"Studio_medium", false, false, false, false, "kept"}};
    for (const Row& row : rows) {
        // The flags start true and the base starts as "kept", so a row without a match proves that
        // the flags are written false and that the base is left as the caller had it.
        bool low = true, med = true, high = true;
        QString base = "kept";
        EXPECT_EQ(tray::IsRLSProfileName(row.name, low, med, high, base), row.member) << row.name;
        EXPECT_EQ(low, row.low);
        EXPECT_EQ(med, row.med);
        EXPECT_EQ(high, row.high);
        EXPECT_EQ(base, row.base);
    }
}

TEST(RoomLightNames, TheMemberForTheLevelIsWrittenInLowerCase)
{
    struct Row {
        const char* name;
        int64_t level;
        const char* target;  ///< empty: no switch
    };
    // The levels fall into three bands: 0 to 13 asks for low, 14 to 30 for med, 31 and above for
    // high. The rows stand on both sides of each edge. The target is empty when the profile
    // already fits the band, when the level is negative, or when the name is outside a set.
    // "Studio_HIGH" at 5 gives "Studio_low": the base keeps its case and the suffix is written in
    // lower case.
    const Row rows[] = {{"Studio_low", 13, ""},
                        {"Studio_low", 14, "Studio_med"},
                        {"Studio_high", 30, "Studio_med"},
                        {"Studio_high", 31, ""},
                        {"Studio_high", 70, ""},
                        {"Studio_med", 0, "Studio_low"},
                        {"Studio_med", 31, "Studio_high"},
                        {"Studio_HIGH", 5, "Studio_low"},
                        {"Studio_low", 500, "Studio_high"},
                        {"Studio_low", -1, ""},
                        {"Yellow", 50, ""}};
    for (const Row& row : rows) {
        tray::UtilityState state;
        state.fCurrentAmbientAverageVal = row.level;
        // The old text has to be gone after a call that asks for no switch, since those rows
        // expect an empty target.
        QString target = "stale";
        EXPECT_EQ(tray::DoEvalRoomLightSwitching(state, row.name, target), *row.target != 0) << row.name << row.level;
        EXPECT_EQ(target, row.target);
        EXPECT_EQ(state.fIsInRLSSet, QString(row.name) != "Yellow") << "any member marks the set, known level or not";
    }
}

// Puts a recorder in place of the service that sets a display's profile. A switch that succeeds is
// written to plugins.profiles, but a tracker copies the path when it is made, so the objects of
// the current tracker go on answering with the earlier profile until useProfile makes another
// tracker.
class RoomLightRefreshTest : public DisplayChecksFixture {
protected:
    RoomLightRefreshTest()
    {
        tray::installRoomLightSwitching(*app);
        app->services().setDisplayProfile = [this](uint32_t id, const QString& path) {
            // Recorded before the refusal is looked at, so asked counts attempts and not
            // successes.
            asked.emplace_back(id, path);
            if (refused.contains(id))
                return tray::DisplayProfileSet(false);
            plugins.profiles[id] = path;
            return tray::DisplayProfileSet(true, untold);
        };
    }
    // Opening for writing creates an empty file, which is enough here: the cases depend on a
    // sibling's name and on whether the file exists.
    QString profile(const QString& fileName)
    {
        const QString path = folder.path() + "/" + fileName;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    // The entry has to be set before the tracker is made. With several displays, set the other
    // entries first and call this last, so that one tracker holds them all.
    void useProfile(display::DisplayId id, const QString& path)
    {
        plugins.profiles[id] = path;
        app->globals().gGammaTracker = plugins.newTracker();
    }
    void refreshAt(int64_t level)
    {
        app->state().fCurrentAmbientAverageVal = level;
        app->DoRefreshRLSDisplays(false);
    }

    QTemporaryDir folder;
    std::vector<std::pair<uint32_t, QString>> asked;
    QVector<uint32_t> refused;
    QString untold;  ///< why the desktop's colour service was not told of a switch
};

// At 13 the low member still fits, so nothing is asked, yet the set is already recognised; one
// step up, 14 falls in the med band and the sibling's full path is handed to the service.
TEST_F(RoomLightRefreshTest, TheSiblingForTheLevelBecomesTheProfileAndTheSwitchIsLogged)
{
    const QString low = profile("Studio_low.icc"), med = profile("Studio_med.icc");
    profile("Studio_high.icc");
    const auto ids = namedDisplays({{"Office", 1}});
    useProfile(ids[0], low);
    refreshAt(13);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(app->state().fIsInRLSSet);
    refreshAt(14);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(uint32_t(ids[0]), med));
    EXPECT_EQ(statusLines(), QStringList{"(Office): Switched to profile Studio_med.icc for Room Light Switching."});
}

// Level 20 asks for Studio_med, which is absent although Studio_high exists: no other member is
// taken in its place, and no line is logged.
TEST_F(RoomLightRefreshTest, AMissingSiblingOrNoSetMeansNothingHappens)
{
    const QString low = profile("Studio_low.icc");
    profile("Studio_high.icc");
    const QString yellow = profile("Yellow.icc");
    const auto ids = namedDisplays({{"Office", 1}});
    useProfile(ids[0], low);
    refreshAt(20);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(statusLines().isEmpty());
    useProfile(ids[0], yellow);
    refreshAt(50);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(app->state().fIsInRLSSet);
    // A negative level asks for no switch but the name is still evaluated, so the set flag goes
    // from false for Yellow to true for Studio_low.
    refreshAt(-1);
    useProfile(ids[0], low);
    refreshAt(-1);
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(app->state().fIsInRLSSet);
}

TEST_F(RoomLightRefreshTest, ARefusedSwitchIsLoggedWithItsCodeAndTheNextDisplayStillSwitches)
{
    const QString low = profile("Studio_low.icc");
    profile("Studio_med.icc");
    const auto ids = namedDisplays({{"Left", 1}, {"Right", 1}});
    // Set directly, because useProfile on the next line makes the tracker that picks up both
    // displays.
    plugins.profiles[ids[0]] = low;
    useProfile(ids[1], low);
    refused << uint32_t(ids[0]);
    refreshAt(20);
    EXPECT_EQ(statusLines(),
              QStringList({"(Left): Failed to switch to profile Studio_med.icc for Room Light "
                           "Switching, err = -1",
                           "(Right): Switched to profile Studio_med.icc for Room Light Switching."}));
}

// A switch that colord, running, left untold holds (the display uses the profile) and is said to
// the user as the profile's save says it: the desktop's colour settings do not have it.
TEST_F(RoomLightRefreshTest, ASwitchTheDesktopWasNotToldOfIsSaid)
{
    const QString low = profile("Studio_low.icc"), med = profile("Studio_med.icc");
    const auto ids = namedDisplays({{"Office", 1}});
    useProfile(ids[0], low);
    // The recorder returns this text along with a success, so the log line reads like that of a
    // plain switch and the text appears as the second line of the alert.
    untold = "MakeProfileDefault: colord's calls took the 10 s a write is given";
    answerAlerts(1);
    refreshAt(20);
    EXPECT_EQ(statusLines(), QStringList{"(Office): Switched to profile Studio_med.icc for Room Light Switching."});
    EXPECT_EQ(alertTexts(), QStringList{texts::UtilityStrings::kDesktopNotTold() + "\n" + untold});
}

// The display uses a set member throughout, so a flag that stays false shows that the refresh
// turns back before it looks at the profile's name.
TEST_F(RoomLightRefreshTest, NothingIsEvaluatedWhileTheProfileWindowIsOpenOrTheCalibrationProgramRuns)
{
    const QString low = profile("Studio_low.icc");
    profile("Studio_med.icc");
    const auto ids = namedDisplays({{"Office", 1}});
    useProfile(ids[0], low);
    app->state().fDoingProfileManagement = true;
    refreshAt(20);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(app->state().fIsInRLSSet) << "kept as it was";
    app->state().fDoingProfileManagement = false;
    {
        // The inner block ends the holder's life, so the last refresh finds the calibration
        // program gone and the same level now leads to one request.
        Holder calibration("ZentyrA");
        ASSERT_EQ(calibration.answer(), "held");
        refreshAt(20);
        EXPECT_TRUE(asked.empty());
    }
    refreshAt(20);
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(RoomLightRefreshTest, AUserNameComesFromTheRecordElseTheShortenedName)
{
    const auto ids = namedDisplays({{"Office", 1}});
    // Added after the recorded display and without a record, so its object comes second and keeps
    // the index -1 asserted below.
    const display::DisplayId unrecorded = displays.add("Color LCD-1", {4000, 0, 800, 600});
    app->globals().gGammaTracker = plugins.newTracker();
    app->UpdateGammaObjects(app->globals().gGammaTracker.get());
    auto objects = plugins.gammaObjects(app->globals().gGammaTracker.get());
    // These are borrowed pointers, so objects has to stay alive for as long as gammas is used.
    std::vector<store::RecordGamma*> gammas;
    for (auto& object : objects)
        gammas.push_back(object.get());
    app->UpdateGammaObjects(gammas);
    QString name, user;
    // Starts at a value other than 0 and is filled by the calls in between, as the names are, so
    // the null case has to reset all three outputs to pass.
    uint32_t id = 7;
    tray::GetDisplayNameAndIDConvoluted(*app, objects[0].get(), name, user, id);
    EXPECT_EQ(name, "Panel Office");
    EXPECT_EQ(user, "Office");
    EXPECT_EQ(id, ids[0]);
    ASSERT_EQ(objects[1]->mDI_Index(), -1);
    tray::GetDisplayNameAndIDConvoluted(*app, objects[1].get(), name, user, id);
    EXPECT_EQ(name, "Color LCD");
    EXPECT_EQ(user, "Color LCD");
    EXPECT_EQ(id, unrecorded);
    tray::GetDisplayNameAndIDConvoluted(*app, nullptr, name, user, id);
    EXPECT_TRUE(name.isEmpty() && user.isEmpty());
    EXPECT_EQ(id, 0u);
}

}  // namespace
