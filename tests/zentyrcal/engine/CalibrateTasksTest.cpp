// The calibration task variants: every list by display type, full or fast run, selector and
// luminance mode, the joins and what a list leaves untouched; the variants' dispatch.
#include "zentyrcal/engine/CalibrateTasks.h"
#include "tests/zentyrcal/engine/LuminanceDoubles.h"

#include <functional>

using namespace zentyr;
using namespace zentyr::engine;
using namespace zentyr::test;

namespace {

using Codes = std::vector<StepCode>;

// The lists as published, code by code.
const Codes kG{0, 17, 54, 56, 7, 10, 19, 21, 98, 104, 22, 23, 24, 112, 25, 57, 111, 21, 25, 67, 18, 29, 33};
// The list for selector 99 is as long as kG, 23 codes, but puts 20 before 98 and has neither 104
// nor 25, 57 and 111. Index 14 tells the two apart: 95 here, 25 in kG.
const Codes kGWhitePoint{0, 17, 54, 56, 7, 10, 19, 21, 20, 98, 22, 23, 24, 112, 95, 58, 19, 84, 77, 67, 18, 29, 33};
// Compared with kG, 99 follows 57, and no 21 comes between 111 and 25, so the length stays 23.
const Codes kGI{0, 17, 54, 56, 7, 10, 19, 21, 98, 104, 22, 23, 24, 112, 25, 57, 99, 111, 25, 67, 18, 29, 33};
// This is kGI with 21 put back between 111 and 25, which makes it 24 codes long. Index 18 is
// therefore 21 here and 25 in kGI.
const Codes kGIProjector{0,  17,  54, 56, 7,  10,  19, 21, 98, 104, 22, 23,
                         24, 112, 25, 57, 99, 111, 21, 25, 67, 18,  29, 33};
const Codes kGLCrtFull{0,   17, 54, 56,  7,  10, 19,  21,  98,  50, 51, 21, 20,  19, 22, 23, 24,
                       112, 95, 58, 19,  84, 77, 105, 92,  17,  89, 90, 82, 106, 52, 53, 84, 78,
                       74,  25, 57, 107, 7,  19, 104, 108, 111, 21, 25, 67, 18,  29, 33};
// The fast list is the full one without the six codes 105, 92, 17, 89, 90 and 82. After 77 it goes
// straight to 106, so 49 codes become 43 and index 23 changes from 105 to 106.
const Codes kGLCrtFast{0,  17,  54, 56, 7,  10, 19, 21, 98, 50,  51, 21, 20,  19,  22,  23, 24, 112, 95, 58, 19, 84,
                       77, 106, 52, 53, 84, 78, 74, 25, 57, 107, 7,  19, 104, 108, 111, 21, 25, 67,  18, 29, 33};
// For displays that are neither CRT nor projector, 50 and 51 are absent near the start, and 84,
// 101, 83 stand where the CRT list has 52, 53.
const Codes kGLGeneralFull{0,  17, 54, 56,  7,  10, 19,  21,  98,  20,  22, 23,  24, 112, 95, 58,
                           19, 84, 77, 105, 92, 17, 89,  90,  82,  106, 84, 101, 83, 84,  78, 74,
                           21, 25, 57, 107, 7,  19, 104, 108, 111, 25,  67, 18,  29, 33};
const Codes kGLGeneralFast{0,  17,  54, 56, 7,  10, 19, 21, 98, 20,  22, 23, 24,  112, 95,  58, 19, 84, 77, 106,
                           84, 101, 83, 84, 78, 74, 21, 25, 57, 107, 7,  19, 104, 108, 111, 25, 67, 18, 29, 33};
// A projector has one list for full and fast runs. It is kGLGeneralFast without 106, so 39 codes
// instead of 40.
const Codes kGLProjector{0,   17, 54, 56, 7,  10, 19, 21, 98,  20, 22, 23,  24,  112, 95, 58, 19, 84, 77, 84,
                         101, 83, 84, 78, 74, 21, 25, 57, 107, 7,  19, 104, 108, 111, 25, 67, 18, 29, 33};
// The GIL lists differ from the GL ones by dropping 95 after 112 and adding 99 after 57. For a CRT
// these cancel out, leaving 49 and 43 codes as in GL.
const Codes kGILCrtFull{0,   17, 54, 56,  7,  10,  19,  21,  98,  50, 51, 21,  20, 19, 22, 23, 24,
                        112, 58, 19, 84,  77, 105, 92,  17,  89,  90, 82, 106, 52, 53, 84, 78, 74,
                        25,  57, 99, 107, 7,  19,  104, 108, 111, 21, 25, 67,  18, 29, 33};
const Codes kGILCrtFast{0,   17, 54, 56, 7,  10, 19, 21, 98, 50,  51, 21, 20,  19,  22,  23, 24, 112, 58, 19, 84, 77,
                        106, 52, 53, 84, 78, 74, 25, 57, 99, 107, 7,  19, 104, 108, 111, 21, 25, 67,  18, 29, 33};
// Besides the missing 95 and the added 99, the general and projector GIL lists also lack the 74
// that follows 78, so each is one code shorter than its GL counterpart: 45 against 46 here.
const Codes kGILGeneralFull{0,  17, 54, 56,  7,   10, 19, 21,  98,  20,  22, 23,  24, 112, 58,
                            19, 84, 77, 105, 92,  17, 89, 90,  82,  106, 84, 101, 83, 84,  78,
                            21, 25, 57, 99,  107, 7,  19, 104, 108, 111, 25, 67,  18, 29,  33};
const Codes kGILGeneralFast{0,   17, 54, 56, 7,  10, 19, 21, 98,  20, 22, 23,  24,  112, 58, 19, 84, 77, 106, 84,
                            101, 83, 84, 78, 21, 25, 57, 99, 107, 7,  19, 104, 108, 111, 25, 67, 18, 29, 33};
const Codes kGILProjector{0,   17, 54, 56, 7,  10, 19, 21, 98,  20, 22, 23,  24,  112, 58, 19, 84, 77, 84,
                          101, 83, 84, 78, 21, 25, 57, 99, 107, 7,  19, 104, 108, 111, 25, 67, 18, 29, 33};
// Full and fast have the same length, 29, and differ in four places only: 26, 27, 28 against 22,
// 23, 24 at indexes 10 to 12, and 102 against 103 at index 21.
const Codes kGBFull{0,   17, 54, 56, 7,  10,  19,  21,  98, 104, 26, 27, 28, 112, 25,
                    109, 58, 19, 84, 77, 110, 102, 111, 21, 25,  67, 18, 29, 33};
const Codes kGBFast{0,   17, 54, 56, 7,  10,  19,  21,  98, 104, 22, 23, 24, 112, 25,
                    109, 58, 19, 84, 77, 110, 103, 111, 21, 25,  67, 18, 29, 33};
// A full GBL run holds both 22, 23, 24 and, later, 26, 27, 28. The fast list leaves out the second
// group and ends its balance with 103 instead of 102, so it is three codes shorter. Unlike in the
// GL lists, 107, 7, 19, 104, 108 come after 67.
const Codes kGBLCrtFull{0,  17, 54, 56, 7,  10, 19,  21,  98, 50, 51, 20,  19, 22, 23,  24,  112, 58, 19, 52,
                        53, 7,  26, 27, 28, 25, 102, 111, 21, 25, 67, 107, 7,  19, 104, 108, 18,  29, 33};
const Codes kGBLCrtFast{0,  17, 54, 56, 7,  10,  19,  21, 98, 50, 51,  20, 19, 22,  23,  24, 112, 58,
                        19, 52, 53, 7,  25, 103, 111, 21, 25, 67, 107, 7,  19, 104, 108, 18, 29,  33};
const Codes kGBLGeneralFull{0,  17, 54, 56, 7,  10, 19, 21, 98,  20,  22, 23, 24, 112, 58, 19, 84,  77,  84, 101, 83,
                            84, 78, 74, 7,  26, 27, 28, 25, 102, 111, 21, 25, 67, 107, 7,  19, 104, 108, 18, 29,  33};
const Codes kGBLGeneralFast{0,  17, 54, 56, 7, 10, 19,  21,  98, 20, 22, 23,  24, 112, 58,  19,  84, 77, 84, 101,
                            83, 84, 78, 74, 7, 25, 103, 111, 21, 25, 67, 107, 7,  19,  104, 108, 18, 29, 33};

// The order must match the names array in nameOf, which is indexed by the enumerator's value. A
// new variant also needs an entry in kVariants, or the exhaustive test will not visit it.
enum class Variant { G, GI, GL, GIL, GB, GBL };
constexpr Variant kVariants[] = {Variant::G, Variant::GI, Variant::GL, Variant::GIL, Variant::GB, Variant::GBL};
const char* nameOf(Variant v)
{
    constexpr const char* names[] = {"CalibrateG",   "CalibrateGI", "CalibrateGL",
                                     "CalibrateGIL", "CalibrateGB", "CalibrateGBL"};
    return names[static_cast<int>(v)];
}

// The published choice: which list a variant writes, or none (the mode it has no list for).
std::optional<Codes> published(Variant v, int64_t type, bool full, int64_t selector, int64_t mode)
{
    // Every type other than 1 and 2 counts as general, including the out-of-range -1 and 3 that
    // the tests pass in.
    const bool visual = mode == 0, crt = type == 1, projector = type == 2;
    switch (v) {
    case Variant::G: return selector == 99 ? kGWhitePoint : kG;  // either mode
    case Variant::GI:
        if (!visual)
            return std::nullopt;
        // Only the projector gets its own list here; a CRT shares kGI with the general types.
        return projector ? kGIProjector : kGI;
    case Variant::GL:
        if (visual)
            return std::nullopt;
        // The CRT is tested first, then the projector, and full matters only for the CRT and
        // general types. Type 2 thus gives kGLProjector whether full is true or false, while type
        // 3 with full true gives kGLGeneralFull.
        return crt      ? (full ? kGLCrtFull : kGLCrtFast)
            : projector ? kGLProjector
            : full      ? kGLGeneralFull
                        : kGLGeneralFast;
    case Variant::GIL:
        if (visual)
            return std::nullopt;
        return crt      ? (full ? kGILCrtFull : kGILCrtFast)
            : projector ? kGILProjector
            : full      ? kGILGeneralFull
                        : kGILGeneralFast;
    case Variant::GB:
        if (!visual)
            return std::nullopt;
        // The display type plays no part in this choice, so a CRT and a projector get the same two
        // lists.
        return full ? kGBFull : kGBFast;
    case Variant::GBL:
        if (visual)
            return std::nullopt;
        // There is no projector list for this variant: type 2 takes the general one, full or fast.
        return crt ? (full ? kGBLCrtFull : kGBLCrtFast) : full ? kGBLGeneralFull : kGBLGeneralFast;
    }
    return std::nullopt;
}

// A variant whose full-calibration answer the test gives, counting the questions.
template <class Base>
class Answering : public Base {
public:
    using Base::Base;
    bool full = false;
    int asked = 0;
    // The comma expression counts the question and then returns the preset answer, so a test can
    // check both the list chosen and how often it was asked.
    bool FullCal() override { return ++asked, full; }
};
template <class Base>
class AnsweringGB : public Answering<Base> {
public:
    using Answering<Base>::Answering;
    // Both questions add to the same counter, because FullCal stays overridden in the base. The
    // explicit this is needed to find members of a base that depends on the template parameter.
    bool FullCalGB() override { return ++this->asked, this->full; }
};

constexpr StepCode kMarker = 61;  // eCS::NoOp61: stands out from every list code

class CalibrateTasksTest : public LuminanceFixture {
protected:
    std::unique_ptr<CoreSample> variant(Variant v, bool full)
    {
        // The answer has to be set while the pointer still has its concrete type, since CoreSample
        // has no such member; the return then converts it to the base pointer.
        auto answering = [&](auto made) -> std::unique_ptr<CoreSample> {
            made->full = full;
            return made;
        };
        switch (v) {
        // These two take no services and have no answer to preset, so full is ignored for them.
        // The expected lists likewise do not depend on it.
        case Variant::G: return std::make_unique<CalibrateG>(lumContext());
        case Variant::GI: return std::make_unique<CalibrateGI>(lumContext());
        case Variant::GL: return answering(std::make_unique<Answering<CalibrateGL>>(lumContext(), services()));
        case Variant::GIL: return answering(std::make_unique<Answering<CalibrateGIL>>(lumContext(), services()));
        case Variant::GB: return answering(std::make_unique<AnsweringGB<CalibrateGB>>(lumContext(), services()));
        case Variant::GBL: return answering(std::make_unique<AnsweringGB<CalibrateGBL>>(lumContext(), services()));
        }
        return nullptr;
    }
    // The list a variant writes over a list filled with the marker.
    std::array<StepCode, kTaskListSize> written(Variant v, int64_t type, bool full, int64_t selector, int64_t mode)
    {
        // The type and mode are set before the variant is made, so they are in place both for its
        // constructor and for InitTaskList.
        gammaOf.monitorType = type;
        gammaOf.luminanceMode = mode;
        auto task = variant(v, full);
        // The marker occurs in none of the lists, so an entry that still holds it afterwards was
        // not written. This shows both a refused mode and a write past the end of a list.
        task->mTaskList.fill(kMarker);
        task->InitTaskList(selector);
        return task->mTaskList;
    }
};

TEST_F(CalibrateTasksTest, EveryCombinationWritesItsPublishedListAndNothingPastIt)
{
    // Six variants, five types, two answers, four selectors and two modes make 480 combinations.
    // Types -1 and 3 check the fallback to the general lists, and selector 98 checks that only 99
    // picks the white-point list.
    for (Variant v : kVariants)
        for (int64_t type : {-1, 0, 1, 2, 3})
            for (bool full : {true, false})
                for (int64_t selector : {0, 1, 98, 99})
                    for (int64_t mode : {0, 1}) {
                        SCOPED_TRACE(testing::Message() << nameOf(v) << " type " << type << " full " << full
                                                        << " selector " << selector << " mode " << mode);
                        const auto list = written(v, type, full, selector, mode);
                        const std::optional<Codes> expected = published(v, type, full, selector, mode);
                        if (!expected) {
                            // A variant without a list for the mode must leave the whole array as
                            // it was, not write part of a list.
                            EXPECT_TRUE(std::all_of(list.begin(), list.end(), [](StepCode c) { return c == kMarker; }));
                            continue;
                        }
                        const Codes head(list.begin(), list.begin() + static_cast<long>(expected->size()));
                        EXPECT_EQ(head, *expected);
                        // The end code must occur once and, with the equality above, last: a
                        // second one earlier would cut the run short. CycleCompleted has to stand
                        // directly before it.
                        EXPECT_EQ(std::count(head.begin(), head.end(), eCS::EndOfList), 1);
                        EXPECT_EQ(head[head.size() - 2], eCS::CycleCompleted);
                        EXPECT_TRUE(std::all_of(list.begin() + static_cast<long>(expected->size()), list.end(),
                                                [](StepCode c) { return c == kMarker; }));
                    }
}

TEST_F(CalibrateTasksTest, PublishedLengthsAndLandmarks)
{
    struct Row {
        const char* name;
        Variant v;
        int64_t type;
        bool full;
        int64_t selector;
        size_t length;
        // Pairs of a zero-based index and the code expected there, chosen where neighbouring lists
        // differ. An empty list means that only the length is checked.
        std::vector<std::pair<size_t, StepCode>> at;
    };
    const Row rows[] = {
        {"G white point on a projector", Variant::G, 2, false, 99, 23, {{14, 95}}},
        {"G selector 98 on a projector", Variant::G, 2, false, 98, 23, {{14, 25}}},
        {"GI projector", Variant::GI, 2, false, 0, 24, {{18, 21}}},
        {"GI LCD", Variant::GI, 0, false, 0, 23, {{18, 25}}},
        {"GL CRT full", Variant::GL, 1, true, 0, 49, {{23, 105}, {29, 106}}},
        {"GL CRT fast", Variant::GL, 1, false, 0, 43, {{23, 106}, {24, 52}}},
        {"GL general full", Variant::GL, 3, true, 0, 46, {{32, 21}, {33, 25}}},
        {"GL general fast", Variant::GL, -1, false, 0, 40, {{26, 21}}},
        {"GL projector full", Variant::GL, 2, true, 0, 39, {{25, 21}}},
        {"GL projector fast", Variant::GL, 2, false, 0, 39, {{25, 21}}},
        {"GIL CRT full", Variant::GIL, 1, true, 0, 49, {}},
        {"GIL CRT fast", Variant::GIL, 1, false, 0, 43, {}},
        {"GIL general full", Variant::GIL, 0, true, 0, 45, {{30, 21}}},
        {"GIL general fast", Variant::GIL, 0, false, 0, 39, {{24, 21}}},
        {"GIL projector", Variant::GIL, 2, false, 0, 38, {{23, 21}}},
        {"GB full", Variant::GB, 3, true, 0, 29, {{10, 26}, {11, 27}, {12, 28}, {21, 102}}},
        {"GB fast", Variant::GB, -1, false, 0, 29, {{10, 22}, {11, 23}, {12, 24}, {21, 103}}},
        {"GBL CRT full", Variant::GBL, 1, true, 0, 39, {{21, 7}, {22, 26}}},
        {"GBL CRT fast", Variant::GBL, 1, false, 0, 36, {{21, 7}, {22, 25}}},
        {"GBL general full", Variant::GBL, 0, true, 0, 42, {{24, 7}, {25, 26}}},
        {"GBL general fast", Variant::GBL, 2, false, 0, 39, {{24, 7}, {25, 25}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // GI and GB have lists only in mode 0, and GL, GIL and GBL only in mode 1. G accepts
        // either and is run here in mode 0.
        const int64_t mode = row.v == Variant::G || row.v == Variant::GI || row.v == Variant::GB ? 0 : 1;
        const auto list = written(row.v, row.type, row.full, row.selector, mode);
        const auto end = std::find(list.begin(), list.end(), eCS::EndOfList);
        // The end code counts towards the length, hence the added one: in the white-point list it
        // is at index 22, giving 23.
        EXPECT_EQ(static_cast<size_t>(end - list.begin()) + 1, row.length);
        for (const auto& [index, code] : row.at)
            EXPECT_EQ(list[index], code) << "at " << index;
        if (row.v == Variant::G && row.selector == 99) {
            EXPECT_EQ(std::count(list.begin(), end, eCS::RampGray), 0);
        }
    }
}

TEST_F(CalibrateTasksTest, FullRunIsAskedOnceAndNotAtAllByTheVisualGammaVariants)
{
    gammaOf.luminanceMode = 1;
    for (Variant v : {Variant::GL, Variant::GIL}) {
        // Both tasks are made anew on each pass, so the counter read below starts at zero.
        Answering<CalibrateGL> gl(lumContext(), services());
        Answering<CalibrateGIL> gil(lumContext(), services());
        // The cast gives the conditional a common type; two unrelated derived classes would not
        // compile here.
        CoreSample& task = v == Variant::GL ? static_cast<CoreSample&>(gl) : gil;
        task.InitTaskList(0);
        EXPECT_EQ(v == Variant::GL ? gl.asked : gil.asked, 1) << nameOf(v);
    }
    AnsweringGB<CalibrateGBL> gbl(lumContext(), services());
    gbl.InitTaskList(0);
    // The full answer changes two places in this list, the 26, 27, 28 group and the choice of 102
    // or 103, yet one question has to serve both. Since the counter covers FullCal and FullCalGB,
    // the limit holds for the two together.
    EXPECT_EQ(gbl.asked, 1);
}

TEST_F(CalibrateTasksTest, AListForAnotherModeIsRefusedBeforeTheRun)
{
    gammaOf.luminanceMode = 1;
    CalibrateGI gi(lumContext());
    // CalibrateGI writes nothing in mode 1, so creation must fail with this code, and the user
    // must be shown a dialog.
    EXPECT_EQ(gi.FinishCreateSelf(&host, 0), kListWithoutEnd);
    EXPECT_FALSE(dialogs.shown().empty());
}

TEST_F(CalibrateTasksTest, MeasuredModeGammaTaskRunsTheVisualList)
{
    gammaOf.luminanceMode = 1;
    CalibrateG g(lumContext());
    EXPECT_EQ(g.FinishCreateSelf(&host, 0), 0);
    // The same kG is expected in mode 1 as in mode 0, because this variant chooses by selector
    // alone.
    EXPECT_EQ(Codes(g.mTaskList.begin(), g.mTaskList.begin() + static_cast<long>(kG.size())), kG);
    EXPECT_EQ(g.mTask, eCS::Start);
    EXPECT_EQ(g.mNextTask, 1);
}

// CalibrateG hands every code to the engine: the same result, flag and position as a plain
// task on the same list, the codes no list of it holds included.
TEST_F(CalibrateTasksTest, GammaDispatchIsTheEngines)
{
    for (StepCode code : {eCS::ShowWhite, eCS::DisableButtonsAtStart, eCS::CycleCompleted, eCS::EndOfList,
                          eCS::PromptContrastMaxBrightnessMin, eCS::PromptFactoryBrightnessContrast,
                          eCS::PromptBlackLuminance, eCS::ClearIcon, eCS::PromptWhiteLuminanceMax,
                          eCS::PromptWhiteLuminanceDefault, eCS::RefineCalibration, StepCode(200)}) {
        SCOPED_TRACE(code);
        const Codes list{code, eCS::CycleCompleted, eCS::EndOfList};
        CalibrateG g(lumContext());
        // Creation runs on the variant's own valid list. The short list is copied in only
        // afterwards, since creation would otherwise overwrite it.
        ASSERT_EQ(g.FinishCreateSelf(&host, 0), 0);
        ListTask plain(lumContext(), list);
        ASSERT_EQ(plain.FinishCreateSelf(&host, 0), 0);
        // Only the first three entries are replaced; the rest of kG remains behind the new end
        // code.
        std::copy(list.begin(), list.end(), g.mTaskList.begin());
        g.mTask = code;
        plain.mTask = code;
        // Starting from 7 rather than 0 makes a flag that the dispatch leaves alone
        // distinguishable from one it sets to 0 or 1.
        int64_t gDone = 7, plainDone = 7;
        const int64_t gResult = g.Dispatch(gDone);
        // The qualified name bypasses virtual dispatch, so the engine's own implementation is the
        // reference even if ListTask overrides it.
        const int64_t plainResult = plain.CoreSample::Dispatch(plainDone);
        EXPECT_EQ(gResult, plainResult);
        EXPECT_EQ(gDone, plainDone);
        EXPECT_EQ(g.mTask, plain.mTask);
        EXPECT_EQ(g.mNextTask, plain.mNextTask);
    }
}

// The two luminance gamma variants differ only in their lists.
TEST_F(CalibrateTasksTest, LuminanceVariantsGivenOneListRunAlike)
{
    gammaOf.luminanceMode = 1;
    const Codes list{0, 17, 54, 56, 7, 10, 19, 21, 98, 84, 29, 33};
    auto run = [&](CoreSample& task) {
        EXPECT_EQ(task.FinishCreateSelf(&host, 0), 0);
        // Each variant has just written its own list, longer than this one. Clearing the array
        // first removes the remainder, so both tasks hold identical entries throughout.
        task.mTaskList.fill(0);
        std::copy(list.begin(), list.end(), task.mTaskList.begin());
        std::vector<std::pair<int64_t, int64_t>> trace;
        // The list has twelve codes; the bound of 30 ticks keeps the test finite if a task stays
        // on one step. The result is recorded before the exit check, so the final step is compared
        // as well.
        for (int tick = 0; tick < 30; ++tick) {
            int64_t done = 0;
            const int64_t result = task.RunStep(done);
            trace.emplace_back(result, task.mTask);
            if (result != 0 || done != 0)
                break;
        }
        return trace;
    };
    CalibrateGL gl(lumContext(), services());
    CalibrateGIL gil(lumContext(), services());
    EXPECT_EQ(run(gl), run(gil));
}

}  // namespace
