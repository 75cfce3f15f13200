// Each builder's lists as the step list shows them, one table per builder: for a track, a
// program mode, the page ids and what the display says (first calibration, make and model
// shown, colour-temperature controls, room light), the rows top to bottom.
#include "tests/zentyrcal/app/StepListFixture.h"

#include <algorithm>

namespace zentyr::app::test {
namespace {

const QString W = "Welcome", SW = "Select Workflow", DT = "Display Type", MM = "Make and Model",
              IC = "Identify Controls", C = "Calibration", CS = "Choose Settings\r", AS = "Adjust Settings",
              RL = "Room Light", UN = "Unisync™", PS = "Place the Sensor", VR = "View Results", S = "Save",
              VC = "View Calibration", O = "Overview", F = "Finish";

StepRow step(const QString& caption, int state) { return {caption, state, 0}; }
StepRow sub(const QString& caption, int state) { return {caption, state, 8}; }

const StepFacts kCalibrated;                                 // FirstCal "0", known display
const StepFacts kFirstCalibration{"1", true, false, false};  // make and model shown
const StepFacts kKelvin{"0", false, true, false}, kRoomLight{"0", false, false, true};
const StepFacts kKelvinAndRoomLight{"0", false, true, true};

// The header of a display calibrated before: Welcome and, in the full mode, Select Workflow.
const StepRows kFullHeaderDone = {step(W, 2), step(SW, 2)};
const StepRows kMediumHeaderDone = {step(W, 2)};
const StepRows kFirstCalHeaderDone = {step(W, 2), step(DT, 2), step(MM, 2), step(IC, 2)};
const StepRows kMainPending = {step(C, 0), step(S, 0), step(VC, 0), step(O, 0)};
const StepRows kSaveCurrent = {step(C, 2), step(S, 1), step(VC, 0), step(O, 0)};
const StepRows kViewCurrent = {step(C, 2), step(S, 2), step(VC, 1), step(O, 0)};
const StepRows kOverviewCurrent = {step(C, 2), step(S, 2), step(VC, 2), step(O, 1)};
const StepRows kAfterCalibration = {step(S, 0), step(VC, 0), step(O, 0)};

struct ListCase {
    const char* name;
    std::vector<int> pages;
    StepFacts facts;
    StepRows rows;
};

class StepLists : public StepListWindow {
protected:
    void expectLists(int track, std::vector<int> modes, const std::vector<ListCase>& cases)
    {
        openIn(modes.front());
        for (const ListCase& c : cases)
            for (int mode : modes)
                for (int page : c.pages) {
                    SCOPED_TRACE(testing::Message() << c.name << ", mode " << mode << ", page " << page);
                    apply(c.facts);
                    EXPECT_EQ(listFor(track, mode, page), c.rows);
                }
    }
};

TEST_F(StepLists, CheckCalibration)
{
    // The track is tested before the program mode.
    expectLists(
        kTrackCheck, {2, 0, 1},
        {
            {"settings, in two arrays",
             {22},
             kKelvinAndRoomLight,
             {step(W, 2), step(SW, 2), step(C, 1), sub(CS, 1), sub(PS, 0), step(S, 0), step(VC, 0), step(O, 0)}},
            {"measuring",
             {1},
             kFirstCalibration,
             {step(W, 2), step(SW, 2), step(C, 1), sub(PS, 1), step(S, 0), step(VC, 0), step(O, 0)}},
            {"summary: both sub-steps done, no Save",
             {29},
             kCalibrated,
             {step(W, 2), step(SW, 2), step(C, 1), sub(CS, 2), sub(PS, 2), step(VC, 0), step(O, 0)}},
            {"before/after", {0}, kCalibrated, kFullHeaderDone + kViewCurrent},
            {"overview", {23}, kCalibrated, kFullHeaderDone + kOverviewCurrent},
            {"other pages", {12, 21, 2, 4, -1}, kCalibrated, {}},
        });
}

TEST_F(StepLists, Identification)
{
    const StepRows calibrationPending = {step(C, 0), step(S, 0), step(VC, 0), step(O, 0)};
    expectLists(kTrackIdentification, {2, 0},
                {
                    {"display type, display in the database",
                     {25, 53},
                     kCalibrated,
                     StepRows{step(W, 2), step(DT, 1), step(IC, 0)} + calibrationPending},
                    {"display type, make and model shown",
                     {25, 53},
                     kFirstCalibration,
                     StepRows{step(W, 2), step(DT, 1), step(MM, 0), step(IC, 0)} + calibrationPending},
                    {"display type, Control key held",
                     {25},
                     {"0", false, false, false, true},
                     StepRows{step(W, 2), step(DT, 1), step(MM, 0), step(IC, 0)} + calibrationPending},
                    {"make and model page while it is skipped: no current row",
                     {51},
                     kCalibrated,
                     StepRows{step(W, 2), step(DT, 2), step(IC, 0)} + calibrationPending},
                    {"make and model page",
                     {51},
                     kFirstCalibration,
                     StepRows{step(W, 2), step(DT, 2), step(MM, 1), step(IC, 0)} + calibrationPending},
                    {"display technology: no current row",
                     {52},
                     kFirstCalibration,
                     StepRows{step(W, 2), step(DT, 2), step(MM, 2), step(IC, 0)} + calibrationPending},
                    {"identify controls",
                     {15},
                     kCalibrated,
                     StepRows{step(W, 2), step(DT, 2), step(IC, 1)} + calibrationPending},
                    {"calibration settings, ten rows",
                     {21},
                     kFirstCalibration,
                     StepRows{step(W, 2), step(DT, 2), step(MM, 2), step(IC, 2), step(C, 1), sub(CS, 1), sub(PS, 0)} +
                         kAfterCalibration},
                    {"other pages", {12, 1, 0, 23, 4}, kFirstCalibration, {}},
                });
}

TEST_F(StepLists, FullMode)
{
    expectLists(
        kTrackNormal, {2},
        {
            {"workflow choice: no header even on a first calibration",
             {4},
             kFirstCalibration,
             StepRows{step(W, 2), step(SW, 1)} + kMainPending},
            {"welcome, and 10 as 12", {12, 10}, kCalibrated, StepRows{step(W, 1), step(SW, 0)} + kMainPending},
            {"set-up page on a first calibration",
             {25},
             kFirstCalibration,
             StepRows{step(W, 2), step(DT, 1), step(MM, 0), step(IC, 0)} + kMainPending},
            {"display chooser: header all done", {53}, kFirstCalibration, kFirstCalHeaderDone + kMainPending},
            {"settings, the example",
             {21},
             {"1", true, true, false},
             kFirstCalHeaderDone + StepRows{step(C, 1), sub(CS, 1), sub(AS, 0), sub(PS, 0)} + kAfterCalibration},
            {"settings, both conditions",
             {21, 22, 24, 47},
             kKelvinAndRoomLight,
             kFullHeaderDone + StepRows{step(C, 1), sub(CS, 1), sub(AS, 0), sub(RL, 0), sub(PS, 0)} +
                 kAfterCalibration},
            {"settings, neither condition",
             {21, 22, 24, 47},
             kCalibrated,
             kFullHeaderDone + StepRows{step(C, 1), sub(CS, 1), sub(PS, 0)} + kAfterCalibration},
            {"colour temperature without K",
             {5, 6},
             kCalibrated,
             kFullHeaderDone + StepRows{step(C, 1), sub(CS, 1), sub(AS, 1), sub(PS, 0)} + kAfterCalibration},
            {"colour temperature with room light",
             {5, 6},
             kRoomLight,
             kFullHeaderDone + StepRows{step(C, 1), sub(CS, 1), sub(AS, 1), sub(RL, 0), sub(PS, 0)} +
                 kAfterCalibration},
            {"room light, both conditions",
             {18, 34},
             kKelvinAndRoomLight,
             kFullHeaderDone + StepRows{step(C, 1), sub(CS, 1), sub(AS, 1), sub(RL, 1), sub(PS, 0)} +
                 kAfterCalibration},
            {"room light pages without room-light mode",
             {18, 34},
             kKelvin,
             kFullHeaderDone + StepRows{step(C, 1), sub(CS, 1), sub(AS, 1), sub(PS, 0)} + kAfterCalibration},
            {"measuring: every sub-step shown current",
             {1},
             kKelvinAndRoomLight,
             kFullHeaderDone + StepRows{step(C, 1), sub(CS, 1), sub(AS, 1), sub(RL, 1), sub(PS, 1)} +
                 kAfterCalibration},
            {"the longest list: twelve rows",
             {1},
             {"1", true, true, true},
             kFirstCalHeaderDone + StepRows{step(C, 1), sub(CS, 1), sub(AS, 1), sub(RL, 1), sub(PS, 1)} +
                 kAfterCalibration},
            {"profile name", {2}, kKelvinAndRoomLight, kFullHeaderDone + kSaveCurrent},
            {"before/after", {0}, kCalibrated, kFullHeaderDone + kViewCurrent},
            {"overview", {23}, kCalibrated, kFullHeaderDone + kOverviewCurrent},
            {"other pages: not even the header", {3, 20, 29, 41, 43, 46, 49, 54, 55, -1}, kFirstCalibration, {}},
        });
}

TEST_F(StepLists, MediumMode)
{
    expectLists(kTrackNormal, {1},
                {
                    {"welcome, and 10 as 12", {12, 10}, kCalibrated, StepRows{step(W, 1)} + kMainPending},
                    {"display chooser: header all done", {53}, kFirstCalibration, kFirstCalHeaderDone + kMainPending},
                    {"make and model page",
                     {51},
                     kFirstCalibration,
                     StepRows{step(W, 2), step(DT, 2), step(MM, 1), step(IC, 0)} + kMainPending},
                    {"measuring, neither condition",
                     {1},
                     kCalibrated,
                     kMediumHeaderDone + StepRows{step(C, 1), sub(CS, 1), sub(PS, 1)} + kAfterCalibration},
                    {"room light current on its pages",
                     {18, 34},
                     kRoomLight,
                     kMediumHeaderDone + StepRows{step(C, 1), sub(CS, 1), sub(RL, 1), sub(PS, 0)} + kAfterCalibration},
                    {"room light pending on the settings pages",
                     {21, 47},
                     kRoomLight,
                     kMediumHeaderDone + StepRows{step(C, 1), sub(CS, 1), sub(RL, 0), sub(PS, 0)} + kAfterCalibration},
                    {"room light pending on the colour-temperature pages",
                     {5, 6},
                     kRoomLight,
                     kMediumHeaderDone + StepRows{step(C, 1), sub(CS, 1), sub(AS, 1), sub(RL, 0), sub(PS, 0)} +
                         kAfterCalibration},
                    {"no room-light mode: no Room Light row",
                     {18, 34},
                     kKelvin,
                     kMediumHeaderDone + StepRows{step(C, 1), sub(CS, 1), sub(AS, 1), sub(PS, 0)} + kAfterCalibration},
                    {"settings with K",
                     {21, 47},
                     kKelvin,
                     kMediumHeaderDone + StepRows{step(C, 1), sub(CS, 1), sub(AS, 0), sub(PS, 0)} + kAfterCalibration},
                    {"profile name", {2}, kCalibrated, kMediumHeaderDone + kSaveCurrent},
                    {"before/after", {0}, kCalibrated, kMediumHeaderDone + kViewCurrent},
                    {"overview", {23}, kCalibrated, kMediumHeaderDone + kOverviewCurrent},
                    {"other pages, header included", {4, 20, 46, 22, 24, -1}, kFirstCalibration, {}},
                });
}

TEST_F(StepLists, SmallMode)
{
    const StepRows doneToCalibration = {step(W, 2), step(DT, 2), step(MM, 2), step(C, 2)};
    expectLists(
        kTrackNormal, {0, 3, -1},
        {
            {"welcome, make and model skipped",
             {12, 10},
             kCalibrated,
             {step(W, 1), step(DT, 0), step(C, 0), step(F, 0)}},
            {"welcome, make and model shown",
             {12},
             kFirstCalibration,
             {step(W, 1), step(DT, 0), step(MM, 0), step(C, 0), step(F, 0)}},
            {"display type", {25}, kFirstCalibration, {step(W, 2), step(DT, 1), step(MM, 0), step(C, 0), step(F, 0)}},
            {"make and model", {51}, kFirstCalibration, {step(W, 2), step(DT, 2), step(MM, 1), step(C, 0), step(F, 0)}},
            {"measuring: Calibration done, not current",
             {1},
             kFirstCalibration,
             doneToCalibration + StepRows{sub(PS, 1), sub(VR, 0), step(F, 0)}},
            {"before/after: both sub-steps current",
             {0},
             kFirstCalibration,
             doneToCalibration + StepRows{sub(PS, 1), sub(VR, 1), step(F, 0)}},
            {"finish", {2, 46}, kFirstCalibration, doneToCalibration + StepRows{step(F, 1)}},
            {"display chooser: header, no Select Workflow", {53}, kCalibrated, StepRows{step(W, 2)} + kMainPending},
            {"other pages", {52, 4, 15, 21, 24, 23, -1}, kFirstCalibration, {}},
        });
}

TEST_F(StepLists, Matching)
{
    const StepRows opening = {step(W, 2), step(SW, 2), step(C, 1)};
    expectLists(kTrackMatching, {0, 1, 2},
                {
                    {"matching pages",
                     {49, 41, 35, 34, 43},
                     kKelvinAndRoomLight,
                     opening + StepRows{sub(UN, 1), sub(PS, 0)} + kAfterCalibration},
                    {"measuring: Unisync stays current",
                     {1},
                     kFirstCalibration,
                     opening + StepRows{sub(UN, 1), sub(PS, 1)} + kAfterCalibration},
                    {"profile name", {2}, kCalibrated, kFullHeaderDone + kSaveCurrent},
                    {"before/after", {0}, kCalibrated, kFullHeaderDone + kViewCurrent},
                    {"overview", {23}, kCalibrated, kFullHeaderDone + kOverviewCurrent},
                    {"other pages", {4, 12, 21, -1}, kCalibrated, {}},
                });
}

TEST_F(StepLists, ProfileOnly)
{
    expectLists(kTrackProfileOnly, {0, 1, 2},
                {
                    {"measuring",
                     {1},
                     kFirstCalibration,
                     {step(W, 2), step(SW, 2), step(C, 1), sub(PS, 1), step(S, 0), step(VC, 0), step(O, 0)}},
                    {"before/after", {0}, kCalibrated, kFullHeaderDone + kViewCurrent},
                    {"overview", {23}, kCalibrated, kFullHeaderDone + kOverviewCurrent},
                    {"other pages", {2, 24, 12, -1}, kCalibrated, {}},
                });
}

// K: presets 1 whatever the slider, or else slider 1; any other value counts as absent.
TEST_F(StepLists, AdjustSettingsByTheColourTemperatureControls)
{
    struct Row {
        int presets, slider;
        bool adjust;
    } rows[] = {{2, 0, false}, {0, 0, false}, {0, 2, false}, {1, 0, true}, {1, 2, true}, {0, 1, true}, {2, 1, true}};
    for (int mode : {1, 2}) {
        openIn(mode);
        for (const Row& row : rows)
            for (int page : {21, 47, 18, 34, 1}) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << ", presets " << row.presets << ", slider "
                                                << row.slider << ", page " << page);
                apply(kCalibrated);
                displays.gamma(0).fields[store::RecordGamma::Field::mHasKelvinPresets] = row.presets;
                displays.gamma(0).fields[store::RecordGamma::Field::mHasKelvinSlider] = row.slider;
                const StepRows rowsShown = listFor(kTrackNormal, mode, page);
                const bool adjust =
                    std::any_of(rowsShown.begin(), rowsShown.end(), [](const StepRow& r) { return r.caption == AS; });
                EXPECT_EQ(adjust, row.adjust);
            }
        delete window;
    }
}

}  // namespace
}  // namespace zentyr::app::test
